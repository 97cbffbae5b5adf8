#include "platform/processor_placement.h"

// Left to the system: the sharing was measured on Linux only, and Wine, under
// which the Windows build runs here, would not show Windows' own scheduler.
int ProcessorPlacement::Current() noexcept
{
    return -1;
}

void ProcessorPlacement::KeepOff(int) noexcept
{
}
