#include "pane_limit/pane_guard.h"
#include "control.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/pane_limit.h"
#include "rich_edit_quirks/plain_text.h"

#include <richedit.h>

#include <algorithm>
#include <string>

namespace {

// Messages that read the pane and change nothing in its text; any other may.
bool onlyReads(UINT message)
{
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETFONT:
    case WM_GETDLGCODE:
    case WM_GETOBJECT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case EM_GETTEXTLENGTHEX:
    case EM_GETTEXTRANGE:
    case EM_GETLIMITTEXT:
    case EM_GETSEL:
    case EM_EXGETSEL:
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_EXLINEFROMCHAR:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS:
    case EM_GETMODIFY:
    case EM_GETEVENTMASK:
    case EM_CANPASTE:
    case EM_CANUNDO:
        return true;
    default:
        return false;
    }
}

// The ways a user pastes. Under Wine the control pastes a Ctrl+V itself,
// in its WM_KEYDOWN, never through WM_PASTE; Shift+Insert is Windows'.
// Ctrl+Alt is AltGr, which types characters on some keyboards.
bool isPaste(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_PASTE:
    case EM_PASTESPECIAL:
        return true;
    case WM_KEYDOWN: {
        const bool control = ::GetKeyState(VK_CONTROL) < 0;
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        const bool alt = ::GetKeyState(VK_MENU) < 0;
        return !alt && ((wParam == 'V' && control) || (wParam == VK_INSERT && shift && !control));
    }
    default:
        return false;
    }
}

LONG selectionLength(HWND pane, CHARRANGE& selection)
{
    ::SendMessageA(pane, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    return std::max<LONG>(0, selection.cpMax - selection.cpMin);
}

// At most units of the clipboard's plain text, up to its first NUL.
std::wstring clipboardText(HWND pane, std::size_t units)
{
    std::wstring text;
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !::OpenClipboard(pane))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            const std::size_t held = ::GlobalSize(data) / sizeof(wchar_t);
            text.assign(chars, std::find(chars, chars + std::min(held, units), L'\0'));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// A paste, as plain text, of as much of the clipboard as the pane has room
// for, as typing it would: under Wine the control would take it all and
// raise its own limit to hold it.
void pasteWithinLimit(HWND pane, int maxLength)
{
    if (::GetWindowLongA(pane, GWL_STYLE) & ES_READONLY)
        return;
    CHARRANGE selection {};
    const long long room = PaneLimit::Room(PaneTextLength(pane), selectionLength(pane, selection), maxLength);
    if (room <= 0)
        return;
    // Room for a CR LF at the cut: the clipboard's text is read no further.
    std::wstring text = clipboardText(pane, static_cast<std::size_t>(room) + 1);
    text.resize(PaneLimit::FittingUnits(text, room));
    if (!text.empty())
        StreamPlainText(pane, text);
}

// Holds the pane to its limit whatever came in: the control's own limit,
// which typing obeys, is set back when something raised it; text past the
// limit (inserted by another program, say) goes, from before the caret,
// where it came in, or else from the end.
void keepWithinLimit(HWND pane, int maxLength)
{
    if (::SendMessageA(pane, EM_GETLIMITTEXT, 0, 0) != maxLength)
        ::SendMessageA(pane, EM_EXLIMITTEXT, 0, maxLength);
    const LONG length = PaneTextLength(pane);
    const LONG excess = length - maxLength;
    if (excess <= 0)
        return;
    CHARRANGE selection {};
    selectionLength(pane, selection);
    const LONG end = selection.cpMax >= excess ? selection.cpMax : length;
    CHARRANGE cut {end - excess, end};
    ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cut));
    StreamPlainText(pane, L"");
}

// Messages to the pane come here before the control has them, while the
// pane's control is attached; when one of ours sends another, only the
// outermost checks the limit afterwards.
int nesting = 0;

// The rich edit's own procedure, the class's: the guard is the only one put
// in front of it, as the pane is made. Called in the character set the pane
// has, so that no text is converted between the guard and the control.
LRESULT callControl(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (::IsWindowUnicode(pane))
        return ::CallWindowProcW(reinterpret_cast<WNDPROC>(::GetClassLongPtrW(pane, GCLP_WNDPROC)), pane, message,
            wParam, lParam);
    return ::CallWindowProcA(reinterpret_cast<WNDPROC>(::GetClassLongPtrA(pane, GCLP_WNDPROC)), pane, message, wParam,
        lParam);
}

LRESULT handle(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, TControl::Native& native)
{
    if (isPaste(message, wParam)) {
        pasteWithinLimit(pane, native.maxLength);
        return 0;
    }
    const bool reads = onlyReads(message);
    ++nesting;
    const LRESULT result = callControl(pane, message, wParam, lParam);
    --nesting;
    if (!reads && nesting == 0 && message != WM_DESTROY && ::IsWindow(pane)) {
        ++nesting;
        keepWithinLimit(pane, native.maxLength);
        --nesting;
    }
    return result;
}

LRESULT CALLBACK guard(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Once the control lets go of its window (it is going), the window is
    // the control's alone.
    TControl* control = controlOf(pane);
    if (!control || message == WM_NCDESTROY)
        return callControl(pane, message, wParam, lParam);
    // Nothing may unwind into the system's code.
    LRESULT result = 0;
    dispatch([&] { result = handle(pane, message, wParam, lParam, control->native()); });
    return result;
}

} // namespace

void GuardPane(HWND pane)
{
    ::SendMessageA(pane, EM_SETTARGETDEVICE, 0, 0);
    // Put in front of the control as its window procedure, and not with
    // SetWindowSubclass: under Wine that looks its chain up as a window
    // property, a round trip to the server, twice for every message the
    // pane has, which slowed the start (bench/win32/start_bench). Put in in
    // the pane's own character set, as SetWindowSubclass does, so that the
    // pane keeps it.
    if (::IsWindowUnicode(pane))
        ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(guard));
    else
        ::SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(guard));
}
