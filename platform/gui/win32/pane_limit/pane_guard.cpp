#include "pane_limit/pane_guard.h"
#include "control.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/pane_limit.h"
#include "rich_edit_quirks/plain_text.h"
#include "wide_text.h"

#include <richedit.h>

#include <algorithm>
#include <string>
#include <string_view>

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

// Text put in place of the whole pane (a new text) or of its selection.
enum class Replacing { Whole, Selection };

long long roomFor(HWND pane, Replacing replacing, int maxLength)
{
    if (replacing == Replacing::Whole)
        return maxLength;
    CHARRANGE selection {};
    return PaneLimit::Room(PaneTextLength(pane), selectionLength(pane, selection), maxLength);
}

// The message with its text cut to room, as text of the window's own kind
// (UTF-16, or the code page's bytes); the message as it came where the
// text fits.
LRESULT sendCut(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, bool wide, long long room)
{
    if (!lParam)
        return callControl(pane, message, wParam, lParam);
    if (wide) {
        const std::wstring_view text(reinterpret_cast<const wchar_t*>(lParam));
        const std::size_t fitting = PaneLimit::FittingUnits(text, room);
        if (fitting == text.size())
            return callControl(pane, message, wParam, lParam);
        const std::wstring cut(text.substr(0, fitting));
        return callControl(pane, message, wParam, reinterpret_cast<LPARAM>(cut.c_str()));
    }
    const std::string_view bytes(reinterpret_cast<const char*>(lParam));
    // No byte makes more than one character, and a line break counts two.
    if (2 * static_cast<long long>(bytes.size()) <= room)
        return callControl(pane, message, wParam, lParam);
    const std::wstring text = WideFromAnsi(bytes);
    const std::size_t fitting = PaneLimit::FittingUnits(text, room);
    if (fitting == text.size())
        return callControl(pane, message, wParam, lParam);
    const std::string cut = AnsiFromWide(std::wstring_view(text).substr(0, fitting));
    return callControl(pane, message, wParam, reinterpret_cast<LPARAM>(cut.c_str()));
}

// Text that sets the pane or replaces its selection (another program's
// WM_SETTEXT, say) is cut to the room it has before the control sees it:
// Wine's rich edit, given a text of a million characters, grew without end
// until the system killed the program, where a cut afterwards came too
// late. Answers false for any other message.
bool setWithinLimit(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, int maxLength, LRESULT& result)
{
    const bool wide = ::IsWindowUnicode(pane);
    switch (message) {
    case WM_SETTEXT:
        result = sendCut(pane, message, wParam, lParam, wide, roomFor(pane, Replacing::Whole, maxLength));
        return true;
    case EM_REPLACESEL:
        result = sendCut(pane, message, wParam, lParam, wide, roomFor(pane, Replacing::Selection, maxLength));
        return true;
    case EM_SETTEXTEX: {
        const auto* how = reinterpret_cast<const SETTEXTEX*>(wParam);
        if (!how || (how->codepage != 1200 && how->codepage != CP_ACP))
            return false;
        const Replacing replacing = how->flags & ST_SELECTION ? Replacing::Selection : Replacing::Whole;
        result = sendCut(pane, message, wParam, lParam, how->codepage == 1200, roomFor(pane, replacing, maxLength));
        return true;
    }
    default:
        return false;
    }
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
    // The control keeps the edit and the cut as two steps of its undo: an
    // undo would take back the cut alone, and the text that came in would
    // come back past the limit (and be cut again, elsewhere).
    ::SendMessageA(pane, EM_EMPTYUNDOBUFFER, 0, 0);
}

// Messages to the pane come here before the control has them, while the
// pane's control is attached; when one of ours sends another, only the
// outermost checks the limit afterwards.
int nesting = 0;

LRESULT handle(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, TControl::Native& native)
{
    if (isPaste(message, wParam)) {
        pasteWithinLimit(pane, native.maxLength);
        return 0;
    }
    const bool reads = onlyReads(message);
    ++nesting;
    LRESULT result = 0;
    if (!setWithinLimit(pane, message, wParam, lParam, native.maxLength, result))
        result = callControl(pane, message, wParam, lParam);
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
