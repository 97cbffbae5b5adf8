#pragma once

// Private to the Win32 back end: the program lays itself out at its
// monitor's DPI (its manifest declares it per-monitor aware), so the system
// stretches nothing. Bounds and font heights are designed at 96 dpi; a form
// takes its DPI by one path, when it is made and whenever the system says
// the DPI changed (WM_DPICHANGED), and each control is placed at its form's
// DPI (Place, in control.cpp).

#include "native.h"

#include <windows.h>

// The DPI of the monitor the window is on.
int MonitorDpi(HWND window);

// The form laid out at dpi: its font made again for it, and every control
// that has design bounds placed again. A form being made has none yet.
void ScaleForm(HWND form, TControl::Native& native, int dpi);
