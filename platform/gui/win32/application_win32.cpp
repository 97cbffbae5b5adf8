#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/toolkit.h"
#include "message_loop.h"
#include "native.h"
#include "thread_windows.h"

#include <commctrl.h>

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    ThreadWindows windows;
    ShowModally(windows, [&] { ::MessageBoxA(windows.Owner(), text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK); });
}

std::string LowerAfterFirst(const std::string& text)
{
    std::string lowered = text;
    if (lowered.empty())
        return lowered;
    // The first character may take two bytes in the ANSI code page.
    char* rest = ::CharNextA(lowered.data());
    const auto count = static_cast<DWORD>(lowered.size() - static_cast<std::size_t>(rest - lowered.data()));
    if (count > 0)
        ::CharLowerBuffA(rest, count);
    return lowered;
}

std::string FileNameOf(const std::string& path)
{
    // By characters: in a double-byte code page the second byte of one may
    // have the value of a backslash.
    const char* name = path.c_str();
    for (const char* at = name; *at; at = ::CharNextA(at))
        if (*at == '\\' || *at == '/' || *at == ':')
            name = at + 1;
    return name;
}

std::string ExecutablePath(const std::string& startedAs)
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return startedAs;
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

struct TApplication::Toolkit {
    HMODULE richEdit = nullptr;
};

void TApplication::ToolkitDeleter::operator()(Toolkit* toolkit) const noexcept
{
    // The pane's class lives in RICHED32.DLL: it stays loaded until every
    // window has gone, which the application sees to before it lets go.
    if (toolkit->richEdit)
        ::FreeLibrary(toolkit->richEdit);
    delete toolkit;
}

void TApplication::Initialize()
{
    if (toolkit_)
        return;
    toolkit_.reset(new Toolkit);
    // The common controls the manifest asks for (version 6, themed) take
    // over the standard classes, our buttons among them.
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    toolkit_->richEdit = ::LoadLibraryA("RICHED32.DLL");
    if (!toolkit_->richEdit)
        CannotStart("cannot load RICHED32.DLL, error " + std::to_string(::GetLastError()));
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        if (HWND window = hwndOf(*main))
            RunMessageLoop(window);
    return 0;
}

void TApplication::ProcessMessages()
{
    ProcessPendingMessages();
}
