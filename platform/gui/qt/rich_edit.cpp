#include "platform/gui/rich_edit.h"
#include "platform/gui/form.h"
#include "native.h"
#include "pane_edit.h"
#include "rich_edit_lines.h"

namespace {

PaneEdit* editOf(const TControl& control)
{
    return static_cast<PaneEdit*>(widgetOf(control));
}

} // namespace

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(new PaneEdit(widgetOf(owner))))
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
    editOf(*this)->SetMaxLength(characters);
}

int TRichEdit::MaxLength() const
{
    return static_cast<int>(editOf(*this)->MaxLength());
}

void TRichEdit::SetAccessibleName(const std::string& name)
{
    editOf(*this)->setAccessibleName(toQString(name));
}
