#pragma once

// Private to the Win32 back end: the focus goes back to the control that
// had it, so that the keyboard picks up where the user left it after a box
// or another window. Wine, restoring a window it minimized, focuses the
// window itself; and it does not deactivate a window it minimizes.

#include "native.h"

#include <windows.h>

// The form is being deactivated: the control in it that has the focus is
// the one to come back to.
void SaveFocus(HWND form, TControl::Native& native);

// The focus goes back to previous, the control that just gave it to the
// form, else to the one saved, else to the first tab stop; where it is still
// inside the form, it stays.
void RestoreFocus(HWND form, TControl::Native& native, HWND previous = nullptr);
