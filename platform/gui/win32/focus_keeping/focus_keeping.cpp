#include "focus_keeping/focus_keeping.h"

namespace {

bool canTakeFocus(HWND form, HWND control)
{
    return control && ::IsWindow(control) && ::IsChild(form, control) && ::IsWindowVisible(control)
        && ::IsWindowEnabled(control);
}

} // namespace

void SaveFocus(HWND form, TControl::Native& native)
{
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(form, focus))
        native.lastFocus = focus;
}

void RestoreFocus(HWND form, TControl::Native& native, HWND previous)
{
    if (HWND focus = ::GetFocus(); focus && ::IsChild(form, focus))
        return;
    HWND target = canTakeFocus(form, previous) ? previous : native.lastFocus;
    if (!canTakeFocus(form, target))
        target = ::GetNextDlgTabItem(form, nullptr, FALSE);
    if (target)
        ::SetFocus(target);
}
