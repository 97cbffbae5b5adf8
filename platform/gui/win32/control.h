#pragma once

// Private to the Win32 back end: what its pieces ask of a control's window.

#include "native.h"
#include "platform/gui/bounds.h"

#include <windows.h>

#include <string>

// The control behind one of our windows; null for any other window.
TControl* controlOf(HWND window);

// Ties window to control, and unties it; controlOf then answers null.
void Attach(HWND window, TControl& control);
void Detach(HWND window);

// The window's text, as its A function gives it.
std::string WindowText(HWND window);

// A child window of ours under parent, with the parent's font: of no size
// until its bounds are given, or with text at bounds, scaled to the
// parent's DPI. Window creation fails only when the system has run out of
// it; the program then says so and ends.
HWND CreateChildWindow(const char* className, DWORD style, DWORD extendedStyle, const TControl& parent);
HWND CreateChildWindow(const char* className, DWORD style, DWORD extendedStyle, const TControl& parent,
    const TBounds& bounds, const std::string& text);

// Bounds as a rectangle, in pixels at 96 dpi.
RECT DesignRect(const TBounds& bounds);
// Keeps bounds as control's own, where its window was made at them.
void KeepBounds(TControl& control, const TBounds& bounds);

// The DPI the window's form lays it out at: 96 for a window of no form.
int DpiOf(HWND window);
// Puts control's window where its design bounds go at its form's DPI.
void Place(const TControl& control);
