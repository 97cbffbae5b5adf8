// The keys that walk a form as a dialog, handled here rather than by the
// system's IsDialogMessage, which breaks two of the window's promises on a
// form that is not a dialog (tests/e2e/win32/namelist_e2e_test.cpp,
// KeyboardWalksTheTabOrderAndPressesButtons, run with IsDialogMessage in
// the message loop under Wine): Enter on a focused button sends the form
// IDOK from no control, so no button is pressed; and Tab in the pane goes
// to the rich edit, which asks for every key, so the focus never leaves it.
// Escape and Enter elsewhere stay with the control, where IsDialogMessage
// would turn them into commands a form does not have.

#include "dialog_keys/dialog_keys.h"
#include "form_class.h"

namespace {

bool isPushButton(HWND window)
{
    return (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

} // namespace

bool HandleDialogKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    HWND form = ::GetAncestor(message.hwnd, GA_ROOT);
    if (!IsFormWindow(form) || !::IsWindowEnabled(form))
        return false;
    switch (message.wParam) {
    case VK_TAB: {
        if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
            return false;
        HWND from = message.hwnd == form ? nullptr : message.hwnd;
        if (HWND next = ::GetNextDlgTabItem(form, from, ::GetKeyState(VK_SHIFT) < 0))
            ::SetFocus(next);
        return true;
    }
    case VK_RETURN:
        if (message.hwnd == form || !isPushButton(message.hwnd))
            return false;
        ::SendMessageA(message.hwnd, BM_CLICK, 0, 0);
        return true;
    default:
        return false;
    }
}

