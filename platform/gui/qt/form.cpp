#include "platform/gui/form.h"
#include "platform/gui/dispatch.h"
#include "wayland/empty_title.h"
#include "x11/empty_caption.h"
#include "x11/frame_extents.h"
#include "font.h"
#include "native.h"

#include <QAccessibleWidget>
#include <QPalette>

namespace {

// A bare top-level widget reads as a "filler" to screen readers; ours are
// windows, and should be announced as such.
QAccessibleInterface* formAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        if (widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

QWidget* makeFormWidget()
{
    static const bool installed = [] {
        QAccessible::installFactory(formAccessibility);
        return true;
    }();
    (void)installed;
    auto* window = new QWidget;
    EmptyCaption::Keep(window);
    EmptyTitle::Keep(window);
    return window;
}

} // namespace

TForm::TForm(TApplication&)
    : TControl(std::make_unique<Native>(makeFormWidget()))
{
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
