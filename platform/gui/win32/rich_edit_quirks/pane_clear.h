#pragma once

// Private to the Win32 back end: the pane emptied in place, in the same
// window, so that whatever holds the window (a screen reader, another
// program) keeps it. Wine's rich edit spends, for every paragraph it
// deletes, time that grows with the whole pane: it walks from the first
// paragraph to where it deletes, shifts every paragraph after it, and
// measures the widest line again whenever the one it drops was as wide.
// Deleting from the start in blocks of 256 paragraphs, below a wide first
// line put in once the first block made room, with no undo kept, emptied a
// test window of the pane's kind of 2,048 lines of one character in 69 ms
// pasted, 107 ms typed (46 ms for empty lines), where WM_SETTEXT took 80 and
// 230 ms (2026-12-16, medians of 3, load average 8 to 9 on 2 cores); of
// 1,365 lines, the lines of a pane full of ten-character names, in 15 to
// 32 ms. Past that it grows fast: AtoZ over a pane full to its limit of
// short lines (`atoz_bench`, medians of 5) took 0.65, 0.81 and 1.03 s for
// pasted, empty and typed lines at load 1 to 3.5, against a second.

#include <windows.h>

// The most paragraphs emptied in place.
constexpr int MostParagraphsEmptiedInPlace = 2048;

// Empties the pane in place, dropping its undo history (what was cleared
// cannot be undone back), when it holds no more paragraphs than the most;
// tells whether it did.
bool EmptyPaneInPlace(HWND pane);
