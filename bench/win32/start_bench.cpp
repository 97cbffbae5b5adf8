// Start to window: from CreateProcess until the program's window shows and
// its loop answers, for namelist.exe against a bare window with the same
// controls, started in turn in the same run. Prints the medians and their
// ratio.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string windowsPath(const std::string& path)
{
    // Wine shows this machine's root as drive Z:.
    if (!path.starts_with('/'))
        return path;
    std::string drive = "Z:";
    drive += path;
    return drive;
}

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findForm(HWND window, LPARAM into)
{
    auto& found = *reinterpret_cast<Found*>(into);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    char caption[16] {};
    ::GetWindowTextA(window, caption, sizeof caption);
    if (process == found.process && ::IsWindowVisible(window) && std::string(caption) == "Form1") {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

double seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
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
            &startup, &process))
        return -1;
    Found found {process.dwProcessId, nullptr};
    for (int polls = 0; !found.window && polls < 200000; ++polls) {
        ::EnumWindows(findForm, reinterpret_cast<LPARAM>(&found));
        if (!found.window)
            ::Sleep(0);
    }
    DWORD_PTR ignored = 0;
    if (found.window)
        ::SendMessageTimeoutA(found.window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
    ::QueryPerformanceCounter(&shown);
    if (found.window)
        ::PostMessageA(found.window, WM_CLOSE, 0, 0);
    else
        ::TerminateProcess(process.hProcess, 1);
    ::WaitForSingleObject(process.hProcess, 30000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return found.window ? 1000 * seconds(start, shown) : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string target = windowsPath(NAMELIST_EXE);
    const std::string yardstick = windowsPath(BARE_WINDOW_EXE);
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
    const double t = median(targetTimes), y = median(yardstickTimes);
    std::printf("start to window under Wine, %d starts of each in turn (median, min, max in ms)\n", rounds);
    std::printf("  namelist.exe      %7.1f %7.1f %7.1f\n", t, *std::min_element(targetTimes.begin(), targetTimes.end()),
        *std::max_element(targetTimes.begin(), targetTimes.end()));
    std::printf("  bare_window.exe   %7.1f %7.1f %7.1f\n", y,
        *std::min_element(yardstickTimes.begin(), yardstickTimes.end()),
        *std::max_element(yardstickTimes.begin(), yardstickTimes.end()));
    std::printf("  ratio             %7.2fx\n", t / y);
    return 0;
}
