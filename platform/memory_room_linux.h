#pragma once

#include <cstdint>
#include <filesystem>

// What limits the memory of the process on Linux, read from the files the
// kernel shows under root ("/" for the running system): the soft limits on
// address space and on data, each memory group the process is in (cgroup
// version 1 or 2) and every ancestor of it, and what the machine has free.
class MemoryRoomLinux {
public:
    // Bytes the process may still take, as MemoryRoom::Available() answers.
    static std::uint64_t Under(const std::filesystem::path& root);
};
