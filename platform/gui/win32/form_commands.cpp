#include "form_commands.h"
#include "platform/gui/button.h"
#include "platform/gui/dispatch.h"
#include "control.h"
#include "native.h"

void RouteClick(HWND form, HWND control)
{
    // A disabled form takes no command: one that came in as a message while
    // an error box shows would otherwise start a second box on top of it.
    if (!::IsWindowEnabled(form))
        return;
    // Any program may send a command naming any window: only our own
    // controls, on this form, are taken at their word.
    if (!control || ::GetParent(control) != form)
        return;
    if (auto* button = dynamic_cast<TButton*>(controlOf(control)); button && button->OnClick)
        dispatch(button->OnClick);
}
