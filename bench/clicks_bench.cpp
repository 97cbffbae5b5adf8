// Click to painted pane, for each button, on the toolkit's offscreen screen;
// and the Read of a large Names.txt through the window, click to done,
// against reading the file into memory in the same run.

#include "platform/gui/application.h"
#include "platform/gui/rich_edit.h"
#include "platform/strings.h"
#include "ui/main_window.h"

#include "bench_report.h"
#include "hard_names.h"
#include "gui_probe.h"
#include "load_files.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Filled by CreateForm in main and used by every benchmark body, so these may run only between
// CreateForm and DestroyForm.
TForm1* form = nullptr;

void useNames(const std::string& text)
{
    // The path is relative, so the current folder decides which file is replaced. The temporary
    // stream closes at the end of the statement, before any click reads the file.
    std::ofstream("Names.txt", std::ios::binary | std::ios::trunc) << text;
}

std::string typicalNames()
{
    static const char* const names[] = {"Zoe", "adam", "Bob", "bob", "Anna", "Ann", "Carl Philipp", "berta",
        "Dieter", "eve", "Frank", "gina", "Hans-Peter", "ida", "Jan", "karl", "Lena Marie", "moritz", "Nora",
        "otto"};
    std::string text;
    for (const char* name : names)
        text += std::string(name) + "\r\n";
    return text;
}

// One name that fills the pane to its limit, with no space to wrap at: the
// slowest text there is to lay out.
std::string namesAtTheLimit()
{
    return std::string(static_cast<std::size_t>(TRichEdit::DefaultMaxLength - 2), 'm') + "\n";
}

// Used both to register the benchmark and to look up its time: if the two differed, the target
// would print as not run.
std::string hardBenchmarkName(const HardName& name)
{
    return std::string("BM_DisplayAtLimitOf/") + name.benchmark;
}

void click(benchmark::State& state, TButton& button, const std::string& names, bool clearFirst)
{
    useNames(names);
    // An untimed Read first, so that Display and AtoZ have these names to work on.
    Click(form->btnRead);
    for (auto _ : state) {
        // Empties the pane off the clock, so that each timed click starts from an empty one; the
        // messages this leaves are handled before the clock resumes.
        if (clearFirst) {
            state.PauseTiming();
            form->redtafvoer.Lines().Clear();
            ProcessMessages();
            state.ResumeTiming();
        }
        Click(button);
        // Inside the timing, since the click is measured up to the painted pane.
        ProcessMessages();
    }
}

void BM_ReadTypical(benchmark::State& s) { click(s, form->btnRead, typicalNames(), false); }
void BM_DisplayTypical(benchmark::State& s) { click(s, form->btnDisplay, typicalNames(), true); }
void BM_AtoZTypical(benchmark::State& s) { click(s, form->btnAtoZ, typicalNames(), false); }
void BM_ReadAtLimit(benchmark::State& s) { click(s, form->btnRead, namesAtTheLimit(), false); }
void BM_DisplayAtLimit(benchmark::State& s) { click(s, form->btnDisplay, namesAtTheLimit(), true); }
void BM_AtoZAtLimit(benchmark::State& s) { click(s, form->btnAtoZ, namesAtTheLimit(), false); }

// A Read of one of LoadFiles' files by a click, which returns once the Read
// on its thread has ended. Fresh, the names first give their memory back,
// as before the window's first Read; otherwise they keep it from the last.
void readThroughTheWindow(benchmark::State& state, const fs::path& folder, int lines, bool fresh)
{
    // Put back at the end: useNames in a later benchmark would otherwise overwrite the large file
    // with its few names.
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    // Untimed, so that without fresh even the first timed Read finds names that already hold
    // memory.
    Click(form->btnRead);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            // The names count from 1. Swapping with an empty temporary gives the memory up, where
            // clear() may keep the capacity.
            for (int i = 1; i <= arrstr::High; ++i)
                std::string().swap(form->arrNames[i]);
            state.ResumeTiming();
        }
        Click(form->btnRead);
    }
    // Checks the last Read only. A run marked as failed gives the reporter no time, so a wrong
    // load cannot pass as a fast one.
    if (form->iCount != lines)
        state.SkipWithError("wrong count");
    fs::current_path(here);
}

// Each run five times and judged by its median, as in names_bench.
void repeated(benchmark::internal::Benchmark* benchmark)
{
    // ReportRuns keeps the median out of these aggregates. Within this namespace the function
    // hides the string helper of the same name in hard_names.h.
    benchmark->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void BM_ReadWindow256MiB(benchmark::State& s)
{
    readThroughTheWindow(s, LoadFiles::BigFileFolder(), LoadFiles::LongLines, true);
}
void BM_ReloadWindow256MiB(benchmark::State& s)
{
    // Paired with the yardstick for reused memory, as the fresh Reads are with the fresh ones:
    // both sides of a ratio must bear the same cost of getting memory.
    readThroughTheWindow(s, LoadFiles::BigFileFolder(), LoadFiles::LongLines, false);
}
void BM_ReadWindowOneLine1GiB(benchmark::State& s)
{
    readThroughTheWindow(s, LoadFiles::OneLineFolder(), 1, true);
}
void BM_ReadIntoFreshMemory256MiB(benchmark::State& s)
{
    LoadFiles::ReadIntoMemory(s, LoadFiles::BigFileFolder(), LoadFiles::BigFileSize, true);
}
void BM_ReadIntoReusedMemory256MiB(benchmark::State& s)
{
    LoadFiles::ReadIntoMemory(s, LoadFiles::BigFileFolder(), LoadFiles::BigFileSize, false);
}
void BM_ReadIntoFreshMemory1GiB(benchmark::State& s)
{
    LoadFiles::ReadIntoMemory(s, LoadFiles::OneLineFolder(), LoadFiles::OneLineSize, true);
}

// These lines only register, before main starts; the bodies run later, once the form exists. The
// unit changes the printed table, not the times the reporter keeps.
BENCHMARK(BM_ReadTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisplayTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtoZTypical)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAtLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayAtLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtoZAtLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWindow256MiB)->Apply(repeated);
BENCHMARK(BM_ReloadWindow256MiB)->Apply(repeated);
BENCHMARK(BM_ReadWindowOneLine1GiB)->Apply(repeated);
BENCHMARK(BM_ReadIntoFreshMemory256MiB)->Apply(repeated);
BENCHMARK(BM_ReadIntoReusedMemory256MiB)->Apply(repeated);
BENCHMARK(BM_ReadIntoFreshMemory1GiB)->Apply(repeated);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application is made. A platform already set in the environment is kept,
    // so the same run can be watched on a real screen.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The process id keeps runs at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("namelist-clicks-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);
    // Writes the 256 MiB and 1 GiB files now, rather than inside the first benchmark that asks for
    // their folder.
    LoadFiles::Make();

    TApplication application("namelist");
    application.Initialize();
    // An error box becomes a line on stderr, so that the run goes on unattended.
    application.SetMessageBox([](const std::string& text, const std::string&) {
        std::fprintf(stderr, "unexpected error box: %s\n", text.c_str());
    });
    application.CreateForm(form);
    form->Show();
    // Gets the window's first showing out of the way before anything is timed.
    ProcessMessages();

    // Registered before the run starts. Each lambda keeps a reference to its entry, which is valid
    // because hardNames lives as long as the program.
    for (const HardName& name : hardNames) {
        benchmark::RegisterBenchmark(hardBenchmarkName(name).c_str(), [&name](benchmark::State& s) {
            click(s, form->btnDisplay, nameAtTheLimit(name) + "\n", true);
        })->Unit(benchmark::kMillisecond);
    }
    // Takes the library's own flags, such as a filter; targets whose benchmarks are filtered out
    // print as not run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-58s %12s %12s %s\n", "target (click to painted pane)", "measured", "limit", "");
    // Limits are in milliseconds, though the table above shows these three in microseconds: 1.0
    // here is 1,000 there.
    reporter.time("Read, 20 typical names", "BM_ReadTypical", 1.0);
    reporter.time("Display, 20 typical names", "BM_DisplayTypical", 1.0);
    reporter.time("AtoZ, 20 typical names", "BM_AtoZTypical", 1.0);
    reporter.time("Read, names at the pane's limit", "BM_ReadAtLimit", 100.0);
    reporter.time("Display, names at the pane's limit", "BM_DisplayAtLimit", 100.0);
    reporter.time("AtoZ, names at the pane's limit", "BM_AtoZAtLimit", 100.0);
    for (const HardName& name : hardNames)
        reporter.time(std::string("Display at the limit, ") + name.what, hardBenchmarkName(name), 100.0);
    std::printf("\n%-58s %12s %12s %s\n", "target (Read through the window, click to done)", "measured", "limit", "");
    // At 1.15 the window may add 15% to the plain read: 230 ms against 200 ms is right at the
    // limit.
    reporter.ratio("Read of 256 MiB in 20 lines / read into fresh memory", "BM_ReadWindow256MiB",
        "BM_ReadIntoFreshMemory256MiB", 1.15);
    reporter.ratio("  again, into the same names / read into memory used before", "BM_ReloadWindow256MiB",
        "BM_ReadIntoReusedMemory256MiB", 1.15);
    reporter.ratio("Read of one line of 1 GiB / read into fresh memory", "BM_ReadWindowOneLine1GiB",
        "BM_ReadIntoFreshMemory1GiB", 1.15);

    // The form goes while the application still exists, and the folder is left before it is
    // removed. LoadFiles removes its own folders at exit.
    application.DestroyForm(form);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
    // A missed target shows only as OVER in the output; the exit status does not tell.
    return 0;
}
