#include "rich_edit_lines.h"
#include "native.h"
#include "platform/gui/pane_limit.h"
#include "rich_edit_quirks/clear_in_place.h"
#include "rich_edit_quirks/plain_text.h"
#include "wide_text.h"

#include <richedit.h>

#include <string_view>

namespace {

// The rich edit of RICHED32.DLL ends a paragraph with CR LF, two characters.
constexpr std::wstring_view LineBreak = L"\r\n";

bool endsInEmptyLine(HWND pane, LONG length)
{
    if (length == 0)
        return true;
    // Room for the last character however many bytes the code page gives it.
    char last[8] {};
    TEXTRANGEA range {{length - 1, length}, last};
    ::SendMessageA(pane, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    return last[0] == '\n' || last[0] == '\r';
}

bool fits(std::string_view bytes, LONG length, bool breakFirst, int maxLength)
{
    return PaneLimit::BytesFit(length, breakFirst, bytes.size(), AnsiMaxBytesPerCharacter(), maxLength,
        [&] { return static_cast<long long>(ShownText(bytes).size()); });
}

} // namespace

RichEditLines::RichEditLines(TControl& pane)
    : pane_(pane)
{
}

void RichEditLines::Clear()
{
    if (HWND pane = hwndOf(pane_); pane && PaneTextLength(pane) > 0)
        EmptyPaneInPlace(pane);
}

void RichEditLines::Add(const std::string& line)
{
    HWND pane = hwndOf(pane_);
    if (!pane)
        return;
    const LONG length = PaneTextLength(pane);
    const bool breakFirst = !endsInEmptyLine(pane, length);
    // Checked here, before anything is converted or inserted, against the
    // pane's own limit: the control does not refuse text that is inserted
    // rather than typed (Wine's does not even truncate it), and its limit
    // may have been raised behind the program's back.
    if (!fits(line, length, breakFirst, pane_.native().maxLength))
        PaneLimit::RefuseLine();

    std::wstring text;
    if (breakFirst)
        text = LineBreak;
    text += ShownText(line);
    text += LineBreak;
    CHARRANGE end {-1, -1};
    ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    StreamPlainText(pane, text);
}
