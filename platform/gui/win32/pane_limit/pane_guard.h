#pragma once

// Private to the Win32 back end: the pane held to the program's limit
// whatever comes in. Wine's rich edit takes a paste whole and raises its own
// limit to hold it, and refuses nothing another program inserts; so a paste
// is cut to fit, as typing stops at the limit, and anything else past the
// limit is cut back to it.

#include "native.h"

#include <windows.h>

// Puts the guard in front of the pane's control, holding it to the limit in
// its control's native part, and word wrap at its right edge (a null target
// device). The pane must be attached to its control (Attach).
void GuardPane(HWND pane);
