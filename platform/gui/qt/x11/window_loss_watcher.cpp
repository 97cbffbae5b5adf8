/*
 * Runs the owner's callback when the X server reports the watched widget's current X window
 * destroyed, then stays quiet until Watch is called again.
 */
#include "window_loss_watcher.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

WindowLossWatcher::~WindowLossWatcher()
{
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowLossWatcher::Watch(QWidget* window, std::function<void()> lost)
{
    watched_ = window;
    lost_ = std::move(lost);
    // Another Watch replaces the widget and callback but keeps the one registration.
    if (!installed_)
        QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
}

bool WindowLossWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId, unlike winId, never creates an X window just to compare.
    if (lost_ && watched_ && destroyed->window == watched_->internalWinId()) {
        // Once only: the toolkit's own clean-up of the window may report it
        // destroyed again.
        const std::function<void()> lost = std::move(lost_);
        // A moved-from function may still hold something, so it is emptied; doing so before the
        // call lets lost call Watch again without its new callback being wiped.
        lost_ = nullptr;
        lost();
    }
    return false;
}
