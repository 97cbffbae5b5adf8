#pragma once

// Private to the Win32 back end: the window class of the program's forms.

#include <windows.h>

// A form's top-level window, of the forms' class, whose messages go to
// procedure. Ends the program when the system has no window to give.
HWND MakeFormWindow(WNDPROC procedure);

// Whether window is one of our forms (top-level windows of TForm's class).
bool IsFormWindow(HWND window);
