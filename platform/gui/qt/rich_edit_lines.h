#pragma once

// Private to the Qt back end.

#include "platform/gui/pane_lines.h"

#include "pane_limit/pane_edit.h"

#include <QPointer>

#include <string>

// The pane's lines on the toolkit's document: one paragraph a line.
class RichEditLines : public PaneLines {
public:
    explicit RichEditLines(PaneEdit* edit);

protected:
    long long Length() const override;
    long long MaxLength() const override;
    bool EndsInEmptyLine() const override;
    int MaxBytesPerCharacter() const override;
    long long Converted(const std::string& line) override;
    void Append(const std::string& line, bool breakFirst) override;
    void Empty() override;
    void ForgetEdits() noexcept override;

private:
    QPointer<PaneEdit> edit_;
};
