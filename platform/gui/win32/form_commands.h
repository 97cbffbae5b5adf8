#pragma once

// Private to the Win32 back end: a button's click, as its form is told of it.

#include <windows.h>

// Runs the click handler of the button behind control, when it is one of
// form's own and form takes input.
void RouteClick(HWND form, HWND control);
