#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/back_end.h"
#include "message_loop.h"
#include "native.h"
#include "modal_windows.h"
#include "wide_text.h"

#include <commctrl.h>

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    // The caption is the title, UTF-8; the message, the code page's bytes.
    const std::wstring wideText = WideFromAnsi(text);
    const std::wstring wideCaption = WideFromUtf8(caption);
    ThreadWindows windows;
    ShowModally(windows,
        [&] { ::MessageBoxW(windows.Owner(), wideText.c_str(), wideCaption.c_str(), MB_ICONERROR | MB_OK); });
}

std::string LowerAfterFirst(const std::string& text)
{
    std::wstring wide = WideFromUtf8(text);
    if (wide.empty())
        return text;
    const std::size_t first = IS_HIGH_SURROGATE(wide[0]) && wide.size() > 1 ? 2 : 1;
    if (wide.size() > first)
        ::CharLowerBuffW(wide.data() + first, static_cast<DWORD>(wide.size() - first));
    return Utf8FromWide(wide);
}

std::string FileNameOf(const std::string& path)
{
    // No byte of a UTF-8 character beyond ASCII is a slash or a colon.
    const std::size_t last = path.find_last_of("\\/:");
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ExecutablePath(const std::string& startedAs)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return Utf8FromWide(WideFromAnsi(startedAs));
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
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
