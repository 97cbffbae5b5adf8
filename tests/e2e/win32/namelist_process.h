#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

// namelist.exe started in a folder of the test's choosing and worked as a
// user would, through window messages only.
class NamelistProcess {
public:
    // The error box as the user sees it.
    struct Box {
        HWND window = nullptr;
        std::string caption;
        std::string text;
        bool hasIcon = false;
        std::vector<std::string> buttons;
    };

    // Starts program in folder and waits for its main window. showCommand,
    // when not -1, goes to the program as its start-up show command;
    // startedAs, when not empty, is its command line in place of its path.
    NamelistProcess(const std::filesystem::path& program, const std::filesystem::path& folder, int showCommand = -1,
        const std::string& startedAs = {});
    // Opens a shortcut to the program as the shell does when a user picks it.
    struct Shortcut {
        std::filesystem::path link;
    };
    explicit NamelistProcess(const Shortcut& shortcut);
    ~NamelistProcess();
    NamelistProcess(const NamelistProcess&) = delete;
    NamelistProcess& operator=(const NamelistProcess&) = delete;

    HWND mainWindow() const { return main_; }
    std::filesystem::path image() const;
    HWND button(const char* caption) const;
    HWND pane() const;
    DWORD threadId() const { return thread_; }
    DWORD processId() const { return process_.dwProcessId; }

    // Presses a button without waiting on a box it may open, then waits
    // until the click has been handled (or sits in the box's loop), and
    // the work it started has ended.
    void click(const char* caption);
    void clickWindow(HWND button);
    // Returns once the program has handled every message sent before.
    void sync() const;
    // Types text into the pane, one character message at a time; '\r' is Enter.
    void type(const std::string& text) const;
    std::string paneText() const;

    std::vector<Box> boxes() const;
    void pressOk(const Box& box);

    // Closes the main window as its close button does and answers the exit
    // code; -1 when the process does not end.
    int close();

private:
    void waitForMainWindow();
    // Ends the process unless it has ended, and lets go of it.
    void release();

    PROCESS_INFORMATION process_ {};
    HWND main_ = nullptr;
    DWORD thread_ = 0;
    bool ended_ = false;
};

// How long, in milliseconds, the driver waits on the program before it
// calls that a failure. A busy machine makes the program slow under Wine,
// never wrong: no wait ends sooner.
constexpr DWORD Patience = 300000;

// Polls condition until it holds or Patience has passed; answers whether it
// held. For effects of input, which no message can wait on.
template <typename Condition>
bool eventually(Condition condition)
{
    const ULONGLONG deadline = ::GetTickCount64() + Patience;
    while (::GetTickCount64() < deadline) {
        if (condition())
            return true;
        ::Sleep(25);
    }
    return condition();
}

// The window that has the keyboard focus in thread.
HWND FocusOf(DWORD thread);
// A Windows path for a file of this machine: the Unix root is Wine's Z:.
std::filesystem::path WindowsPath(const std::string& path);
// The program the tests work: the build's, or the copy NAMELIST_E2E_PROGRAM
// names (an installed one, say).
std::filesystem::path ProgramUnderTest();
// Where screenshots go: the build folder, or NAMELIST_E2E_OUTPUT.
std::filesystem::path OutputFolder();
