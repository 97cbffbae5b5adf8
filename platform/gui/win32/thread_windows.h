#pragma once

// Private to the Win32 back end: the program's windows while an error box
// shows, as ShowModally asks for them.

#include "platform/gui/box_modality.h"

#include <windows.h>

#include <vector>

// The windows of this thread. The box disables its owner itself; the others
// are disabled here, for as long as it shows.
class ThreadWindows : public ModalWindows {
public:
    // The window the box belongs to: the one the user is in, or the main
    // window when none of ours is active (a click that came as a message).
    HWND Owner() const { return owner_; }

    void RememberFocus() override;
    void DisableAll() override;
    void EnableAgain() noexcept override;
    void RestoreFocus() noexcept override;

private:
    HWND owner_ = nullptr;
    HWND focus_ = nullptr;
    std::vector<HWND> disabled_;
};
