#pragma once

// The program's windows as a user finds them, for the shared rules that
// take input away from them: whether they take input, and which control has
// the keyboard. Disabled, a window loses the keyboard, as on every desktop.

#include "platform/gui/modal_windows.h"

#include <string>

class FakeWindows : public ModalWindows {
public:
    void RememberFocus() override { remembered_ = focus; }
    void DisableAll() override
    {
        takeInput = false;
        focus.clear();
    }
    void EnableAgain() noexcept override { takeInput = true; }
    bool UserIsHere() const noexcept override { return userIsHere; }
    void RestoreFocus(bool toFront) noexcept override
    {
        if (takeInput && toFront)
            focus = remembered_;
    }

    bool takeInput = true;
    bool userIsHere = true;
    std::string focus = "Read";

private:
    std::string remembered_;
};
