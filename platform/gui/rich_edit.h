#pragma once

#include "platform/gui/bounds.h"
#include "platform/gui/control.h"
#include "platform/gui/pane_limit.h"

#include <memory>
#include <string>

class TForm;
class TStrings;

// The multi-line text pane: it wraps at its right edge, has no scroll bars,
// takes Enter as a line break and lets the user type. Text comes in as plain
// text, never as markup.
class TRichEdit : public TControl {
public:
    // Characters the pane holds at most unless told otherwise.
    static constexpr int DefaultMaxLength = static_cast<int>(PaneLimit::MaxLength);

    explicit TRichEdit(TForm& owner);
    // Made at its bounds, as if they were set once it was made.
    TRichEdit(TForm& owner, const TBounds& bounds);
    ~TRichEdit() override;

    // Clear empties the pane; Add appends a line as the new last line and
    // raises EOutOfResources when the line would carry the text past the
    // pane's limit. Neither is an edit of the user's to undo
    // (platform/gui/pane_lines.h).
    TStrings& Lines();

    void SetMaxLength(int characters);
    void SetAccessibleName(const std::string& name);

private:
    std::unique_ptr<TStrings> lines_;
};
