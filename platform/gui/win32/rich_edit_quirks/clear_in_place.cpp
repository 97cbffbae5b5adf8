#include "rich_edit_quirks/clear_in_place.h"
#include "platform/gui/pane_limit.h"
#include "rich_edit_quirks/plain_text.h"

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
    std::wstring text(static_cast<std::size_t>(PaneTextLength(pane)) + 1, L'\0');
    GETTEXTEX get {static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    text.resize(static_cast<std::size_t>(
        ::SendMessageA(pane, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(text.data()))));
    std::vector<LONG> starts;
    for (const std::size_t start : PaneLimit::LineStarts(text))
        starts.push_back(static_cast<LONG>(start));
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
