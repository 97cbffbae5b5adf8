#include "platform/memory_room.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>

namespace {

std::uint64_t left(std::uint64_t limit, std::uint64_t used)
{
    return limit > used ? limit - used : 0;
}

// What the system may still commit (physical memory and the page files
// together), and the address space left.
std::uint64_t systemRoom()
{
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return MemoryRoom::Unlimited;
    return std::min<std::uint64_t>(status.ullAvailPageFile, status.ullAvailVirtual);
}

std::uint64_t committedByProcess()
{
    PROCESS_MEMORY_COUNTERS_EX counters {};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
            sizeof counters))
        return 0;
    return counters.PrivateUsage;
}

// The job the process runs in, if any. What the other processes of the job
// hold is not known here: the job's limit is held against this process's
// own commit, and the system refuses the rest as an allocation that fails.
std::uint64_t jobRoom()
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job {};
    if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr))
        return MemoryRoom::Unlimited;
    std::uint64_t room = MemoryRoom::Unlimited;
    const std::uint64_t committed = committedByProcess();
    if (job.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY)
        room = std::min<std::uint64_t>(room, left(job.ProcessMemoryLimit, committed));
    if (job.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_JOB_MEMORY)
        room = std::min<std::uint64_t>(room, left(job.JobMemoryLimit, committed));
    return room;
}

} // namespace

std::uint64_t MemoryRoom::Available()
{
    return std::min(systemRoom(), jobRoom());
}
