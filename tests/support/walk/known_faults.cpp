#include "known_faults.h"

const char* KnownFault(const Step& step, const Disagreement& disagreement)
{
    // Undo takes back the names a Display or AtoZ appended, as they were
    // edits of the user's.
    if ((step.kind == StepKind::Undo || step.kind == StepKind::Redo) && disagreement.aspect == Aspect::Pane)
        return "UndoReachesTheProgramsOutput";
    return nullptr;
}
