#include "platform/memory_room_win32.h"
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

// The job the process runs in, if any.
std::uint64_t jobRoom()
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits {};
    if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &limits, sizeof limits, nullptr))
        return MemoryRoom::Unlimited;
    MemoryRoomWin32::Job job;
    if (limits.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY)
        job.processLimit = limits.ProcessMemoryLimit;
    if (limits.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_JOB_MEMORY)
        job.jobLimit = limits.JobMemoryLimit;
    job.processCommit = committedByProcess();
    return MemoryRoomWin32::InJob(job);
}

} // namespace

// What the other processes of the job hold is not known here: the job's
// limit is held against this process's own commit, and the system refuses
// the rest as an allocation that fails.
std::uint64_t MemoryRoomWin32::InJob(const Job& job)
{
    std::uint64_t room = MemoryRoom::Unlimited;
    if (job.processLimit)
        room = std::min(room, left(*job.processLimit, job.processCommit));
    if (job.jobLimit)
        room = std::min(room, left(*job.jobLimit, job.processCommit));
    return room;
}

std::uint64_t MemoryRoom::Available()
{
    return std::min(systemRoom(), jobRoom());
}
