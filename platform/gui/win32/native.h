#pragma once

// Private to platform/gui's Win32 back end: how our controls reach their
// windows.

#include "platform/gui/control.h"
#include "platform/gui/font.h"

#include <windows.h>


struct TControl::Native {
    explicit Native(HWND window)
        : hwnd(window)
    {
    }
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // Null once the window is gone: the user may close a form, and a form's
    // children go with it, before our objects do.
    HWND hwnd;

    // The bounds last given, in pixels at 96 dpi, kept to be laid out again
    // at another DPI; none until they are given.
    bool placed = false;
    RECT design {};

    // Forms only: the DPI they and their controls are laid out at; the font
    // they give their controls and what it was made from (at 96 dpi), and
    // the control that had the focus when the form was last deactivated.
    int dpi = 96;
    HFONT font = nullptr;
    TFont fontMadeFrom;
    HWND lastFocus = nullptr;

    // Panes only: the most characters the pane may hold, the program's own
    // and not the control's (which a paste raises under Wine).
    int maxLength = 0;
};

inline HWND hwndOf(const TControl& control)
{
    return control.native().hwnd;
}
