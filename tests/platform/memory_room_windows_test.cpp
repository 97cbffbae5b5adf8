// The room the system leaves the process: what a job's limits leave, from
// rows of the figures the system gives of it (Wine gives none, and keeps no
// job's limit), and under a job's limit that the test sets on itself. A
// process never leaves its job: each test runs in a process of its own.

#include "platform/memory_room.h"
#include "platform/memory_room_win32.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace {

constexpr std::uint64_t MiB = 1 << 20;
constexpr std::nullopt_t None = std::nullopt;

struct JobCase {
    const char* name;
    MemoryRoomWin32::Job job; // its process and job limits, commit of this process and of the job
    std::uint64_t room;

    friend void PrintTo(const JobCase& row, std::ostream* out) { *out << row.name; }
};

const JobCase jobCases[] = {
    {"NoLimit", {None, None, 100 * MiB, 300 * MiB}, MemoryRoom::Unlimited},
    // The others' commit is no part of a limit on each process.
    {"ProcessLimitLessItsOwnCommit", {500 * MiB, None, 100 * MiB, 400 * MiB}, 400 * MiB},
    {"ProcessOverItsLimit", {50 * MiB, None, 100 * MiB, None}, 0},
    // Others in the job hold 300 MiB of its 500: 100 MiB is left, not 400.
    {"JobLimitLessWhatTheWholeJobHolds", {None, 500 * MiB, 100 * MiB, 400 * MiB}, 100 * MiB},
    {"JobLimitLessItsOwnCommitWhereTheJobGivesNoFigure", {None, 500 * MiB, 100 * MiB, None}, 400 * MiB},
    // The job's figure may be read before this process's commit has grown
    // into it: it never counts for less than that commit.
    {"JobFigureBehindItsOwnCommit", {None, 500 * MiB, 100 * MiB, 80 * MiB}, 400 * MiB},
    {"JobOverItsLimit", {None, 500 * MiB, 100 * MiB, 600 * MiB}, 0},
    {"BothLimitsTheJobTighter", {300 * MiB, 500 * MiB, 100 * MiB, 400 * MiB}, 100 * MiB},
    {"BothLimitsTheProcessTighter", {150 * MiB, 500 * MiB, 100 * MiB, 120 * MiB}, 50 * MiB},
};

std::uint64_t committed()
{
    PROCESS_MEMORY_COUNTERS_EX counters {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
        sizeof counters);
    return counters.PrivateUsage;
}

// Puts the process in a new job whose limit leaves it room bytes more.
// Answers whether the system keeps the limit: Wine takes it and gives back
// none.
bool limitThisProcessTo(DWORD flag, std::uint64_t room)
{
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits {};
    limits.BasicLimitInformation.LimitFlags = flag;
    const SIZE_T limit = static_cast<SIZE_T>(committed() + room);
    (flag == JOB_OBJECT_LIMIT_PROCESS_MEMORY ? limits.ProcessMemoryLimit : limits.JobMemoryLimit) = limit;
    EXPECT_TRUE(::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits));
    EXPECT_TRUE(::AssignProcessToJobObject(job, ::GetCurrentProcess()));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION kept {};
    ::QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &kept, sizeof kept, nullptr);
    return (kept.BasicLimitInformation.LimitFlags & flag) != 0;
}

void expectRoomAndMargin(DWORD flag)
{
    if (!limitThisProcessTo(flag, 100 * MiB))
        GTEST_SKIP() << "this system does not keep a job's memory limit (Wine 8 does not)";
    const std::uint64_t room = MemoryRoom::Available();
    EXPECT_LE(room, 100 * MiB);
    EXPECT_GT(room, 96 * MiB);
    // 100 MiB less the margin: a reservation of 20 MiB fits, 50 does not.
    EXPECT_TRUE(MemoryRoom::Fits(20 * MiB, room));
    EXPECT_FALSE(MemoryRoom::Fits(50 * MiB, room));
}

} // namespace

class MemoryRoomOfAJob : public ::testing::TestWithParam<JobCase> {
};

TEST_P(MemoryRoomOfAJob, IsWhatItsLimitsLeave)
{
    EXPECT_EQ(MemoryRoomWin32::InJob(GetParam().job), GetParam().room);
}

INSTANTIATE_TEST_SUITE_P(Figures, MemoryRoomOfAJob, ::testing::ValuesIn(jobCases), RowName());

TEST(MemoryRoomInAJob, IsTheProcessLimitLessWhatItHolds)
{
    expectRoomAndMargin(JOB_OBJECT_LIMIT_PROCESS_MEMORY);
}

// The process is its job's only one: what the job holds is what it holds.
TEST(MemoryRoomInAJob, IsTheJobLimitLessWhatTheJobHolds)
{
    expectRoomAndMargin(JOB_OBJECT_LIMIT_JOB_MEMORY);
}

TEST(MemoryRoomOfTheSystem, IsNoMoreThanItMayCommit)
{
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    ASSERT_TRUE(::GlobalMemoryStatusEx(&status));
    const std::uint64_t room = MemoryRoom::Available();
    EXPECT_GT(room, 0u);
    // What the system may commit moves as others allocate: within a tenth.
    EXPECT_LE(room, status.ullAvailPageFile + status.ullAvailPageFile / 10);
}
