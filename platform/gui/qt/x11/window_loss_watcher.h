#pragma once

// Private to the Qt back end.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

// Any client of an X server may destroy any window on it, and the toolkit
// is not told: for it the window still shows. The watcher tells its owner,
// who decides what the loss means (the main window gone ends the program;
// a box gone is a box answered).
class WindowLossWatcher : public QAbstractNativeEventFilter {
public:
    WindowLossWatcher() = default;
    ~WindowLossWatcher() override;
    WindowLossWatcher(const WindowLossWatcher&) = delete;
    WindowLossWatcher& operator=(const WindowLossWatcher&) = delete;

    // Calls lost once the X window that shows window has been destroyed by
    // anyone; the toolkit may make that X window anew as it shows it.
    void Watch(QWidget* window, std::function<void()> lost);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> watched_;
    std::function<void()> lost_;
    bool installed_ = false;
};
