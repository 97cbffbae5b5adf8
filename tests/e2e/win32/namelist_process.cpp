/*
 * Drives namelist.exe from outside: starts it as a process or through a shortcut, finds its window
 * "Form1", and works the controls with window messages. Both constructors fill process_ and then
 * wait for the window, which sets main_ and thread_ for the other methods. A click is sent without
 * waiting for its result, and sync() then makes sure the program answers. close() asks the program
 * to end and reads its exit code; release() terminates a process still running and closes the
 * handles.
 */
#include "namelist_process.h"

#include <shellapi.h>

#include <cstdlib>
#include <stdexcept>

namespace {


// Carries the filters into the EnumWindows callback and the matches out. A null className or
// caption matches any window.
struct Search {
    DWORD process; // 0: any
    const char* className;
    const char* caption;
    std::vector<HWND> found;
};

std::string className(HWND window)
{
    char name[64] {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

std::string textOf(HWND window)
{
    // For another process's window this reads the caption the system keeps, without sending a
    // message. An edit control's contents cannot be had that way, so paneText() sends WM_GETTEXT
    // instead.
    char text[1024] {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK collectTopLevel(HWND window, LPARAM into)
{
    auto& search = *reinterpret_cast<Search*>(into);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // A window not yet shown does not count, so waiting for the main window waits for it to be
    // visible. The null tests come first because a string cannot be compared with a null pointer.
    if ((!search.process || process == search.process) && ::IsWindowVisible(window)
        && (!search.className || className(window) == search.className)
        && (!search.caption || textOf(window) == search.caption))
        search.found.push_back(window);
    return TRUE;
}

std::vector<HWND> topLevelWindows(DWORD process, const char* windowClass, const char* caption)
{
    Search search {process, windowClass, caption, {}};
    ::EnumWindows(collectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK collectChild(HWND window, LPARAM into)
{
    auto& found = *reinterpret_cast<std::vector<HWND>*>(into);
    found.push_back(window);
    // FALSE would end the enumeration at the first child.
    return TRUE;
}

std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> found;
    ::EnumChildWindows(parent, collectChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

std::filesystem::path WindowsPath(const std::string& path)
{
    // Wine shows the Unix root as drive Z: by default, so "/build/namelist.exe" becomes
    // "Z:/build/namelist.exe". Other paths stay as they are.
    if (!path.starts_with('/'))
        return path;
    std::string drive = "Z:";
    drive += path;
    return drive;
}

namespace {

std::filesystem::path fromEnvironment(const char* variable, const char* otherwise)
{
    // A variable set to nothing counts as unset. Its value is used as it stands; just the built-in
    // path goes through WindowsPath().
    const char* value = std::getenv(variable);
    return value && *value ? std::filesystem::path(value) : WindowsPath(otherwise);
}

} // namespace

std::filesystem::path ProgramUnderTest()
{
    return fromEnvironment("NAMELIST_E2E_PROGRAM", NAMELIST_EXE);
}

std::filesystem::path OutputFolder()
{
    return fromEnvironment("NAMELIST_E2E_OUTPUT", E2E_OUTPUT);
}

HWND FocusOf(DWORD thread)
{
    // GetFocus sees the caller's own thread, so another process's focus has to be asked for this
    // way. The call fails unless cbSize is set.
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

NamelistProcess::NamelistProcess(const std::filesystem::path& program, const std::filesystem::path& folder,
    int showCommand, const std::string& startedAs)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    if (showCommand != -1) {
        // Without this flag the system ignores wShowWindow.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showCommand);
    }
    // Wide, so that a program named outside the code page starts too.
    std::wstring commandLine = L'"' + program.wstring() + L'"';
    if (!startedAs.empty()) {
        // One wide character per byte is room enough; the call returns how many it wrote, and the
        // string is cut to that.
        commandLine.assign(startedAs.size(), L'\0');
        commandLine.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_ACP, 0, startedAs.data(),
            static_cast<int>(startedAs.size()), commandLine.data(), static_cast<int>(commandLine.size()))));
    }
    // The first argument picks the executable, so startedAs changes just what the program sees as
    // its command line. CreateProcessW may write into that buffer, hence data() of a string that
    // is not const.
    if (!::CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            folder.wstring().c_str(), &startup, &process_))
        throw std::runtime_error("cannot start " + std::string(reinterpret_cast<const char*>(program.u8string().c_str()))
            + ", error " + std::to_string(::GetLastError()));
    waitForMainWindow();
}

NamelistProcess::NamelistProcess(const Shortcut& shortcut)
{
    const std::string link = shortcut.link.string();
    SHELLEXECUTEINFOA open {};
    open.cbSize = sizeof open;
    // The first flag asks for the process handle, the second keeps a failed open from stopping the
    // test with a message box.
    open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = "open";
    open.lpFile = link.c_str();
    open.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExA(&open))
        throw std::runtime_error("cannot open " + link + ", error " + std::to_string(::GetLastError()));
    process_.hProcess = open.hProcess;
    if (!process_.hProcess) {
        // Wine's shell starts a link's target without handing back the
        // process: take it from the window it opens.
        HWND window = nullptr;
        eventually([&] {
            // Process 0 searches every process, so no other window titled "Form1" may be open.
            const auto found = topLevelWindows(0, nullptr, "Form1");
            window = found.empty() ? nullptr : found.front();
            return window != nullptr;
        });
        DWORD id = 0;
        ::GetWindowThreadProcessId(window, &id);
        // The rights cover what comes later: waiting for the end, reading the exit code and image
        // path, and terminating.
        process_.hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, id);
        if (!window || !process_.hProcess)
            throw std::runtime_error("opening " + link + " brought up no window \"Form1\"");
    }
    // The shell gives no process id, and hThread stays null, which release() allows for.
    process_.dwProcessId = ::GetProcessId(process_.hProcess);
    waitForMainWindow();
}

void NamelistProcess::waitForMainWindow()
{
    ::WaitForInputIdle(process_.hProcess, Patience);
    eventually([&] {
        const auto found = topLevelWindows(process_.dwProcessId, nullptr, "Form1");
        main_ = found.empty() ? nullptr : found.front();
        return main_ != nullptr;
    });
    if (!main_) {
        // A constructor that throws runs no destructor.
        release();
        throw std::runtime_error("no window \"Form1\" came up");
    }
    thread_ = ::GetWindowThreadProcessId(main_, nullptr);
}

NamelistProcess::~NamelistProcess()
{
    release();
}

void NamelistProcess::release()
{
    if (!process_.hProcess)
        return;
    // A wait of 0 just asks whether the process still runs. Exit code 99 sets a forced end apart
    // from the 0 of a normal one.
    if (!ended_ && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.hProcess, 99);
        ::WaitForSingleObject(process_.hProcess, Patience);
    }
    if (process_.hThread)
        ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
    // Clearing the handles makes a second call return at once.
    process_ = {};
}

// Asked of the running process, so it tells what a shortcut really started. Empty if the query
// fails.
std::filesystem::path NamelistProcess::image() const
{
    char path[MAX_PATH] {};
    DWORD size = MAX_PATH;
    return ::QueryFullProcessImageNameA(process_.hProcess, 0, path, &size) ? std::filesystem::path(path)
                                                                           : std::filesystem::path();
}

HWND NamelistProcess::button(const char* caption) const
{
    HWND found = ::FindWindowExA(main_, nullptr, "Button", caption);
    if (!found)
        throw std::runtime_error(std::string("no button ") + caption);
    return found;
}

HWND NamelistProcess::pane() const
{
    // Looked up afresh on each call, so a test can notice when the pane has become another window.
    for (HWND child : children(main_))
        if (className(child) == "RICHEDIT" || className(child) == "RichEdit20A")
            return child;
    throw std::runtime_error("no rich edit pane");
}

void NamelistProcess::click(const char* caption)
{
    clickWindow(button(caption));
}

// The click is sent with SendNotifyMessageA, which returns at once: a click that opens a box would
// otherwise hold the caller until the box closed.
void NamelistProcess::clickWindow(HWND button)
{
    ::SendNotifyMessageA(button, BM_CLICK, 0, 0);
    sync();
    // Work that takes long goes on after that, the window taking no input
    // until it has ended (or a box it opened shows).
    eventually([&] { return ::IsWindowEnabled(main_) || !boxes().empty(); });
}

void NamelistProcess::sync() const
{
    // WM_NULL does nothing; the answer shows that the program's thread is taking messages again,
    // be it in its own loop or in a box's.
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, Patience, &ignored))
        throw std::runtime_error("the program does not answer");
}

void NamelistProcess::type(const std::string& text) const
{
    DWORD_PTR ignored = 0;
    // The characters go straight to the pane, whatever has the focus. The cast keeps bytes from
    // 0x80 up from turning into negative values.
    for (char c : text)
        ::SendMessageTimeoutA(pane(), WM_CHAR, static_cast<unsigned char>(c), 1, SMTO_NORMAL, Patience, &ignored);
}

std::string NamelistProcess::paneText() const
{
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(pane(), WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, Patience, &length);
    // WM_GETTEXT counts the terminating null in the size it is given but not in its result:
    // "Bob\r\n" needs 6 and returns 5. Without an answer, got stays 0 and the text is empty.
    std::string text(length + 1, '\0');
    DWORD_PTR got = 0;
    ::SendMessageTimeoutA(pane(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
        Patience, &got);
    text.resize(got);
    return text;
}

std::vector<NamelistProcess::Box> NamelistProcess::boxes() const
{
    std::vector<Box> found;
    // "#32770" is the system's window class for dialogs, message boxes among them.
    for (HWND window : topLevelWindows(process_.dwProcessId, "#32770", nullptr)) {
        Box box {window, textOf(window), textOf(::GetDlgItem(window, 0xFFFF)), false, {}};
        for (HWND child : children(window)) {
            const LONG style = ::GetWindowLongA(child, GWL_STYLE);
            // A static control's type is a number in the low bits of its style, not a flag, so it
            // is masked out and compared whole.
            if (className(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON)
                box.hasIcon = true;
            if (className(child) == "Button" && (style & WS_VISIBLE))
                box.buttons.push_back(textOf(child));
        }
        found.push_back(box);
    }
    return found;
}

void NamelistProcess::pressOk(const Box& box)
{
    ::PostMessageA(box.window, WM_COMMAND, IDOK, 0);
    // The message is posted, so the box is still there when the call returns. Once it is gone,
    // sync() waits until the program answers again.
    eventually([&] { return !::IsWindow(box.window); });
    sync();
}

int NamelistProcess::close()
{
    ::PostMessageA(main_, WM_CLOSE, 0, 0);
    // The exit code is final once the process has ended. On a timeout ended_ stays false, so
    // release() terminates the process.
    if (::WaitForSingleObject(process_.hProcess, Patience) != WAIT_OBJECT_0)
        return -1;
    ended_ = true;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}
