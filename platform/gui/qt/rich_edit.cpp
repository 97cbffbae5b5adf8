#include "platform/gui/rich_edit.h"
#include "platform/gui/form.h"
#include "native.h"
#include "pane_accessible.h"
#include "rich_edit_lines.h"

#include <QTextEdit>

namespace {

QTextEdit* editOf(const TControl& control)
{
    return static_cast<QTextEdit*>(widgetOf(control));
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
