/*
 * Asks the system for the process's peak resident memory, which does not fall when memory is
 * freed, so compare two readings.
 */
#include "peak_memory.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

std::size_t PeakMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}
#else
#include <sys/resource.h>

std::size_t PeakMemoryBytes()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB: 2048 becomes 2,097,152 bytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}
#endif
