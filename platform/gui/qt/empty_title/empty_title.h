#pragma once

// Private to the Qt back end.

#include <QObject>

class QWidget;

// The toolkit puts the program's name on a window whose caption is empty:
// on X11 as the X window's name, which every window manager, pager and task
// bar reads; on Wayland as the title it tells the compositor
// (QPlatformWindow::formatWindowTitle), which task switchers show. A
// caption the program made empty (the title of an executable whose name
// starts with a full stop) must stay empty there, as it does on Windows.
class EmptyTitle : public QObject {
public:
    // Watches window, a top-level widget, for as long as it lives: while its
    // caption is empty, the display server is told an empty name.
    static void Keep(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EmptyTitle(QWidget* window);
};
