/*
 * Reports memory that cannot be had, even before an allocation is tried.
 */
#pragma once

#include "platform/exception.h"

#include <string>

class EOutOfMemory : public Exception {
public:
    explicit EOutOfMemory(std::string message = "Out of memory");
};
