#include "empty_caption.h"
#include "x_atom.h"

#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Both names a window has on X: the one in UTF-8 that window managers read
// first, and the old one they fall back on.
void nameEmpty(const QWidget& window)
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

// Found by its name: the class has no meta-object of its own to be told
// apart from the window's other children by.
const QString watcherName = QStringLiteral("EmptyCaption");

} // namespace

EmptyCaption::EmptyCaption(QWidget* window)
    : QObject(window)
{
    setObjectName(watcherName);
}

void EmptyCaption::Keep(QWidget* window)
{
    if (window->findChild<QObject*>(watcherName, Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new EmptyCaption(window));
    if (window->windowTitle().isEmpty())
        nameEmpty(*window);
}

bool EmptyCaption::eventFilter(QObject* watched, QEvent* event)
{
    // Each comes after the toolkit has named the X window: when it makes
    // one, before it maps it, and when the caption changes.
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
    case QEvent::WindowTitleChange:
        if (auto* window = static_cast<QWidget*>(watched); window->windowTitle().isEmpty())
            nameEmpty(*window);
        break;
    default:
        break;
    }
    return false;
}
