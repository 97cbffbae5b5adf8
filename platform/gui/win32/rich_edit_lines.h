#pragma once

// Private to platform/gui's Win32 back end: the pane's text seen as a list
// of lines, and what the pane and its lines ask of each other.

#include "platform/strings.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TControl;

// Bytes of the ANSI code page as the pane shows them, in UTF-16: each run
// between NUL bytes converted on its own, and each NUL as the code page's
// replacement character, so that nothing of the name is lost or merged.
std::wstring ShownText(std::string_view bytes);

// Puts text in place of the pane's selection as plain UTF-16 text: text that
// looks like the control's own markup ("{\rtf1 x}"), or that begins with the
// bytes of a UTF-8 byte order mark, stays as it is.
void StreamPlainText(HWND pane, std::wstring_view text);

// The pane's length as the control counts it against its limit: in UTF-16
// units, a line break as two.
LONG PaneTextLength(HWND pane);

// Empties the pane by giving it a fresh window in place of the old one, with
// everything the old one had but its text (rich_edit.cpp): the control
// takes time growing with the square of the line count to delete lines.
void ReplacePaneWindow(TControl& pane);

// One paragraph of the rich edit is one line. A line added through Add ends
// with a line break, so the caret and the user's typing go below it; the
// empty paragraph after the last break is therefore not a line of its own.
class RichEditLines : public TStrings {
public:
    explicit RichEditLines(TControl& pane);

    void Clear() override;
    void Add(const std::string& line) override;
    int Count() const override;
    std::string Get(int index) const override;

private:
    // The pane's lines as last read, and the count of changes to its text
    // they were read at (TControl::Native::textChanges): reading every line
    // in turn reads the text once, not once a line.
    struct Snapshot {
        unsigned long textChanges = 0;
        std::vector<std::string> lines;
    };
    const std::vector<std::string>& lines() const;

    TControl& pane_;
    mutable std::optional<Snapshot> snapshot_;
};
