/*
 * Remembers in a form's native state which control had the focus and later returns it there.
 * KeepFocus and KeepFocusOn write lastFocus; GiveFocusBack reads it, and checks it only then.
 */
#include "focus_keeping/focus_keeping.h"
#include "control.h"
#include "native.h"

namespace {

bool canTakeFocus(HWND form, HWND control)
{
    // A kept handle may by now name a window that is destroyed, hidden or disabled.
    return control && ::IsWindow(control) && ::IsChild(form, control) && ::IsWindowVisible(control)
        && ::IsWindowEnabled(control);
}

// The control kept for one of our forms; none for any other window.
HWND kept(HWND form)
{
    const TControl* control = controlOf(form);
    return control ? control->native().lastFocus : nullptr;
}

} // namespace

void KeepFocus(HWND form)
{
    HWND focus = ::GetFocus();
    // IsChild is false for the form itself, so focus on the bare form leaves the control kept
    // earlier in place.
    if (TControl* control = controlOf(form); control && focus && ::IsChild(form, focus))
        control->native().lastFocus = focus;
}

void KeepFocusOn(HWND form, HWND control)
{
    if (TControl* kept = controlOf(form); kept && control && ::IsChild(form, control))
        kept->native().lastFocus = control;
}

void GiveFocusBack(HWND form, HWND previous)
{
    if (HWND focus = ::GetFocus(); focus && ::IsChild(form, focus))
        return;
    HWND target = canTakeFocus(form, previous) ? previous : kept(form);
    if (!canTakeFocus(form, target))
        target = ::GetNextDlgTabItem(form, nullptr, FALSE);
    if (target)
        ::SetFocus(target);
}
