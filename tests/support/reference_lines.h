#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line and end-of-file rules of the names file, one byte at a time and
// with no buffering, so that it can judge the real reader.
std::vector<std::string> ReferenceLines(std::string_view bytes);
