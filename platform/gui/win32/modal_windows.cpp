/*
 * Disables the thread's visible windows and later enables the same ones, then puts the focus back.
 * RememberFocus must run before DisableAll, which needs the owner to leave it out when the box
 * disables it. The windows collected stay listed until EnableAgain clears them.
 */
#include "modal_windows.h"
#include "focus_keeping/focus_keeping.h"
#include "native.h"
#include "platform/gui/form.h"

namespace {

BOOL CALLBACK collectEnabled(HWND window, LPARAM into) noexcept
{
    // A window already disabled is not collected, so EnableAgain leaves it as it was: of two
    // nested waits, the inner one does not free what the outer one holds.
    if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
        try {
            reinterpret_cast<std::vector<HWND>*>(into)->push_back(window);
        } catch (...) {
            return FALSE; // out of memory: the box still disables its owner
        }
    }
    return TRUE;
}

} // namespace

void Win32ModalWindows::RememberFocus()
{
    HWND active = ::GetActiveWindow();
    const TForm* owner = BoxOwner([active](const TForm& form) { return hwndOf(form) == active; });
    owner_ = owner ? hwndOf(*owner) : nullptr;
    focus_ = ::GetFocus();
}

void Win32ModalWindows::DisableAll()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&disabled_));
    if (!ownerDisabledHere_)
        std::erase(disabled_, owner_);
    for (HWND window : disabled_)
        ::EnableWindow(window, FALSE);
}

void Win32ModalWindows::EnableAgain() noexcept
{
    for (HWND window : disabled_)
        if (::IsWindow(window))
            ::EnableWindow(window, TRUE);
    disabled_.clear();
}

bool Win32ModalWindows::UserIsHere() const noexcept
{
    HWND front = ::GetForegroundWindow();
    return front && ::GetWindowThreadProcessId(front, nullptr) == ::GetCurrentThreadId();
}

void Win32ModalWindows::RestoreFocus(bool toFront) noexcept
{
    if (focus_ && ::IsWindow(focus_) && !toFront) {
        // Activated later, the form gives the focus back to it.
        KeepFocusOn(::GetAncestor(focus_, GA_ROOT), focus_);
        return;
    }
    // Activating the owner can itself move the focus, so the remembered control is given it
    // afterwards.
    if (owner_ && ::IsWindow(owner_) && toFront)
        ::SetActiveWindow(owner_);
    if (focus_ && ::IsWindow(focus_))
        GiveFocusBack(::GetAncestor(focus_, GA_ROOT), focus_);
}
