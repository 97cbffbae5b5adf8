#pragma once

// Private to the Qt back end; Wayland only.

#include <QObject>

class QWidget;

// The toolkit tells the compositor the program's name as the title of a
// window whose caption is empty (QPlatformWindow::formatWindowTitle, which
// its Wayland windows call for every title they send), and task switchers
// show it. A caption the program made empty (the title of an executable
// whose name starts with a full stop) must stay empty there, as it does on
// X11 and on Windows.
class EmptyTitle : public QObject {
public:
    // Watches window, a top-level widget, for as long as it lives: while
    // its caption is empty, the compositor is told an empty title.
    static void Keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EmptyTitle(QWidget* window);
};
