/*
 * Backs a form with a parentless QWidget that its Native deletes, and passes caption, colour, font
 * and tab order on to it. EmptyTitle is attached as the widget is made, so its event filter is in
 * place before the first caption arrives.
 */
#include "platform/gui/form.h"
#include "platform/gui/dispatch.h"
#include "empty_title/empty_title.h"
#include "x11/frame_extents.h"
#include "font.h"
#include "native.h"

#include <QPalette>

namespace {

QWidget* makeFormWidget()
{
    auto* window = new QWidget;
    EmptyTitle::Keep(window);
    return window;
}

} // namespace

TForm::TForm(TApplication&)
    : TControl(std::make_unique<Native>(makeFormWidget()))
{
}

TForm::TForm(TApplication& owner, const TFormDesign& design)
    : TForm(owner)
{
    // The delegated constructor has already made the widget, so these setters have one to work on.
    SetCaption(design.Caption);
    SetBounds(design.Bounds.Left, design.Bounds.Top, design.Bounds.Width, design.Bounds.Height);
    SetColor(design.Color);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption)
{
    widgetOf(*this)->setWindowTitle(toQString(caption));
}

void TForm::SetColor(TColor color)
{
    QWidget* widget = widgetOf(*this);
    switch (color) {
    case TColor::clBtnFace:
        widget->setBackgroundRole(QPalette::Button);
        break;
    }
    widget->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& font)
{
    widgetOf(*this)->setFont(FontFor(font));
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        widgetOf(*control)->setFocusPolicy(Qt::StrongFocus);
        // Links neighbours: for A, B, C it calls setTabOrder(A, B), then setTabOrder(B, C); the
        // first control has none before it.
        if (previous)
            QWidget::setTabOrder(widgetOf(*previous), widgetOf(*control));
        previous = control;
    }
}

void TForm::Show()
{
    FrameExtents::FitDesign(widgetOf(*this));
    widgetOf(*this)->show();
}

void TForm::DoCreate()
{
    if (OnCreate)
        dispatch(OnCreate);
}
