#pragma once

#include <functional>

// The program's windows while an error box shows: the box alone takes
// input. Each back end says how its windows are disabled and focused; the
// order and the promise that they come back are kept here.
class ModalWindows {
public:
    virtual ~ModalWindows() = default;

    // The window the user is in and the control in it that has the focus.
    virtual void RememberFocus() = 0;
    // Every window of the program that shows and takes input now stops
    // taking it, from the mouse, the keyboard and screen readers alike.
    virtual void DisableAll() = 0;
    // The windows DisableAll disabled, those that still exist.
    virtual void EnableAgain() noexcept = 0;
    // Back to the window and control RememberFocus found, if they still exist.
    virtual void RestoreFocus() noexcept = 0;
};

// Shows a box modally: however it goes (answered, closed, its window
// destroyed from outside, or failing to show), the windows come back and
// the focus goes back where it was.
void ShowModally(ModalWindows& windows, const std::function<void()>& showBox);
