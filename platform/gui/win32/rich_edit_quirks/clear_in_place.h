#pragma once

// Private to the Win32 back end: the pane emptied in place, in the same
// window, so that whatever holds the window (a screen reader, another
// program) keeps it for the program's life. Wine's rich edit spends, for
// every paragraph it deletes, time that grows with the whole pane: it walks
// from the first paragraph to where it deletes, shifts every paragraph
// after it, and measures the widest line again whenever the one it drops
// was as wide. So it deletes from the start in blocks of 256 paragraphs,
// below a wide first line put in once the first block made room, with no
// undo kept. WM_SETTEXT "" alone took 1.49, 2.60 and 6.12 s over a pane
// full to its limit of short lines (2026-12-16, load 6 to 7 on 2 cores),
// where this way took 0.78, 0.94 and 1.74 s; on 15 cores (2027-01-02,
// `scripts/bench windows`, click to answer, medians of 5) this way takes
// 286, 311 and 216 ms idle for pasted lines of one character, pasted empty
// lines and typed ones, and 364, 322 and 204 ms (452 at worst) with every
// core busy, against a second.

#include <windows.h>

// Empties the pane in place, dropping its undo history: what was cleared
// cannot be undone back.
void EmptyPaneInPlace(HWND pane);
