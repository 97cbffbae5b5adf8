/*
 * Finds another process's form among the top-level windows, and does the path and time arithmetic
 * of the benchmarks. FormOf passes a Found through EnumWindows to findForm, which fills in the
 * window it matches.
 */
#include "form_window.h"

#include <algorithm>

namespace {

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findForm(HWND window, LPARAM into)
{
    auto& found = *reinterpret_cast<Found*>(into);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // A longer caption is cut to 15 characters, which still cannot equal "Form1".
    char caption[16] {};
    ::GetWindowTextA(window, caption, sizeof caption);
    if (process == found.process && ::IsWindowVisible(window) && std::string(caption) == "Form1") {
        found.window = window;
        // FALSE ends the enumeration, so the first match is the answer.
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::string WindowsPath(const std::string& path)
{
    // Wine shows this machine's root as drive Z:.
    if (!path.starts_with('/'))
        return path;
    std::string drive = "Z:";
    drive += path;
    return drive;
}

HWND FormOf(DWORD process)
{
    Found found {process, nullptr};
    ::EnumWindows(findForm, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // With a frequency of 10,000,000, a difference of 25,000 ticks gives 2.5 ms.
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // values must not be empty. Sorted 1, 2, 3, 4 has middle 2 and gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
