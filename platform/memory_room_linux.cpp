/*
 * Answers for Linux by measuring from the running system's root.
 */
#include "platform/memory_room.h"
#include "platform/linux_memory_room.h"

std::uint64_t MemoryRoom::Available()
{
    return LinuxMemoryRoom::Under("/");
}
