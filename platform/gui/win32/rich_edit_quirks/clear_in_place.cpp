#include "rich_edit_quirks/clear_in_place.h"

#include <richedit.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Paragraphs deleted a message.
constexpr std::size_t Block = 256;

// Wider than a name's line: the widest line while the others go.
constexpr const char* WideLine = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\r\n";

// The control's own undo limit, which it has no message to tell.
constexpr WPARAM DefaultUndoLimit = 100;

// Where each paragraph begins, in the control's characters.
std::vector<LONG> paragraphStarts(HWND pane)
{
    GETTEXTLENGTHEX how {GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto length = static_cast<std::size_t>(
        ::SendMessageA(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
    std::wstring text(length + 1, L'\0');
    GETTEXTEX get {static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    text.resize(static_cast<std::size_t>(
        ::SendMessageA(pane, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()))));
    std::vector<LONG> starts {0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        starts.push_back(static_cast<LONG>(i + 1));
    }
    return starts;
}

void deleteRange(HWND pane, LONG from, LONG to)
{
    CHARRANGE range {from, to};
    ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    ::SendMessageA(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

} // namespace

void EmptyPaneInPlace(HWND pane)
{
    const std::vector<LONG> starts = paragraphStarts(pane);
    // No undo kept while it deletes, nor any from before.
    ::SendMessageA(pane, EM_EMPTYUNDOBUFFER, 0, 0);
    ::SendMessageA(pane, EM_SETUNDOLIMIT, 0, 0);
    if (starts.size() > 2 * Block) {
        // The first block makes room, within the limit, for the wide line.
        deleteRange(pane, 0, starts[Block]);
        CHARRANGE first {0, 0};
        ::SendMessageA(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&first));
        ::SendMessageA(pane, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WideLine));
        const auto after = static_cast<LONG>(std::strlen(WideLine));
        for (std::size_t from = Block; from + Block < starts.size(); from += Block)
            deleteRange(pane, after, after + starts[from + Block] - starts[from]);
    }
    // The last lines and the wide one, and whatever the count missed.
    ::SendMessageA(pane, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ::SendMessageA(pane, EM_SETUNDOLIMIT, DefaultUndoLimit, 0);
}
