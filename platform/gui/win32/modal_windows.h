#pragma once

// Private to the Win32 back end.

#include "platform/gui/modal_windows.h"

#include <windows.h>

#include <vector>

// The windows of this thread, disabled for as long as a box shows or the
// program waits on its own work.
class Win32ModalWindows : public ModalWindows {
public:
    // A box disables its owner itself; the program's own waits have it
    // disabled here with the others.
    enum class Owner { DisabledByTheBox, DisabledHere };
    explicit Win32ModalWindows(Owner owner = Owner::DisabledByTheBox)
        : ownerDisabledHere_(owner == Owner::DisabledHere)
    {
    }

    // The window a box belongs to, as RememberFocus found it.
    HWND Owner() const { return owner_; }

    void RememberFocus() override;
    void DisableAll() override;
    void EnableAgain() noexcept override;
    bool UserIsHere() const noexcept override;
    void RestoreFocus(bool toFront) noexcept override;

private:
    bool ownerDisabledHere_;
    HWND owner_ = nullptr;
    HWND focus_ = nullptr;
    std::vector<HWND> disabled_;
};
