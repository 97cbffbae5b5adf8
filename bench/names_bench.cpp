// Loading and ordering, each measured side by side with its yardstick in the
// same run, so that the ratios do not depend on the machine's speed.

#include "names/name_list.h"
#include "names/ordering.h"
#include "platform/string_list.h"

#include "bench_report.h"
#include "load_files.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t FileSize = LoadFiles::BigFileSize;
constexpr int LongLines = LoadFiles::LongLines;
constexpr std::size_t OneLineSize = LoadFiles::OneLineSize;

class BenchNameList : public TNameList {
public:
    TStringList lines;

protected:
    TStrings& NameLines() override { return lines; }
};

const fs::path& bigFileFolder()
{
    return LoadFiles::BigFileFolder();
}

const fs::path& oneLineFolder()
{
    return LoadFiles::OneLineFolder();
}

// The loads and their yardsticks swing by a tenth or more from one run to the
// next on a virtual machine: each is run five times and judged by its median.
void repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

// What wc -l does: read the file in large chunks and count the line feeds.
std::size_t countLines(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + file.string());
    static char buffer[128 * 1024];
    std::size_t lines = 0;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (const char* p = buffer; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(buffer + n - p)))); ++p)
            ++lines;
    }
    ::close(fd);
    return lines;
}

void BM_CountLines256MiB(benchmark::State& state)
{
    const fs::path file = bigFileFolder() / "Names.txt";
    for (auto _ : state)
        benchmark::DoNotOptimize(countLines(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_CountLines256MiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

void BM_ReadNames256MiB(benchmark::State& state)
{
    fs::current_path(bigFileFolder());
    for (auto _ : state) {
        BenchNameList list;
        list.ReadNames(list.arrNames);
        if (list.iCount != LongLines)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(list.arrNames[1].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_ReadNames256MiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

void BM_ReadNamesOneLine1GiB(benchmark::State& state)
{
    fs::current_path(oneLineFolder());
    for (auto _ : state) {
        BenchNameList list;
        list.ReadNames(list.arrNames);
        if (list.iCount != 1 || list.arrNames[1].size() != OneLineSize)
            state.SkipWithError("wrong line");
        benchmark::DoNotOptimize(list.arrNames[1].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * OneLineSize));
}
BENCHMARK(BM_ReadNamesOneLine1GiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

// Read again into the same list, as a second press of Read does: the names
// keep the memory the first load gave them.
void BM_ReloadNames256MiB(benchmark::State& state)
{
    fs::current_path(bigFileFolder());
    BenchNameList list;
    list.ReadNames(list.arrNames);
    for (auto _ : state) {
        list.ReadNames(list.arrNames);
        benchmark::DoNotOptimize(list.arrNames[1].data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileSize));
}
BENCHMARK(BM_ReloadNames256MiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

// What no first load can beat.
void BM_ReadIntoFreshMemory256MiB(benchmark::State& state)
{
    LoadFiles::ReadIntoMemory(state, bigFileFolder(), FileSize, true);
}
BENCHMARK(BM_ReadIntoFreshMemory256MiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

// What no second load can beat.
void BM_ReadIntoReusedMemory256MiB(benchmark::State& state)
{
    LoadFiles::ReadIntoMemory(state, bigFileFolder(), FileSize, false);
}
BENCHMARK(BM_ReadIntoReusedMemory256MiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

// What no Read of the 1 GiB line can beat.
void BM_ReadIntoFreshMemory1GiB(benchmark::State& state)
{
    LoadFiles::ReadIntoMemory(state, oneLineFolder(), OneLineSize, true);
}
BENCHMARK(BM_ReadIntoFreshMemory1GiB)->Unit(benchmark::kMillisecond)->Apply(repeated);

arrstr reversedNames(std::size_t length)
{
    arrstr names;
    for (int i = 1; i <= arrstr::High; ++i) {
        names[i] = std::string(length, 'x');
        names[i][0] = static_cast<char>('z' - i);
    }
    return names;
}

// Only the sort is timed. Between runs the names are put back in reverse
// order by exchanges, which move them: their text stays where it is, as it
// would in the program.
void sortReversed(benchmark::State& state, std::size_t length)
{
    arrstr names = reversedNames(length);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(SortAtoZ(names, arrstr::High));
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        for (int i = 1, j = arrstr::High; i < j; ++i, --j)
            std::swap(names[i], names[j]);
    }
}

void BM_SortReversed8Bytes(benchmark::State& state) { sortReversed(state, 8); }
void BM_SortReversed1MiB(benchmark::State& state) { sortReversed(state, 1u << 20); }
BENCHMARK(BM_SortReversed8Bytes)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SortReversed1MiB)->Unit(benchmark::kMicrosecond)->UseManualTime();

long statusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return -1;
}

// The load's peak memory, measured in a fresh process so that nothing else
// the benchmark held (nor memory its allocator kept) counts: the peak
// resident size reached during the load less the resident size before it.
long measurePeakLoadKiB()
{
    BenchNameList list;
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak
    const long before = statusKiB("VmRSS:");
    list.ReadNames(list.arrNames);
    return statusKiB("VmHWM:") - before;
}

long peakLoadKiB()
{
    const std::string command = "cd '" + bigFileFolder().string() + "' && /proc/" + std::to_string(::getpid())
        + "/exe --measure-peak-load";
    FILE* child = ::popen(command.c_str(), "r");
    long peak = -1;
    if (child) {
        if (std::fscanf(child, "%ld", &peak) != 1)
            peak = -1;
        ::pclose(child);
    }
    return peak;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--measure-peak-load") {
        std::printf("%ld\n", measurePeakLoadKiB());
        return 0;
    }
    LoadFiles::Make();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double peakMiB = static_cast<double>(peakLoadKiB()) / 1024.0;
    const double limitMiB = static_cast<double>(FileSize >> 20) + 16.0;
    std::printf("\n%-58s %12s %12s %s\n", "target", "measured", "limit", "");
    reporter.ratio("load 256 MiB of 20 lines / read-and-count-lines", "BM_ReadNames256MiB", "BM_CountLines256MiB", 1.5);
    reporter.ratio("  / its floor: read into fresh memory", "BM_ReadNames256MiB", "BM_ReadIntoFreshMemory256MiB", 1.15);
    reporter.ratio("reload into the same list / read-and-count-lines", "BM_ReloadNames256MiB", "BM_CountLines256MiB", 1.15);
    reporter.ratio("  / read into memory used before", "BM_ReloadNames256MiB", "BM_ReadIntoReusedMemory256MiB", 1.15);
    reporter.ratio("load one line of 1 GiB / its floor: read into fresh memory", "BM_ReadNamesOneLine1GiB",
        "BM_ReadIntoFreshMemory1GiB", 1.15);
    reporter.ratio("sort 20 reversed 1 MiB names / 20 of 8 bytes", "BM_SortReversed1MiB", "BM_SortReversed8Bytes", 2.0);
    std::printf("%-58s %9.1f MiB %8.1f MiB %s\n", "peak memory of the 256 MiB load", peakMiB, limitMiB,
        peakMiB <= limitMiB ? "met" : "OVER");
    return 0;
}
