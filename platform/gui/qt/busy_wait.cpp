#include "busy_wait.h"
#include "modal_windows.h"
#include "platform/gui/application.h"

#include <QApplication>
#include <QCursor>

QtBusyWait::QtBusyWait()
    : dispatcher_(QAbstractEventDispatcher::instance())
{
}

void QtBusyWait::ShowBusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    cursorShown_ = true;
    // The GUI thread may not come back to the display server until the
    // next event: the cursor is to show now.
    QApplication::sync();
}

void QtBusyWait::RestoreCursor() noexcept
{
    if (cursorShown_)
        QGuiApplication::restoreOverrideCursor();
    cursorShown_ = false;
}

void QtBusyWait::HandleEventsUntil(const std::function<bool()>& done)
{
    // Not a nested event loop: closing the main window ends every loop the
    // thread runs, and the work must still be waited for.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtBusyWait::Wake() noexcept
{
    if (dispatcher_)
        dispatcher_->wakeUp();
}

void TApplication::WhileBusy(const std::function<void()>& work)
{
    QtModalWindows windows;
    QtBusyWait wait;
    ::WhileBusy(windows, wait, work);
}
