#pragma once

// Private to platform/gui's Win32 back end: the pane's text seen as a list
// of lines.

#include "platform/strings.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class TControl;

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
