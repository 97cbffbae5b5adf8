#pragma once

// Whether the pointer shows the busy cursor, as the X server Wine draws on
// shows it: a Windows program cannot see another's cursor but as a handle
// of that program's own. tests/e2e/pointer_cursor.py, the Linux tests'
// judge of the same, is asked. Throws when it cannot be asked.
bool PointerShowsBusyCursor();
