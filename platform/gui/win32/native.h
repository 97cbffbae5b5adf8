#pragma once

// Private to platform/gui's Win32 back end: how our controls reach their
// windows, and what its pieces ask of each other.

#include "platform/gui/control.h"
#include "platform/gui/font.h"

#include <windows.h>

#include <string>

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

// The control behind one of our windows; null for any other window.
TControl* controlOf(HWND window);

// Ties window to control, and unties it; controlOf then answers null.
void Attach(HWND window, TControl& control);
void Detach(HWND window);

// The window's text, as its A function gives it.
std::string WindowText(HWND window);

// A child window of ours under parent, with the parent's font. Window creation fails only when the system has run
// out of it; the program then says so and ends.
HWND CreateChildWindow(const char* className, DWORD style, DWORD extendedStyle, const TControl& parent);

// Ends the program with a box saying why, for the failures that leave no
// window to go on with.
[[noreturn]] void CannotStart(const std::string& why);

// The DPI the window's form lays it out at: 96 for a window of no form.
int DpiOf(HWND window);
// Puts control's window where its design bounds go at its form's DPI.
void Place(const TControl& control);

// Whether window is one of our forms (top-level windows of TForm's class).
bool IsFormWindow(HWND window);
