#pragma once

// Private to the Qt back end.

// A bare top-level widget reads as a "filler" to screen readers; the
// program's forms are windows, and are announced as such once this is
// installed (once the toolkit is up).
void InstallFormAccessibility();
