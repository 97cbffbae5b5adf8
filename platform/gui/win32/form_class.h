#pragma once

// Private to the Win32 back end: the window class of the program's forms.

#include <windows.h>

#include <string>

// A form's top-level window, of the forms' class, whose messages go to
// procedure: hidden, where the system puts new windows, or with caption at
// frame. Ends the program when the system has no window to give.
HWND MakeFormWindow(WNDPROC procedure);
HWND MakeFormWindow(WNDPROC procedure, const std::string& caption, const RECT& frame);

// Whether window is one of our forms (top-level windows of TForm's class).
bool IsFormWindow(HWND window);
