#include "modal_windows.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "native.h"

namespace {

BOOL CALLBACK collectEnabled(HWND window, LPARAM into) noexcept
{
    if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
        try {
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
        } catch (...) {
            return FALSE; // out of memory: the box still disables its owner
        }
    }
    return TRUE;
}

HWND boxOwner()
{
    if (HWND active = ::GetActiveWindow())
        return active;
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main ? hwndOf(*main) : nullptr;
}

} // namespace

void ThreadWindows::RememberFocus()
{
    owner_ = boxOwner();
    focus_ = ::GetFocus();
}

void ThreadWindows::DisableAll()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&disabled_));
    if (!ownerDisabledHere_)
        std::erase(disabled_, owner_);
    for (HWND window : disabled_)
        ::EnableWindow(window, FALSE);
}

void ThreadWindows::EnableAgain() noexcept
{
    for (HWND window : disabled_)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    disabled_.clear();
}

void ThreadWindows::RestoreFocus() noexcept
{
    if (owner_ && ::IsWindow(owner_))
        ::SetActiveWindow(owner_);
    if (focus_ && ::IsWindow(focus_))
        ::SetFocus(focus_);
}
