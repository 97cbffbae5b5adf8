/*
 * Ends the application's event loop with code 0 once the X server reports the watched window
 * destroyed.
 */
#include "window_loss_watcher.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

WindowLossWatcher::~WindowLossWatcher()
{
    // watched_ is non-zero only after Watch installed the filter; the application object may
    // already be gone.
    if (watched_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowLossWatcher::Watch(QWidget* window)
{
    watched_ = static_cast<unsigned long>(window->winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowLossWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client, so 0x91 and 0x11 both count as 17,
    // XCB_DESTROY_NOTIFY.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window == watched_)
        QCoreApplication::exit(0);
    return false;
}
