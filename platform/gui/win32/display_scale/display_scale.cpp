/*
 * Finds a window's DPI and lays a form out at it. ScaleForm stores the DPI before it places the
 * children, because Place reads it back from the form through DpiOf.
 */
#include "display_scale/display_scale.h"
#include "control.h"
#include "font.h"

namespace {

BOOL CALLBACK placeChild(HWND child, LPARAM)
{
    // The enumeration also reaches windows nested in controls; those with no control of ours are
    // passed over.
    if (const TControl* control = controlOf(child))
        Place(*control);
    return TRUE;
}

} // namespace

int MonitorDpi(HWND window)
{
    // Looked up, as Windows before 10 have none: there the system's DPI holds
    // for every monitor.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    // An answer of 0, as for an invalid window, falls through to the screen's DPI.
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void ScaleForm(HWND form, TControl::Native& native, int dpi)
{
    if (dpi <= 0)
        return;
    native.dpi = dpi;
    // If no font can be made, the form keeps its previous one.
    if (const HFONT made = MakeFont(native.fontMadeFrom, dpi))
        UseFont(form, native, made);
    ::EnumChildWindows(form, placeChild, 0);
}
