#pragma once

#include <cstdint>

// How much more memory the process may take before a limit refuses it or the
// system ends the process: the least of what its limits and the machine have
// left. Linux overcommits, so a reservation larger than that succeeds and the
// kernel kills the process as the pages are filled; asked first, a load can
// fail cleanly instead. One source file per system implements Available().
class MemoryRoom {
public:
    static constexpr std::uint64_t Unlimited = UINT64_MAX;
    // Reservations below this need not be asked about: a list holds at most
    // twenty names, so together they stay under a margin's worth.
    static constexpr std::uint64_t AskAbove = std::uint64_t{1} << 20;
    // Kept free of any reservation: the page tables and the file's cache
    // pages that filling it takes, the memory the box that follows a failure
    // needs, and the slack in figures that the system updates in batches.
    static constexpr std::uint64_t Margin = std::uint64_t{64} << 20;

    // Bytes the process may still take; Unlimited when nothing limits it.
    static std::uint64_t Available();
    // Whether bytes more may be reserved and filled out of room, keeping
    // the margin.
    static bool Fits(std::uint64_t bytes, std::uint64_t room);
    // The most bytes that fit in room.
    static std::uint64_t Largest(std::uint64_t room);
};
