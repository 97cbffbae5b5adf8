/*
 * Supplies Qt with an accessible interface for message boxes that answers value and help from the
 * box itself and leaves other kinds of text to the base class. Install registers the factory once,
 * however often it is called.
 */
#include "box_accessibility.h"

#include <QMessageBox>

namespace {

QAccessibleInterface* boxAccessibility(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMessageBox"))
        if (auto* box = qobject_cast<QMessageBox*>(object))
            return new BoxAccessibility(box);
    // Null leaves the object to the other factories.
    return nullptr;
}

} // namespace

void BoxAccessibility::Install()
{
    // The factory installed last is asked first: after the toolkit's own.
    static const bool installed = [] {
        QAccessible::installFactory(boxAccessibility);
        return true;
    }();
    (void)installed;
}

BoxAccessibility::BoxAccessibility(QMessageBox* box)
    : QAccessibleWidget(box, QAccessible::AlertMessage)
{
}

QString BoxAccessibility::text(QAccessible::Text kind) const
{
    // The cast holds because the constructor accepts nothing but a QMessageBox.
    const auto* box = static_cast<const QMessageBox*>(widget());
    switch (kind) {
    case QAccessible::Value:
        return box->text();
    case QAccessible::Help:
        return box->informativeText();
    default:
        // For a window, its caption.
        return QAccessibleWidget::text(kind);
    }
}
