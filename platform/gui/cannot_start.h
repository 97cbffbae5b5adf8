#pragma once

#include <string>

// The window cannot open, or cannot go on: says why in one line, the title
// first, and ends the process with exit code 2, where the toolkit would
// abort, hang, or go on with a window it cannot draw.
[[noreturn]] void CannotStart(const std::string& why);
