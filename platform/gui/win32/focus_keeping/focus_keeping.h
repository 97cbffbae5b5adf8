#pragma once

// Private to the Win32 back end: the focus goes back to the control that
// had it, so that the keyboard picks up where the user left it after a box,
// a wait, or another window. Wine, restoring a window it minimized, focuses
// the window itself; and it does not deactivate a window it minimizes.

#include <windows.h>

// The form is being deactivated: the control in it that has the focus is
// the one to come back to.
void KeepFocus(HWND form);

// control, in form, is the one to come back to.
void KeepFocusOn(HWND form, HWND control);

// The focus goes back into form: to previous, the control that last had it
// (or that just gave it to the form), else to the one kept, else to the
// first tab stop; where it is inside the form already, it stays.
void GiveFocusBack(HWND form, HWND previous = nullptr);
