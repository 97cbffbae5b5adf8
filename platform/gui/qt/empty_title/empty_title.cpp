#include "empty_title.h"
#include "x11/x_atom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Both names a window has on X: the one in UTF-8 that window managers read
// first, and the old one they fall back on.
void nameXWindowEmpty(const QWidget& window)
{
    const WId id = window.internalWinId();
    xcb_connection_t* connection = XConnection();
    if (!connection || !id)
        return;
    const auto xWindow = static_cast<xcb_window_t>(id);
    const xcb_atom_t name = XAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = XAtom(connection, "UTF8_STRING");
    if (name != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xWindow, name, utf8, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xWindow, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}

// A title of one NUL character is not empty to the toolkit, so it adds no
// name of its own; the Wayland library sends a title as C text, which ends
// before that character: the compositor is told an empty title, and a
// screen reader, also reached as C text, hears an empty caption.
void titleEmpty(QWidget& window)
{
    if (window.windowTitle().isEmpty())
        window.setWindowTitle(QString(QChar(0)));
}

void keepEmpty(QWidget& window)
{
    if (onWayland())
        titleEmpty(window);
    else if (window.windowTitle().isEmpty())
        nameXWindowEmpty(window);
}

// Found by its name: the class has no meta-object of its own to be told
// apart from the window's other children by.
const QString watcherName = QStringLiteral("EmptyTitle");

} // namespace

EmptyTitle::EmptyTitle(QWidget* window)
    : QObject(window)
{
    setObjectName(watcherName);
}

void EmptyTitle::Keep(QWidget* window)
{
    if (window->findChild<QObject*>(watcherName, Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new EmptyTitle(window));
    keepEmpty(*window);
}

bool EmptyTitle::eventFilter(QObject* watched, QEvent* event)
{
    // On X11 each comes after the toolkit has named the X window: when it
    // makes one, before it maps it, and when the caption changes.
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
    case QEvent::WindowTitleChange:
        keepEmpty(*static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return false;
}
