#pragma once

// Private to the Win32 back end: the pane emptied in place, in the same
// window, so that whatever holds the window (a screen reader, another
// program) keeps it. Wine's rich edit spends, for every paragraph it
// deletes, time that grows with the whole pane: it walks from the first
// paragraph to where it deletes, shifts every paragraph after it, and
// measures the widest line again whenever the one it drops was as wide.
// AtoZ over a pane full to its limit of short lines (`atoz_bench`, medians
// of 5, 2026-12-16, 2 cores), pasted lines of one character, pasted empty
// lines, typed lines: WM_SETTEXT "" with no undo kept, 1.49, 2.60 and
// 6.12 s (load average 6 to 7); deleting from the start in blocks of 256
// paragraphs, below a wide first line put in once the first block made
// room, with no undo kept, 0.78, 0.94 and 1.74 s in the same minutes, and
// 0.65, 0.81 and 1.03 s at load 1 to 3.5. Setting all the text's format
// first was no better.

#include <windows.h>

// Empties the pane, which keeps its window, and drops its undo history: what
// was cleared cannot be undone back.
void EmptyPane(HWND pane);
