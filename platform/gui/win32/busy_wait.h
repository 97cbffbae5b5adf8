#pragma once

// Private to the Win32 back end.

#include "platform/gui/busy.h"

#include <windows.h>

// The system's busy cursor, shown at once and kept by the forms' answer to
// WM_SETCURSOR; and the thread's messages handled until the work's thread
// sets an event.
class Win32BusyWait : public BusyWait {
public:
    Win32BusyWait();
    ~Win32BusyWait() override;
    Win32BusyWait(const Win32BusyWait&) = delete;
    Win32BusyWait& operator=(const Win32BusyWait&) = delete;

    // Whether the system gave the event the wait needs.
    bool CanWait() const { return ended_ != nullptr; }

    void ShowBusyCursor() override;
    void RestoreCursor() noexcept override;
    void HandleEventsUntil(const std::function<bool()>& done) override;
    void Wake() noexcept override;

private:
    HANDLE ended_;
};

// For a form's WM_SETCURSOR: sets the busy cursor and answers true while it
// shows; answers false otherwise.
bool KeepBusyCursor();
