#pragma once

#include "platform/out_of_memory.h"

#include <string>

// A control refused to take more: for the output pane, a line that would
// carry its text past the pane's limit.
class EOutOfResources : public EOutOfMemory {
public:
    explicit EOutOfResources(std::string message);
};
