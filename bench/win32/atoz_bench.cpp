// AtoZ over a full pane: namelist.exe is started with 20 short names read,
// its pane filled to its limit with short lines, pasted or typed, and AtoZ
// clicked; timed from the click until the program answers again, which it
// does once the pane is cleared and shows the names. Against the goal of
// one second under Wine. Pastes go through the clipboard: run it alone.
//
//   atoz_bench [ROUNDS [PROGRAM]]   PROGRAM: another namelist.exe to time

#include "form_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Ten minutes in milliseconds, so that even a very slow answer is still timed while a hung program
// ends the bench.
constexpr UINT Timeout = 600000;
constexpr double GoalMs = 1000;

// Sends a message and waits for its answer. The call's own return value tells only whether an
// answer came; the answer itself arrives in result, so an answer of 0 is not taken for a failure.
LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, Timeout, &result)) {
        std::fprintf(stderr, "atoz_bench: the program does not answer\n");
        std::exit(1);
    }
    return static_cast<LRESULT>(result);
}

// namelist.exe in a folder of its own, with its names read.
class Program {
public:
    Program(const std::string& exe, const std::string& folder)
    {
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        // The quotes keep a path with spaces together as one argument. The folder passed below
        // becomes the program's working directory, where its Names.txt lies.
        std::string commandLine = '"' + exe + '"';
        if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                &startup, &process_)) {
            std::fprintf(stderr, "atoz_bench: cannot start %s\n", exe.c_str());
            std::exit(1);
        }
        ::WaitForInputIdle(process_.hProcess, Timeout);
        main_ = FormOf(process_.dwProcessId);
        // The process can be idle before its window is found, so look again after each sleep of 1
        // ms, up to 10,000 times.
        for (int polls = 0; !main_ && polls < 10000; ++polls) {
            ::Sleep(1);
            main_ = FormOf(process_.dwProcessId);
        }
        if (!main_) {
            std::fprintf(stderr, "atoz_bench: no window came up\n");
            ::TerminateProcess(process_.hProcess, 1);
            std::exit(1);
        }
        // Returns only once the program answers again, so the names are read before a caller fills
        // the pane.
        click("Read");
    }
    // Asks the program to close and waits up to 30 seconds before ending it by force, so that one
    // round's program does not run on into the next round's timing.
    ~Program()
    {
        ::PostMessageA(main_, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0)
            ::TerminateProcess(process_.hProcess, 1);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }

    HWND pane() const
    {
        for (HWND child = ::GetWindow(main_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char name[16] {};
            ::GetClassNameA(child, name, sizeof name);
            if (std::string(name) == "RICHEDIT")
                return child;
        }
        std::fprintf(stderr, "atoz_bench: no pane\n");
        std::exit(1);
    }
    // Characters and paragraphs in the pane.
    std::pair<long, long> contents() const
    {
        HWND window = pane();
        // Room for twice the reported length and the closing null; the text is then cut to the
        // count WM_GETTEXT returns, which leaves the null out.
        std::string text(static_cast<std::size_t>(send(window, WM_GETTEXTLENGTH)) * 2 + 1, '\0');
        text.resize(static_cast<std::size_t>(send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
        // Paragraphs are one more than the carriage returns: an empty pane counts as 1, and
        // "a\r\nb" as 2 paragraphs of 4 characters in all.
        return {static_cast<long>(text.size()), 1 + static_cast<long>(std::count(text.begin(), text.end(), '\r'))};
    }
    // From the click until the program answers.
    double click(const char* caption) const
    {
        HWND button = ::FindWindowExA(main_, nullptr, "Button", caption);
        LARGE_INTEGER from, to;
        ::QueryPerformanceCounter(&from);
        ::SendNotifyMessageA(button, BM_CLICK, 0, 0);
        // The click was sent without waiting for it. WM_NULL does nothing itself, but it is
        // answered only when the program takes messages again, and that answer stops the clock.
        send(main_, WM_NULL);
        ::QueryPerformanceCounter(&to);
        return Milliseconds(from, to);
    }

private:
    PROCESS_INFORMATION process_ {};
    HWND main_ = nullptr;
};

void putOnClipboard(const std::string& text)
{
    // The clipboard needs an owner window: had it been opened without one, emptying it would leave
    // it ownerless and setting the data would fail.
    HWND owner = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!owner || !::OpenClipboard(owner)) {
        std::fprintf(stderr, "atoz_bench: no clipboard\n");
        std::exit(1);
    }
    ::EmptyClipboard();
    // CF_TEXT needs movable memory and a closing null, hence the extra byte. Once set, the memory
    // belongs to the system and must not be freed here.
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(data), text.c_str(), text.size() + 1);
    ::GlobalUnlock(data);
    ::SetClipboardData(CF_TEXT, data);
    ::CloseClipboard();
    ::DestroyWindow(owner);
}

std::string repeated(const char* line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

struct Fill {
    const char* name;
    std::function<void(const Program&)> fill;
};

// Sends one key at a time and waits for each answer, so all keys are handled when this returns.
// The cast keeps bytes above 127 from turning into negative numbers.
void type(const Program& program, const std::string& keys)
{
    HWND pane = program.pane();
    for (char key : keys)
        send(pane, WM_CHAR, static_cast<unsigned char>(key), 1);
}

} // namespace

int main(int argc, char* argv[])
{
    // Five rounds by default; an argument that is zero, negative or not a number gives one, so the
    // times are never empty when the minimum and maximum are taken.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string exe = argc > 2 ? std::string(argv[2]) : WindowsPath(NAMELIST_EXE);

    char temp[MAX_PATH] {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "namelist-atoz-bench-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string names = folder + "\\Names.txt";
    if (FILE* file = std::fopen(names.c_str(), "wb")) {
        // Written from "Name 20" down to "Name 01", so that AtoZ has to reorder them. Binary mode
        // keeps the written line ends as they are.
        for (int i = 0; i < 20; ++i)
            std::fprintf(file, "Name %02d\r\n", 20 - i);
        std::fclose(file);
    }

    // 8,192 lines of one character are more than the pane holds: what a
    // paste leaves is what the program lets in. Typing goes on until the
    // control refuses more.
    const std::vector<Fill> fills {
        {"pasted, 8,192 lines of one character",
            [](const Program& p) {
                putOnClipboard(repeated("x\r\n", 8192));
                send(p.pane(), WM_PASTE);
            }},
        {"pasted, 8,192 empty lines",
            [](const Program& p) {
                putOnClipboard(repeated("\r\n", 8192));
                send(p.pane(), WM_PASTE);
            }},
        {"typed, lines of one character", [](const Program& p) { type(p, repeated("x\r", 5462)); }},
    };

    std::printf("AtoZ over a full pane under Wine, %s, %d rounds (ms from the click to the answer)\n", exe.c_str(),
        rounds);
    std::printf("  %-40s %8s %6s %8s %8s %8s  %s\n", "pane filled with", "chars", "lines", "median", "min", "max",
        "goal 1 s");
    bool met = true;
    for (const Fill& fill : fills) {
        std::vector<double> times;
        std::pair<long, long> full {};
        for (int round = 0; round < rounds; ++round) {
            // Each round starts a fresh program, which is closed at the end of the loop body, so
            // no round inherits a pane that an earlier one filled.
            Program program(WindowsPath(exe), folder);
            fill.fill(program);
            // Taken before the click, which replaces the contents; the table shows the last
            // round's figures.
            full = program.contents();
            times.push_back(program.click("AtoZ"));
            // Twenty names, each ending in a line break, make 21 paragraphs, the last one empty.
            // Any other count means the time just taken is not that of a finished AtoZ.
            if (program.contents().second != 21) {
                std::fprintf(stderr, "atoz_bench: AtoZ did not leave the 20 names\n");
                return 1;
            }
        }
        const double middle = Median(times);
        const double worst = *std::max_element(times.begin(), times.end());
        // The slowest round decides, not the median: 700, 800 and 1,100 ms have a median of 800
        // but miss the goal, as does exactly 1,000.
        met = met && worst < GoalMs;
        std::printf("  %-40s %8ld %6ld %8.1f %8.1f %8.1f  %s\n", fill.name, full.first, full.second, middle,
            *std::min_element(times.begin(), times.end()), worst, worst < GoalMs ? "met" : "NOT met");
    }
    // The file goes first, since only an empty folder can be removed.
    std::remove(names.c_str());
    ::RemoveDirectoryA(folder.c_str());
    std::printf("  goal %s\n", met ? "met in every round" : "NOT met");
    // A missed goal still exits with 0; it shows only in the printed text.
    return 0;
}
