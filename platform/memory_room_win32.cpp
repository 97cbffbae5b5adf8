#include "platform/memory_room_win32.h"
#include "platform/memory_room.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <optional>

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

// What every process of the job has committed, as the system counts it
// against the job's limit: the information class 28 of
// QueryInformationJobObject, whose answer begins with that figure (then its
// peak). mingw-w64's headers do not name it. The JobMemory of a limit
// violation's information is the figure at a violation, not now. Systems
// that do not keep it refuse the class (Wine 8: ERROR_INVALID_PARAMETER).
std::optional<std::uint64_t> committedByJob()
{
    constexpr auto JobObjectMemoryUsageInformation = static_cast<JOBOBJECTINFOCLASS>(28);
    struct {
        ULONG64 JobMemory;
        ULONG64 PeakJobMemoryUsed;
    } usage {};
    if (!::QueryInformationJobObject(nullptr, JobObjectMemoryUsageInformation, &usage, sizeof usage, nullptr))
        return std::nullopt;
    return usage.JobMemory;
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
    if (limits.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_JOB_MEMORY) {
        job.jobLimit = limits.JobMemoryLimit;
        job.jobCommit = committedByJob();
    }
    job.processCommit = committedByProcess();
    return MemoryRoomWin32::InJob(job);
}

} // namespace

// A limit on each process is held against this process's commit, and one
// on the whole job against the job's. Where the system gives no figure for
// the job, this process's commit stands in for it, which overstates the
// room by what the job's other processes hold; the system then refuses the
// rest as an allocation that fails. The job's figure, read apart from this
// process's, never counts for less than this process's own.
std::uint64_t MemoryRoomWin32::InJob(const Job& job)
{
    std::uint64_t room = MemoryRoom::Unlimited;
    if (job.processLimit)
        room = std::min(room, left(*job.processLimit, job.processCommit));
    if (job.jobLimit)
        room = std::min(room, left(*job.jobLimit, std::max(job.jobCommit.value_or(0), job.processCommit)));
    return room;
}

std::uint64_t MemoryRoom::Available()
{
    return std::min(systemRoom(), jobRoom());
}
