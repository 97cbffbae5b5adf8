#include "rich_edit_quirks/plain_text.h"

#include <richedit.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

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

int MaxBytesPerCharacter()
{
    return static_cast<int>(codePage().MaxCharSize);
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
