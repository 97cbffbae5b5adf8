/*
 * Backs the text pane with a PaneEdit: settings go straight to that widget, and lines reach it
 * through the list made over it.
 */
#include "platform/gui/rich_edit.h"
#include "platform/gui/form.h"
#include "native.h"
#include "pane_edit.h"
#include "rich_edit_lines.h"

namespace {

PaneEdit* editOf(const TControl& control)
{
    // Unchecked, and valid because the constructor below gives the control a PaneEdit as its
    // widget.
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

void TRichEdit::SetMaxLength(int characters)
{
    editOf(*this)->SetMaxLength(characters);
}

void TRichEdit::SetAccessibleName(const std::string& name)
{
    editOf(*this)->setAccessibleName(toQString(name));
}
