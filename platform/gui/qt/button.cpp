/*
 * Wraps a Qt push button, made as a child of the form's widget, and passes its clicks to OnClick
 * through dispatch.
 */
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/dispatch.h"
#include "native.h"

#include <QPushButton>

namespace {

QPushButton* buttonOf(const TControl& control)
{
    return static_cast<QPushButton*>(widgetOf(control));
}

} // namespace

TButton::TButton(TForm& owner)
    : TControl(std::make_unique<Native>(new QPushButton(widgetOf(owner))))
{
    QPushButton* button = buttonOf(*this);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, [this] {
        // OnClick is read at each click, so a handler may be set or replaced after construction,
        // and an empty one is skipped.
        if (OnClick)
            dispatch(OnClick);
    });
}

TButton::TButton(TForm& owner, const std::string& caption, const TBounds& bounds)
    : TButton(owner)
{
    SetCaption(caption);
    SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TButton::SetCaption(const std::string& caption)
{
    QString text = toQString(caption);
    // Qt takes a single & as a shortcut mark, so "A & B" is set as "A && B" to show one; the
    // accessible name keeps the caption undoubled.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    buttonOf(*this)->setText(text);
    buttonOf(*this)->setAccessibleName(toQString(caption));
}
