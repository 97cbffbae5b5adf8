#include "platform/gui/rich_edit.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/form.h"
#include "native.h"
#include "rich_edit_lines.h"

#include <richedit.h>

#include <algorithm>

namespace {

constexpr const char* ClassProcedureProperty = "namelist.richedit";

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
// raise its own limit to hold it. Nothing is cut between a CR and its LF,
// nor between the halves of a surrogate pair.
void pasteWithinLimit(HWND pane, int maxLength)
{
    if (::GetWindowLongA(pane, GWL_STYLE) & ES_READONLY)
        return;
    CHARRANGE selection {};
    const LONG room = maxLength - (PaneTextLength(pane) - selectionLength(pane, selection));
    if (room <= 0)
        return;
    std::wstring text = clipboardText(pane, static_cast<std::size_t>(room) + 1);
    if (text.size() > static_cast<std::size_t>(room)) {
        std::size_t take = static_cast<std::size_t>(room);
        if ((text[take - 1] == L'\r' && text[take] == L'\n') || IS_HIGH_SURROGATE(text[take - 1]))
            --take;
        text.resize(take);
    }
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

LRESULT handle(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, TControl::Native& native, WNDPROC control)
{
    if (isPaste(message, wParam)) {
        pasteWithinLimit(pane, native.maxLength);
        ++native.textChanges;
        return 0;
    }
    const bool reads = onlyReads(message);
    if (!reads)
        ++native.textChanges;
    ++nesting;
    const LRESULT result = ::CallWindowProcA(control, pane, message, wParam, lParam);
    --nesting;
    if (!reads) {
        ++native.textChanges;
        if (nesting == 0 && message != WM_DESTROY && ::IsWindow(pane)) {
            ++nesting;
            keepWithinLimit(pane, native.maxLength);
            --nesting;
        }
    }
    return result;
}

LRESULT CALLBACK paneProcedure(HWND pane, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto control = reinterpret_cast<WNDPROC>(::GetPropA(pane, ClassProcedureProperty));
    if (message == WM_NCDESTROY)
        ::RemovePropA(pane, ClassProcedureProperty);
    TControl* attached = controlOf(pane);
    if (!attached || message == WM_NCDESTROY)
        return ::CallWindowProcA(control, pane, message, wParam, lParam);
    // Nothing may unwind into the system's code.
    LRESULT result = 0;
    dispatch([&] { result = handle(pane, message, wParam, lParam, attached->native(), control); });
    return result;
}

// What every pane window gets: word wrap at its right edge (a null target
// device), and our procedure in front of the control's.
void setUp(HWND pane)
{
    ::SendMessageA(pane, EM_SETTARGETDEVICE, 0, 0);
    ::SetPropA(pane, ClassProcedureProperty, reinterpret_cast<HANDLE>(::GetWindowLongPtrA(pane, GWLP_WNDPROC)));
    ::SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(paneProcedure));
}

HWND makePane(const TForm& owner)
{
    // Multi-line, Enter makes a line break, no scroll bars; without
    // ES_AUTOHSCROLL and with a null target device it wraps at its right edge.
    HWND pane = CreateChildWindow("RICHEDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE,
        owner);
    setUp(pane);
    return pane;
}

std::string withNewlines(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        plain += text[i] == '\r' ? '\n' : text[i];
    }
    return plain;
}

} // namespace

void ReplacePaneWindow(TControl& control)
{
    TControl::Native& native = control.native();
    HWND old = native.hwnd;
    HWND parent = old ? ::GetParent(old) : nullptr;
    TControl* form = controlOf(parent);
    ++native.textChanges;
    HWND fresh = nullptr;
    if (form) {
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
    setUp(fresh);
    ::SendMessageA(fresh, EM_EXLIMITTEXT, 0, native.maxLength);
    // In the old one's place in the tab order, and with the focus it had.
    ::SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Detach(old);
    native.hwnd = fresh;
    Attach(fresh, control);
    if (::GetFocus() == old)
        ::SetFocus(fresh);
    if (form->native().lastFocus == old)
        form->native().lastFocus = fresh;
    ::DestroyWindow(old);
}

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(makePane(owner)))
    , lines_(std::make_unique<RichEditLines>(*this))
{
    SetMaxLength(DefaultMaxLength);
}

TRichEdit::~TRichEdit() = default;

TStrings& TRichEdit::Lines()
{
    return *lines_;
}

std::string TRichEdit::Text() const
{
    return withNewlines(WindowText(hwndOf(*this)));
}

void TRichEdit::SetText(const std::string& text)
{
    lines_->Clear();
    if (HWND pane = hwndOf(*this); pane && !text.empty())
        StreamPlainText(pane, ShownText(text));
}

void TRichEdit::SetMaxLength(int characters)
{
    native().maxLength = characters;
    if (HWND pane = hwndOf(*this))
        ::SendMessageA(pane, EM_EXLIMITTEXT, 0, characters);
}

int TRichEdit::MaxLength() const
{
    return native().maxLength;
}

void TRichEdit::SetAccessibleName(const std::string&)
{
    // Not carried out on Win32: a screen reader names an edit control by the
    // label before it, and a label-less one only through oleacc's
    // IAccPropServices, which Wine, where this back end is tested, does not
    // implement. The pane goes unnamed rather than named by untested code.
}
