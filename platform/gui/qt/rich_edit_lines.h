#pragma once

// Private to platform/gui: the pane's text seen as a list of lines.

#include "platform/strings.h"

#include "pane_limit/pane_edit.h"

#include <QPointer>

#include <string>

// One paragraph of the document is one line. A line added through Add ends
// with a paragraph break, so the caret and the user's typing go below it; an
// empty last paragraph is therefore not a line of its own.
class RichEditLines : public TStrings {
public:
    explicit RichEditLines(PaneEdit* edit);

    void Clear() override;
    void Add(const std::string& line) override;

private:
    QPointer<PaneEdit> edit_;
};
