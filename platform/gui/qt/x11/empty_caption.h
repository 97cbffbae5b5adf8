#pragma once

// Private to the Qt back end.

#include <QObject>

class QWidget;

// The toolkit puts the program's name on a window whose caption is empty,
// on the X server, where every window manager, pager and task bar reads it.
// A caption the program made empty (the title of an executable whose name
// starts with a full stop) must stay empty there, as it does on Windows.
class EmptyCaption : public QObject {
public:
    // Watches window, a top-level widget, for as long as it lives: whenever
    // it gets an X window, shows, or has its caption changed to an empty one,
    // its X window is named by the empty caption.
    static void Keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EmptyCaption(QWidget* window);
};
