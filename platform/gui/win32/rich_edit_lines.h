#pragma once

// Private to the Win32 back end.

#include "platform/gui/pane_lines.h"

#include <string>

class TControl;

// The pane's lines on the system's rich edit: one paragraph a line.
class RichEditLines : public PaneLines {
public:
    explicit RichEditLines(TControl& pane);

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
    TControl& pane_;
};
