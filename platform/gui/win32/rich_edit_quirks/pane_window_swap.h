#pragma once

// Private to the Win32 back end: the pane emptied by a fresh window in the
// old one's place, when it holds more paragraphs than are emptied in place
// (pane_clear.h). Wine's rich edit deletes lines in time growing with the
// square of their count: emptying a pane full to its limit of short lines in
// place took, click to answer, medians of 0.98, 1.50 and 1.63 s (WM_SETTEXT)
// and at best 0.80, 0.92 and 0.82 s with up to 1.28 s (a wide first line so
// that the control does not measure every line again at each one it
// deletes, and no undo while it does), against a second. Measured again
// (2026-12-16): deleting from the start in blocks of 256 paragraphs below
// that wide line took 0.65, 0.81 and 1.03 s for pasted, empty and typed
// lines at load average 1 to 3.5, and 0.78, 0.94 and 1.74 s at 6 to 7,
// where WM_SETTEXT took 1.49, 2.60 and 6.12 s; typed lines stay above a
// second. A fresh window takes tens of milliseconds.

#include "native.h"

// Gives the pane a fresh, empty window with everything the old one had but
// its text and undo: place, styles, font, limit, guard, tab order, focus.
void ReplacePaneWindow(TControl& pane);
