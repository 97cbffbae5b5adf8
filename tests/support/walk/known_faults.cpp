#include "known_faults.h"

#include <cstdlib>

const char* KnownFault(const Step& step, const Disagreement& disagreement)
{
    // NAMELIST_WALK_STRICT=1: none let pass, to see whether a mend has landed.
    static const bool strict = std::getenv("NAMELIST_WALK_STRICT") != nullptr;
    if (strict)
        return nullptr;
    // Undo takes back the names a Display or AtoZ appended, as they were
    // edits of the user's.
    if ((step.kind == StepKind::Undo || step.kind == StepKind::Redo) && disagreement.aspect == Aspect::Pane)
        return "UndoReachesTheProgramsOutput";
    return nullptr;
}
