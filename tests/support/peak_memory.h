#pragma once

#include <cstddef>

// The most memory the process has held at once so far, in bytes.
std::size_t PeakMemoryBytes();
