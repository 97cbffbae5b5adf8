#pragma once

// The program's windows while they take no input: an error box shows, or
// the program waits on long work of its own. Each back end says how its
// windows are disabled and focused; the order they go in and the promise
// that they come back are kept here, once for the box and the wait alike.

#include <functional>

class TForm;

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
    // Whether the user is still in the program: one of its windows has the
    // keyboard, or had it as the box that had it went.
    virtual bool UserIsHere() const noexcept = 0;
    // Back to the control RememberFocus found, if it still exists; its
    // window brought back to the front only where toFront, so that a user
    // who went to another program meanwhile keeps the keyboard there and
    // finds the control as it was on coming back.
    virtual void RestoreFocus(bool toFront) noexcept = 0;
};

// For as long as it lives, the windows take no input: the focus is
// remembered and the windows disabled when it is made; however its scope
// is left, they are enabled again, then whatever else the moment showed is
// taken back (restored, which must not throw), then the focus goes back
// where it was, with the window to the front only if the user is still in
// the program.
class WindowsDisabled {
public:
    explicit WindowsDisabled(ModalWindows& windows, std::function<void()> restored = {});
    ~WindowsDisabled();
    WindowsDisabled(const WindowsDisabled&) = delete;
    WindowsDisabled& operator=(const WindowsDisabled&) = delete;

private:
    ModalWindows& windows_;
    std::function<void()> restored_;
};

// Shows a box modally: however it goes (answered, closed, its window
// destroyed from outside, or failing to show), the windows come back and
// the focus goes back where it was.
void ShowModally(ModalWindows& windows, const std::function<void()>& showBox);

// The form a box belongs to, so that the desktop shows it over that window
// and the user finds it there: the program's form the user is in (for
// which isActive holds), else the main form, as when a screen reader
// presses a button while another program's window has the keyboard. Null
// only without any form.
TForm* BoxOwner(const std::function<bool(const TForm&)>& isActive);
