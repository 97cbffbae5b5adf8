#pragma once

// Private to the Qt back end.

#include <QAbstractNativeEventFilter>

class QWidget;

// Any client of an X server may destroy any window on it. When the main
// window goes that way, the program has nothing left to show and ends, as
// if the window had been closed.
class WindowLossWatcher : public QAbstractNativeEventFilter {
public:
    WindowLossWatcher() = default;
    ~WindowLossWatcher() override;
    WindowLossWatcher(const WindowLossWatcher&) = delete;
    WindowLossWatcher& operator=(const WindowLossWatcher&) = delete;

    // window must be shown already: it needs its X window.
    void Watch(QWidget* window);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    unsigned long watched_ = 0;
};
