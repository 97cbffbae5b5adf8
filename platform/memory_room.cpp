/*
 * Tests a reservation against the room less the margin.
 */
#include "platform/memory_room.h"

bool MemoryRoom::Fits(std::uint64_t bytes, std::uint64_t room)
{
    // Testing room first keeps the subtraction from wrapping around.
    return room >= Margin && bytes <= room - Margin;
}
