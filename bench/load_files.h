#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>

// The names files the Read benchmarks load, each in a folder of its own
// made once a run and removed as the program exits, and the floors the
// Read is held to: the same file read into memory.
class LoadFiles {
public:
    static constexpr std::size_t BigFileSize = std::size_t{256} << 20;
    static constexpr int LongLines = 20;
    static constexpr std::size_t OneLineSize = std::size_t{1} << 30;

    // A Names.txt of LongLines lines that add up to BigFileSize.
    static const std::filesystem::path& BigFileFolder();
    // A Names.txt of one line of OneLineSize: long enough that its Read
    // takes seconds.
    static const std::filesystem::path& OneLineFolder();
    // Makes both, and has them removed at exit.
    static void Make();

    // The floor: the folder's Names.txt read whole into memory, as many times
    // as the state asks. Into fresh memory each time, which the system must
    // first find and zero page by page, or into the same memory each time,
    // as into the names of an earlier load.
    static void ReadIntoMemory(benchmark::State& state, const std::filesystem::path& folder, std::size_t size,
        bool fresh);
};
