#pragma once

#include <cstdint>
#include <optional>

// What limits the memory of the process on Windows: what the system may
// still commit, and the limits of the job the process runs in, if any.
class MemoryRoomWin32 {
public:
    // The figures the system gives of the job.
    struct Job {
        std::optional<std::uint64_t> processLimit; // on each process's commit
        std::optional<std::uint64_t> jobLimit;     // on the whole job's commit
        std::uint64_t processCommit = 0;           // this process's
        std::optional<std::uint64_t> jobCommit;    // the job's, where the system reports it
    };

    // Bytes the job's limits leave the process; MemoryRoom::Unlimited when
    // it sets none.
    static std::uint64_t InJob(const Job& job);
};
