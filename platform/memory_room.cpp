/*
 * Tests and sizes reservations after holding back Margin: 100 MiB leaves 36.
 */
#include "platform/memory_room.h"

bool MemoryRoom::Fits(std::uint64_t bytes, std::uint64_t room)
{
    // Below Margin not even 0 bytes fit, though Largest answers 0.
    return room >= Margin && bytes <= Largest(room);
}

std::uint64_t MemoryRoom::Largest(std::uint64_t room)
{
    return room >= Margin ? room - Margin : 0;
}
