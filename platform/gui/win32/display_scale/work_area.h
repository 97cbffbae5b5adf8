#pragma once

// Private to the Win32 back end: a form's frame, scaled from its design,
// kept whole on the work area of its monitor. Scaled, the design's place and
// size may run off a small screen: at 175 % on a 1920x1080 screen the
// frame's 336,261 1624x840 ended at x 1960, past the screen's right edge.

#include <windows.h>

// The frame at its own place where it fits the work area, moved in as little
// as it takes where it does not; at its own size where that fits, else at
// the work area's (the controls keep their places, and what falls outside
// the client area is cut off, as when the user makes the window smaller).
RECT OnWorkArea(const RECT& frame, const RECT& workArea);

// The work area of the monitor frame is on, or nearest to.
RECT WorkAreaFor(const RECT& frame);
