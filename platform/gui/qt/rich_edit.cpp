#include "platform/gui/rich_edit.h"
#include "platform/gui/form.h"
#include "layout/pane_layout.h"
#include "native.h"
#include "pane_limit/pane_edit.h"
#include "rich_edit_lines.h"

namespace {

PaneEdit* editOf(const TControl& control)
{
    // Unchecked, and valid because the constructor below gives the control a PaneEdit as its
    // widget.
    return static_cast<PaneEdit*>(widgetOf(control));
}

// The toolkit's document layout takes most of a second over a long name
// that changes script or direction at every character; the pane's own
// wraps it the same in milliseconds. It measures fonts on the widget, as
// the one it replaces did, and keeps its cursor.
void usePaneLayout(QTextEdit* edit)
{
    const int cursorWidth = edit->cursorWidth();
    auto* layout = new PaneLayout(edit->document());
    layout->setPaintDevice(edit->viewport());
    edit->document()->setDocumentLayout(layout);
    edit->setCursorWidth(cursorWidth);
}

PaneEdit* makePane(const TForm& owner)
{
    auto* edit = new PaneEdit(widgetOf(owner));
    usePaneLayout(edit);
    return edit;
}

} // namespace

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(makePane(owner)))
    , lines_(std::make_unique<RichEditLines>(editOf(*this)))
{
    SetMaxLength(DefaultMaxLength);
}

TRichEdit::TRichEdit(TForm& owner, const TBounds& bounds)
    : TRichEdit(owner)
{
    SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

TRichEdit::~TRichEdit() = default;

TStrings& TRichEdit::Lines()
{
    return *lines_;
}

void TRichEdit::SetMaxLength(int characters)
{
    editOf(*this)->SetMaxLength(characters);
}

void TRichEdit::SetAccessibleName(const std::string& name)
{
    editOf(*this)->setAccessibleName(toQString(name));
}
