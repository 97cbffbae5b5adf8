#pragma once

#include "names/arrstr.h"

#include <string>
#include <vector>

// names[0] goes to entry 1, and so on.
arrstr ListOf(const std::vector<std::string>& names);
// Entries 1 to count.
std::vector<std::string> FirstOf(const arrstr& list, int count);
