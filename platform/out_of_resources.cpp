/*
 * Passes its message up through EOutOfMemory, whose handlers catch this too.
 */
#include "platform/out_of_resources.h"

#include <utility>

EOutOfResources::EOutOfResources(std::string message)
    : EOutOfMemory(std::move(message))
{
}
