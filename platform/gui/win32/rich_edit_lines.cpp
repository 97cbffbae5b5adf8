#include "rich_edit_lines.h"
#include "native.h"
#include "platform/out_of_resources.h"

#include <richedit.h>

#include <climits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// The rich edit of RICHED32.DLL ends a paragraph with CR LF, two characters.
constexpr std::string_view LineBreak = "\r\n";

// Characters as the control counts them against its limit.
LONG textLength(HWND pane)
{
    GETTEXTLENGTHEX how {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(::SendMessageA(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}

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

const CPINFO& codePage()
{
    static const CPINFO info = [] {
        CPINFO read {};
        if (!::GetCPInfo(CP_ACP, &read)) {
            read.MaxCharSize = 2;
            read.DefaultChar[0] = '?';
        }
        return read;
    }();
    return info;
}

// Whether bytes of the ANSI code page fit into room characters. Most names
// are settled by their byte count alone: no character takes more than
// MaxCharSize bytes, nor less than one.
bool fits(std::string_view bytes, LONG room)
{
    if (room < 0)
        return false;
    const auto maxCharSize = static_cast<std::size_t>(codePage().MaxCharSize);
    if (bytes.size() <= static_cast<std::size_t>(room))
        return true;
    if (maxCharSize <= 1 || bytes.size() / maxCharSize > static_cast<std::size_t>(room) || bytes.size() > INT_MAX)
        return false;
    const int characters
        = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    return characters <= room;
}

// The bytes the control reads, in pieces, as plain text. A NUL would end the
// text for everything that reads the pane as a C string, and cut the name
// short there: it shows as the code page's replacement character instead.
struct Feed {
    std::vector<std::string_view> pieces;
    std::size_t piece = 0;
    std::size_t offset = 0;
};

DWORD CALLBACK feed(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
    Feed& from = *reinterpret_cast<Feed*>(cookie);
    const char shownForNul = static_cast<char>(codePage().DefaultChar[0]);
    LONG filled = 0;
    while (filled < size && from.piece < from.pieces.size()) {
        const std::string_view piece = from.pieces[from.piece];
        while (filled < size && from.offset < piece.size()) {
            const char c = piece[from.offset++];
            buffer[filled++] = static_cast<BYTE>(c == '\0' ? shownForNul : c);
        }
        if (from.offset == piece.size()) {
            ++from.piece;
            from.offset = 0;
        }
    }
    *written = filled;
    return 0;
}

std::vector<std::string> paragraphs(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

void StreamPlainText(HWND pane, std::vector<std::string_view> pieces)
{
    Feed from {std::move(pieces)};
    EDITSTREAM stream {reinterpret_cast<DWORD_PTR>(&from), 0, feed};
    ::SendMessageA(pane, EM_STREAMIN, SF_TEXT | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
}

RichEditLines::RichEditLines(const TControl& pane)
    : pane_(pane)
{
}

void RichEditLines::Clear()
{
    if (HWND pane = hwndOf(pane_))
        ::SetWindowTextA(pane, "");
}

void RichEditLines::Add(const std::string& line)
{
    HWND pane = hwndOf(pane_);
    if (!pane)
        return;
    const LONG length = textLength(pane);
    const bool breakFirst = !endsInEmptyLine(pane, length);
    const LONG breaks = static_cast<LONG>(LineBreak.size()) * (breakFirst ? 2 : 1);
    // Checked here, before anything is inserted: the control itself does not
    // refuse text that is inserted rather than typed (Wine's does not even
    // truncate it).
    const LONG limit = static_cast<LONG>(::SendMessageA(pane, EM_GETLIMITTEXT, 0, 0));
    if (!fits(line, limit - length - breaks))
        throw EOutOfResources("RichEdit line insertion error");

    CHARRANGE end {-1, -1};
    ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    if (breakFirst)
        StreamPlainText(pane, {LineBreak, line, LineBreak});
    else
        StreamPlainText(pane, {line, LineBreak});
}

int RichEditLines::Count() const
{
    return static_cast<int>(paragraphs(WindowText(hwndOf(pane_))).size());
}

std::string RichEditLines::Get(int index) const
{
    std::vector<std::string> lines = paragraphs(WindowText(hwndOf(pane_)));
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw std::out_of_range("TRichEdit lines: index out of range");
    return std::move(lines[static_cast<std::size_t>(index)]);
}
