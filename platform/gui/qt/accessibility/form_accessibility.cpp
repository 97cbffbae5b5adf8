/*
 * Registers, once per process, a factory that gives plain top-level widgets the window role.
 */
#include "form_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* formAccessibility(const QString& className, QObject* object)
{
    // Qt also asks with base class names, so derived widgets can arrive here; child widgets get
    // null and stay with other factories.
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        if (widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallFormAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(formAccessibility);
        return true;
    }();
    (void)installed;
}
