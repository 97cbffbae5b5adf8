#pragma once

// Private to the Win32 back end: the pane emptied in place, in the same
// window, so that whatever holds the window (a screen reader, another
// program) keeps it. Wine's rich edit spends, for every paragraph it
// deletes, time that grows with the whole pane: it walks from the first
// paragraph to where it deletes, shifts every paragraph after it, and
// measures the widest line again whenever the one it drops was as wide.
// Deleting from the start in blocks of 256 paragraphs, below a wide first
// line put in once the first block made room, with no undo kept: AtoZ over
// a pane of 2,041 paragraphs (`atoz_bench` with its fills cut to 2,040
// lines, medians of 5, 2026-12-16, load average 7 on 2 cores) took 55 ms
// for pasted lines of one character, 126 ms for pasted empty lines and
// 88 ms for typed ones, 204 ms at worst. Past that it grows fast: over a
// pane full to its limit of short lines it took 0.65, 0.81 and 1.03 s at
// load 1 to 3.5, against a second (WM_SETTEXT "" took 1.49, 2.60 and
// 6.12 s at load 6 to 7, where this way took 0.78, 0.94 and 1.74 s).

#include <windows.h>

// The most paragraphs emptied in place.
constexpr int MostParagraphsEmptiedInPlace = 2048;

// Empties the pane in place, dropping its undo history (what was cleared
// cannot be undone back), when it holds no more paragraphs than the most;
// tells whether it did.
bool EmptyPaneInPlace(HWND pane);
