#include "rich_edit_lines.h"
#include "native.h"
#include "rich_edit_quirks/clear_in_place.h"
#include "rich_edit_quirks/plain_text.h"
#include "wide_text.h"

#include <richedit.h>

#include <string_view>

namespace {

// The rich edit of RICHED32.DLL ends a paragraph with CR LF, two characters.
constexpr std::wstring_view LineBreak = L"\r\n";

} // namespace

RichEditLines::RichEditLines(TControl& pane)
    : pane_(pane)
{
}

long long RichEditLines::Length() const
{
    HWND pane = hwndOf(pane_);
    return pane ? PaneTextLength(pane) : 0;
}

long long RichEditLines::MaxLength() const
{
    // The program's own limit, checked here before anything is converted
    // or inserted: the control does not refuse text that is inserted rather
    // than typed (Wine's does not even truncate it), and its limit may have
    // been raised behind the program's back.
    return pane_.native().maxLength;
}

bool RichEditLines::EndsInEmptyLine() const
{
    HWND pane = hwndOf(pane_);
    const LONG length = pane ? PaneTextLength(pane) : 0;
    if (length == 0)
        return true;
    // Room for the last character however many bytes the code page gives it.
    char last[8] {};
    TEXTRANGEA range {{length - 1, length}, last};
    ::SendMessageA(pane, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    return last[0] == '\n' || last[0] == '\r';
}

int RichEditLines::MaxBytesPerCharacter() const
{
    return AnsiMaxBytesPerCharacter();
}

long long RichEditLines::Converted(const std::string& line)
{
    return static_cast<long long>(ShownText(line).size());
}

void RichEditLines::Append(const std::string& line, bool breakFirst)
{
    HWND pane = hwndOf(pane_);
    if (!pane)
        return;
    std::wstring text;
    if (breakFirst)
        text = LineBreak;
    text += ShownText(line);
    text += LineBreak;
    CHARRANGE end {-1, -1};
    ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    StreamPlainText(pane, text);
}

void RichEditLines::Empty()
{
    if (HWND pane = hwndOf(pane_); pane && PaneTextLength(pane) > 0)
        EmptyPaneInPlace(pane);
}

void RichEditLines::ForgetEdits() noexcept
{
    if (HWND pane = hwndOf(pane_))
        ::SendMessageA(pane, EM_EMPTYUNDOBUFFER, 0, 0);
}
