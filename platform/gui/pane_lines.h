#pragma once

// The pane's text seen as a list of lines, as both back ends keep it. One
// paragraph is one line. A line the program adds starts on a line of its
// own and ends with a line break of its own, so the caret, which waits
// after it, and the user's typing go below it; the empty paragraph after
// the last break is therefore not a line of its own. A line that would
// carry the text past the pane's limit is refused before any of it is
// converted or shown. And the program's own changes (its clear, each line
// it adds) are no edits of the user's to undo: they empty the pane's undo
// and redo history, so that no undo takes the program's output back, or
// brings back what it cleared.

#include "platform/strings.h"

#include <string>

class PaneLines : public TStrings {
public:
    void Clear() final;
    void Add(const std::string& line) final;

protected:
    // The text's length as the pane's limit counts it, and the limit.
    virtual long long Length() const = 0;
    virtual long long MaxLength() const = 0;
    // Whether the text is empty or ends in a line break.
    virtual bool EndsInEmptyLine() const = 0;
    // The most bytes of a name that one character of the pane takes.
    virtual int MaxBytesPerCharacter() const = 0;
    // The characters line takes once converted for the pane.
    virtual long long Converted(const std::string& line) = 0;
    // line, after a line break of its own where breakFirst, then a line
    // break; the caret after it.
    virtual void Append(const std::string& line, bool breakFirst) = 0;
    virtual void Empty() = 0;
    virtual void ForgetEdits() noexcept = 0;
};
