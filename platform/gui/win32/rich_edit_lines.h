#pragma once

// Private to platform/gui's Win32 back end: the pane's text seen as a list
// of lines.

#include "platform/strings.h"

#include <string>

class TControl;

// One paragraph of the rich edit is one line. A line added through Add ends
// with a line break, so the caret and the user's typing go below it; the
// empty paragraph after the last break is therefore not a line of its own.
class RichEditLines : public TStrings {
public:
    explicit RichEditLines(TControl& pane);

    void Clear() override;
    void Add(const std::string& line) override;

private:
    TControl& pane_;
};
