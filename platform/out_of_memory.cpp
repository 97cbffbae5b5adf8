/*
 * Moves the message on into Exception, sparing a second copy.
 */
#include "platform/out_of_memory.h"

#include <utility>

EOutOfMemory::EOutOfMemory(std::string message)
    : Exception(std::move(message))
{
}
