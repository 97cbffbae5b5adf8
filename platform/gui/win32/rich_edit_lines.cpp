#include "rich_edit_lines.h"
#include "native.h"
#include "platform/gui/pane_limit.h"

#include <richedit.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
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

// What a NUL byte shows as: the code page's replacement character (its
// DefaultChar, "?" in 1252 and 932), as the code page converts it.
wchar_t shownForNul()
{
    static const wchar_t shown = [] {
        const CPINFO& info = codePage();
        const char bytes[2] = {static_cast<char>(info.DefaultChar[0]), static_cast<char>(info.DefaultChar[1])};
        wchar_t wide[2] {};
        const int length = bytes[1] ? 2 : 1;
        return ::MultiByteToWideChar(CP_ACP, 0, bytes, length, wide, 2) == 1 && wide[0] ? wide[0] : L'?';
    }();
    return shown;
}

// Appends the conversion of bytes that hold no NUL.
void appendConverted(std::wstring& to, std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > INT_MAX)
        throw std::bad_alloc();
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    const std::size_t at = to.size();
    to.resize(at + static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, to.data() + at, length);
}

// Whether bytes of the ANSI code page fit into room characters. Most names
// are settled by their byte count alone: no byte gives more than one UTF-16
// unit, and no MaxCharSize bytes give less than one.
bool fits(std::string_view bytes, LONG room)
{
    if (room < 0)
        return false;
    const auto maxCharSize = static_cast<std::size_t>(codePage().MaxCharSize);
    if (bytes.size() <= static_cast<std::size_t>(room))
        return true;
    if (maxCharSize <= 1 || bytes.size() / maxCharSize > static_cast<std::size_t>(room))
        return false;
    // At most MaxCharSize times room bytes: converting them costs little.
    return ShownText(bytes).size() <= static_cast<std::size_t>(room);
}

// The text the control reads, in pieces of whole UTF-16 units: it drops the
// odd byte of a piece.
struct Feed {
    std::wstring_view text;
    std::size_t offset = 0;
};

DWORD CALLBACK feed(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
    Feed& from = *reinterpret_cast<Feed*>(cookie);
    const std::size_t units
        = std::min(static_cast<std::size_t>(size) / sizeof(wchar_t), from.text.size() - from.offset);
    std::memcpy(buffer, from.text.data() + from.offset, units * sizeof(wchar_t));
    from.offset += units;
    *written = static_cast<LONG>(units * sizeof(wchar_t));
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

std::wstring ShownText(std::string_view bytes)
{
    std::wstring shown;
    for (;;) {
        const std::size_t nul = bytes.find('\0');
        appendConverted(shown, bytes.substr(0, nul));
        if (nul == std::string_view::npos)
            return shown;
        shown += shownForNul();
        bytes.remove_prefix(nul + 1);
    }
}

void StreamPlainText(HWND pane, std::wstring_view text)
{
    Feed from {text};
    EDITSTREAM stream {reinterpret_cast<DWORD_PTR>(&from), 0, feed};
    ::SendMessageA(pane, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
}

LONG PaneTextLength(HWND pane)
{
    GETTEXTLENGTHEX how {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(::SendMessageA(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}

RichEditLines::RichEditLines(TControl& pane)
    : pane_(pane)
{
}

void RichEditLines::Clear()
{
    if (HWND pane = hwndOf(pane_); pane && PaneTextLength(pane) > 0)
        ReplacePaneWindow(pane_);
}

void RichEditLines::Add(const std::string& line)
{
    HWND pane = hwndOf(pane_);
    if (!pane)
        return;
    const LONG length = PaneTextLength(pane);
    const bool breakFirst = !endsInEmptyLine(pane, length);
    const LONG breaks = static_cast<LONG>(LineBreak.size()) * (breakFirst ? 2 : 1);
    // Checked here, before anything is converted or inserted, against the
    // pane's own limit: the control does not refuse text that is inserted
    // rather than typed (Wine's does not even truncate it), and its limit
    // may have been raised behind the program's back.
    if (!fits(line, pane_.native().maxLength - length - breaks))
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

const std::vector<std::string>& RichEditLines::lines() const
{
    const unsigned long changes = pane_.native().textChanges;
    if (!snapshot_ || snapshot_->textChanges != changes)
        snapshot_ = Snapshot {changes, paragraphs(WindowText(hwndOf(pane_)))};
    return snapshot_->lines;
}

int RichEditLines::Count() const
{
    return static_cast<int>(lines().size());
}

std::string RichEditLines::Get(int index) const
{
    const std::vector<std::string>& all = lines();
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw std::out_of_range("TRichEdit lines: index out of range");
    return all[static_cast<std::size_t>(index)];
}
