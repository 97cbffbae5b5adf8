/*
 * Asks the kernel for the calling thread's processor, and bars one by narrowing that thread's
 * affinity mask.
 */
#include "platform/processor_placement.h"

#include <sched.h>

int ProcessorPlacement::Current() noexcept
{
    return ::sched_getcpu();
}

void ProcessorPlacement::KeepOff(int processor) noexcept
{
    cpu_set_t allowed;
    if (processor < 0 || processor >= CPU_SETSIZE || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    // With only processor 3 allowed, clearing 3 would leave an empty mask, which sched_setaffinity
    // refuses.
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(processor, &allowed);
    ::sched_setaffinity(0, sizeof allowed, &allowed);
}
