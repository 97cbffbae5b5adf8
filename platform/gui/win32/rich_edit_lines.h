#pragma once

// Private to platform/gui's Win32 back end: the pane's text seen as a list
// of lines.

#include "platform/strings.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class TControl;

// Puts the pieces in place of the pane's selection as plain text: text that
// looks like the control's own markup ("{\rtf1 x}") stays as it is.
void StreamPlainText(HWND pane, std::vector<std::string_view> pieces);

// One paragraph of the rich edit is one line. A line added through Add ends
// with a line break, so the caret and the user's typing go below it; the
// empty paragraph after the last break is therefore not a line of its own.
class RichEditLines : public TStrings {
public:
    explicit RichEditLines(const TControl& pane);

    void Clear() override;
    void Add(const std::string& line) override;
    int Count() const override;
    std::string Get(int index) const override;

private:
    const TControl& pane_;
};
