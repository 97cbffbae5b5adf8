#pragma once

// Private to the Win32 back end.

#include <windows.h>

// Tab and Shift+Tab go from control to control of a form in the tab order,
// the pane included (it would otherwise take the Tab as text), and Enter
// presses the focused button as Space does. Answers whether message was
// such a key, and so handled.
bool HandleDialogKey(const MSG& message);
