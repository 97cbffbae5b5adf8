#include "platform/gui/rich_edit.h"
#include "platform/gui/form.h"
#include "native.h"
#include "pane_accessible.h"
#include "pane_layout.h"
#include "rich_edit_lines.h"

#include <QTextDocument>
#include <QTextEdit>

namespace {

QTextEdit* editOf(const TControl& control)
{
    return static_cast<QTextEdit*>(widgetOf(control));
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

QTextEdit* makeEdit(QWidget* parent)
{
    PaneAccessible::Install();
    auto* edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab walks on to the next control, as in any dialog.
    edit->setTabChangesFocus(true);
    usePaneLayout(edit);
    return edit;
}

} // namespace

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(makeEdit(widgetOf(owner))))
    , lines_(std::make_unique<RichEditLines>(editOf(*this)))
{
    SetMaxLength(DefaultMaxLength);
}

TRichEdit::~TRichEdit() = default;

TStrings& TRichEdit::Lines()
{
    return *lines_;
}

std::string TRichEdit::Text() const
{
    return editOf(*this)->toPlainText().toStdString();
}

void TRichEdit::SetText(const std::string& text)
{
    editOf(*this)->setPlainText(toQString(text));
}

void TRichEdit::SetMaxLength(int characters)
{
    static_cast<RichEditLines&>(*lines_).maxLength = characters;
}

int TRichEdit::MaxLength() const
{
    return static_cast<const RichEditLines&>(*lines_).maxLength;
}

void TRichEdit::SetAccessibleName(const std::string& name)
{
    editOf(*this)->setAccessibleName(toQString(name));
}
