#pragma once

// Private to the Win32 back end: the pane emptied in place, in the same
// window, so that whatever holds the window (a screen reader, another
// program) keeps it for the program's life. Wine's rich edit spends, for
// every paragraph it deletes, time that grows with the whole pane: it walks
// from the first paragraph to where it deletes, shifts every paragraph
// after it, and measures the widest line again whenever the one it drops
// was as wide. So it deletes from the start in blocks of 256 paragraphs,
// below a wide first line put in once the first block made room, with no
// undo kept: over a pane full to its limit of short lines, WM_SETTEXT ""
// alone took several seconds where this way stays within the second AtoZ
// has (bench/win32/atoz_bench; the figures are in docs/benchmarks.md).

#include <windows.h>

// Empties the pane in place, dropping its undo history: what was cleared
// cannot be undone back.
void EmptyPaneInPlace(HWND pane);
