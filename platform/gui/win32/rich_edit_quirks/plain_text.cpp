/*
 * Carries text into the rich edit as UTF-16 and measures it there in the same units. ShownText
 * makes the wide text from code page bytes; StreamPlainText lends it to the control through a
 * Feed, whose offset moves on with each callback. The stream ends when feed has nothing left to
 * write.
 */
#include "rich_edit_quirks/plain_text.h"
#include "wide_text.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace {

// The text the control reads, in pieces of whole UTF-16 units: it drops the
// odd byte of a piece.
struct Feed {
    std::wstring_view text;
    std::size_t offset = 0;
};

DWORD CALLBACK feed(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
    Feed& from = *reinterpret_cast<Feed*>(cookie);
    // Rounded down to whole units: a buffer of 4095 bytes takes 2047 units, 4094 bytes. At the end
    // of the text this is 0, which stops the control asking.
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
        // With no NUL left, npos takes all the rest. "a", NUL, "b" gives three characters; a NUL
        // at the end leaves an empty last run, which adds nothing.
        shown += WideFromAnsi(bytes.substr(0, nul));
        if (nul == std::string_view::npos)
            return shown;
        shown += AnsiDefaultCharacter();
        bytes.remove_prefix(nul + 1);
    }
}

void StreamPlainText(HWND pane, std::wstring_view text)
{
    // May live on the stack, as SendMessage returns only after the last callback.
    Feed from {text};
    EDITSTREAM stream {reinterpret_cast<DWORD_PTR>(&from), 0, feed};
    ::SendMessageA(pane, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
}

LONG PaneTextLength(HWND pane)
{
    GETTEXTLENGTHEX how {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(::SendMessageA(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}
