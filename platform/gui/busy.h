#pragma once

// What the program's windows do while a command's work takes long (a Read
// of a line of hundreds of MiB takes seconds): the rule is kept here, and
// each back end says how its windows show it.

#include "platform/gui/modal_windows.h"

#include <chrono>
#include <functional>

namespace Busy {

// Work done within a moment goes unnoticed: the window answers a moment
// later, as it would anyway, and the cursor does not flicker. Longer work
// shows the busy cursor.
inline constexpr std::chrono::milliseconds Moment {250};

} // namespace Busy

// How a back end's windows wait on work that runs on a thread of its own.
class BusyWait {
public:
    virtual ~BusyWait() = default;

    // The busy cursor over every window of the program, shown on the screen
    // now; and the cursor each window had, back again.
    virtual void ShowBusyCursor() = 0;
    virtual void RestoreCursor() noexcept = 0;
    // Handles the windows' events (painting, closing) until done() holds;
    // looks at done() again whenever Wake is called.
    virtual void HandleEventsUntil(const std::function<bool()>& done) = 0;
    // Called from the work's thread once it has ended.
    virtual void Wake() noexcept = 0;
};

// Runs work on a thread of its own and returns when it has ended, raising
// here whatever it raised. Until the moment has passed, the windows wait
// for it as they would for work on their own thread. After it they show the
// busy cursor and take no input, neither from the mouse, the keyboard nor
// screen readers, until the work has ended: a click made meanwhile is lost,
// not done afterwards. They go on painting, and may be closed. Where no
// thread can be started, the work runs on this one. moment is
// Busy::Moment but where a test needs it certain that the work outlasts it,
// or ends within it.
void WhileBusy(ModalWindows& windows, BusyWait& wait, const std::function<void()>& work,
    std::chrono::milliseconds moment = Busy::Moment);
