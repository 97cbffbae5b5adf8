#include "platform/gui/pane_lines.h"
#include "platform/gui/pane_limit.h"

void PaneLines::Clear()
{
    Empty();
    ForgetEdits();
}

void PaneLines::Add(const std::string& line)
{
    const bool breakFirst = !EndsInEmptyLine();
    // A name's byte length tells whether it cannot fit before it costs a
    // conversion: a huge name is refused as fast as a short one.
    if (!PaneLimit::BytesFit(Length(), breakFirst, line.size(), MaxBytesPerCharacter(), MaxLength(),
            [&] { return Converted(line); }))
        PaneLimit::RefuseLine();
    Append(line, breakFirst);
    ForgetEdits();
}
