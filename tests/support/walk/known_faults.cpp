#include "known_faults.h"

const char* KnownFault(const Step&, const Disagreement&)
{
    // None is known now.
    return nullptr;
}
