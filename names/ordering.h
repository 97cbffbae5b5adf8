#pragma once

#include "names/arrstr.h"

// Puts entries 1 to count of names into ascending byte order, in place, by
// exchanging neighbours in full passes until a pass exchanges nothing.
// Answers the number of passes it made.
int SortAtoZ(arrstr& names, int count);
