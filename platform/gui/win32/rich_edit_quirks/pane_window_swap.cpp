/*
 * Empties the pane by building a second window beside the old one, moving the control, guard and
 * focus to it, and destroying the old one last. Until then the old window still supplies bounds,
 * styles and tab position, and remains to be cleared if creation fails.
 */
#include "rich_edit_quirks/pane_window_swap.h"
#include "rich_edit_quirks/pane_guard.h"

#include <richedit.h>

void ReplacePaneWindow(TControl& control)
{
    TControl::Native& native = control.native();
    HWND old = native.hwnd;
    HWND parent = old ? ::GetParent(old) : nullptr;
    TControl* form = controlOf(parent);
    ++native.textChanges;
    HWND fresh = nullptr;
    if (form) {
        // Screen coordinates, turned into the parent's client coordinates that a child window is
        // created with.
        RECT bounds {};
        ::GetWindowRect(old, &bounds);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
        fresh = ::CreateWindowExA(::GetWindowLongA(old, GWL_EXSTYLE), "RICHEDIT", "",
            static_cast<DWORD>(::GetWindowLongA(old, GWL_STYLE)), bounds.left, bounds.top, bounds.right - bounds.left,
            bounds.bottom - bounds.top, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    }
    if (!fresh) {
        // No window to be had: the slow way, in the window there is.
        ::SetWindowTextA(old, "");
        return;
    }
    if (HFONT font = form->native().font)
        ::SendMessageA(fresh, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    GuardPane(fresh, native);
    ::SendMessageA(fresh, EM_EXLIMITTEXT, 0, native.maxLength);
    // In the old one's place in the tab order, and with the focus it had.
    ::SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Untied before it is destroyed, so that the old window's guard passes its last messages
    // straight on.
    Detach(old);
    native.hwnd = fresh;
    Attach(fresh, control);
    if (::GetFocus() == old)
        ::SetFocus(fresh);
    // Otherwise the form would keep the handle of a destroyed window.
    if (form->native().lastFocus == old)
        form->native().lastFocus = fresh;
    ::DestroyWindow(old);
}
