// Start to window: from CreateProcess until the program's window shows and
// its loop answers, for namelist.exe against a bare window with the same
// controls, started in turn in the same run. Prints the medians, their
// ratio, and the ratio against its target.

#include "form_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {


// How long a start may take to show its window, however busy the machine.
constexpr double PatienceMs = 30000;

// Why a window never came, on the standard error.
void sayWhyNoWindow(const std::string& program, HANDLE process)
{
    DWORD code = 0;
    if (::WaitForSingleObject(process, 0) == WAIT_OBJECT_0 && ::GetExitCodeProcess(process, &code))
        std::fprintf(stderr, "start_bench: %s ended with exit code %lu before its window showed\n", program.c_str(),
            code);
    else
        std::fprintf(stderr, "start_bench: %s showed no window in %.0f s\n", program.c_str(), PatienceMs / 1000);
}

// One start, in milliseconds; negative when the window never came.
double startToWindow(const std::string& program)
{
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    std::string commandLine = "\"";
    commandLine += program;
    commandLine += '"';
    LARGE_INTEGER start, shown;
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &process)) {
        std::fprintf(stderr, "start_bench: cannot start %s, error %lu\n", program.c_str(), ::GetLastError());
        return -1;
    }
    // Whether to give up is asked now and then only, so that the look for
    // the window is as quick as it was.
    HWND form = FormOf(process.dwProcessId);
    for (unsigned polls = 1; !form; ++polls) {
        if (polls % 256 == 0) {
            ::QueryPerformanceCounter(&shown);
            if (Milliseconds(start, shown) > PatienceMs || ::WaitForSingleObject(process.hProcess, 0) != WAIT_TIMEOUT)
                break;
        }
        ::Sleep(0);
        form = FormOf(process.dwProcessId);
    }
    DWORD_PTR ignored = 0;
    if (form)
        ::SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
    ::QueryPerformanceCounter(&shown);
    if (form) {
        ::PostMessageA(form, WM_CLOSE, 0, 0);
    } else {
        sayWhyNoWindow(program, process.hProcess);
        ::TerminateProcess(process.hProcess, 1);
    }
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return form ? Milliseconds(start, shown) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string target = WindowsPath(NAMELIST_EXE);
    const std::string yardstick = WindowsPath(BARE_WINDOW_EXE);
    // A first start of each, not counted: it loads what the later ones find
    // in the file cache.
    startToWindow(target);
    startToWindow(yardstick);
    std::vector<double> targetTimes, yardstickTimes;
    for (int round = 0; round < rounds; ++round) {
        const double t = startToWindow(target);
        const double y = startToWindow(yardstick);
        if (t < 0 || y < 0) {
            std::fprintf(stderr, "start_bench: a window did not come up\n");
            return 1;
        }
        targetTimes.push_back(t);
        yardstickTimes.push_back(y);
    }
    const double t = Median(targetTimes), y = Median(yardstickTimes);
    std::printf("start to window under Wine, %d starts of each in turn (median, min, max in ms)\n", rounds);
    std::printf("  namelist.exe      %7.1f %7.1f %7.1f\n", t, *std::min_element(targetTimes.begin(), targetTimes.end()),
        *std::max_element(targetTimes.begin(), targetTimes.end()));
    std::printf("  bare_window.exe   %7.1f %7.1f %7.1f\n", y,
        *std::min_element(yardstickTimes.begin(), yardstickTimes.end()),
        *std::max_element(yardstickTimes.begin(), yardstickTimes.end()));
    std::printf("  ratio             %7.2fx\n", t / y);
    // Against its floor, the bare window, measured in the same run.
    constexpr double Limit = 1.05;
    std::printf("\n%-58s %12s %12s\n", "target", "measured", "limit");
    std::printf("%-58s %11.2fx %11.2fx %s\n", "start to window / bare window, medians of the starts", t / y, Limit,
        t / y <= Limit ? "met" : "OVER");
    return 0;
}
