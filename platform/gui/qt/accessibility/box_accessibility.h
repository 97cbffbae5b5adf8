#pragma once

// Private to the Qt back end.

#include <QAccessibleWidget>

class QMessageBox;

// What a screen reader hears of a message box. The toolkit names a box whose
// caption is empty by its text; a box is named by its caption here, empty or
// not, as the title bar shows it, and its text stays in its label.
class BoxAccessibility : public QAccessibleWidget {
public:
    // Once the toolkit is up: every message box made from then on is read
    // through this class.
    static void Install();

    explicit BoxAccessibility(QMessageBox* box);
    QString text(QAccessible::Text kind) const override;
};
