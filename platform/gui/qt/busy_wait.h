#pragma once

// Private to the Qt back end.

#include "platform/gui/busy.h"

#include <QAbstractEventDispatcher>

// The toolkit's own override cursor, shown over every window of the
// program whatever it is over; and the events handled by the GUI thread's
// dispatcher, which another thread may wake.
class QtBusyWait : public BusyWait {
public:
    QtBusyWait();

    void ShowBusyCursor() override;
    void RestoreCursor() noexcept override;
    void HandleEventsUntil(const std::function<bool()>& done) override;
    void Wake() noexcept override;

private:
    QAbstractEventDispatcher* dispatcher_;
    bool cursorShown_ = false;
};
