#pragma once

// The walk's steps carried out on the real window, as input comes in:
// keys and the pointer where the keyboard and the front window matter
// (XTest on X11, SendInput on Windows), a screen reader's press through the
// toolkit's accessibility (on Windows, a click sent as a message), and
// another program's window that takes the keyboard. Implemented once per
// back end (tests/support/qt, tests/support/win32); none of it waits for
// what it set off, which may be a box whose own event loop runs until it is
// answered: Settled says when it has been handled.

#include "window_view.h"
#include "walk_step.h"

#include <functional>
#include <memory>
#include <string>

class TButton;
class TForm;
class TRichEdit;

class WindowInput {
public:
    struct Parts {
        TForm& form;
        TButton& read;
        TButton& display;
        TButton& atoZ;
        TRichEdit& pane;
    };

    // For a form just made and shown.
    static std::unique_ptr<WindowInput> For(const Parts& parts);
    virtual ~WindowInput() = default;

    // Runs the toolkit's events, calling tick from a timer that fires in
    // every event loop, a box's own included, until tick answers true and
    // every box it left has gone.
    virtual void RunUntil(const std::function<bool()>& tick) = 0;

    // Carries the step out (as WindowModel::Applicable made it). File steps
    // are not the window's.
    virtual void Make(const Step& step) = 0;
    // Whether what the last step set off has been handled: the keys and
    // clicks have reached the window and done their work, a press has run
    // its command or shows a box.
    virtual bool Settled() = 0;

    virtual WindowView View() = 0;

    // Brings the form to the front with the keyboard; true once it has it.
    virtual bool FormInFront() = 0;
    // Answers any box that shows, directly: the walk is over.
    virtual void CloseBoxes() = 0;
};
