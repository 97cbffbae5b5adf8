#pragma once

// Disagreements the walk lets pass because they are faults already known
// and being mended elsewhere: each is named, counted in the walk's result,
// and removed from here once its mend lands.

#include "walk_step.h"
#include "window_model.h"

// The known fault the disagreement after step is, by name; null for any
// other.
const char* KnownFault(const Step& step, const Disagreement& disagreement);
