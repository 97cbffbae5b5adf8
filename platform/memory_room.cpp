#include "platform/memory_room.h"

bool MemoryRoom::Allows(std::uint64_t bytes)
{
    if (bytes < AskAbove)
        return true;
    const std::uint64_t room = Available();
    return room >= Margin && bytes <= room - Margin;
}
