#pragma once

// Private to the Win32 back end: the font a form gives its controls.

#include "platform/gui/font.h"
#include "native.h"

#include <windows.h>

// The font at dpi, its height being given at 96, always in a scalable face:
// the one asked for, or the nearest installed (see form_font.cpp).
HFONT MakeFont(const TFont& font, int dpi);

// The form's font becomes made, on every control it has; the one before goes
// once no control shows it.
void UseFont(HWND form, TControl::Native& native, HFONT made);
