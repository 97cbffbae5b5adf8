/*
 * Ties the disabled state to an object's lifetime, so ShowModally needs only a local
 * WindowsDisabled and a throwing showBox still unwinds through its destructor.
 */
#include "platform/gui/modal_windows.h"
#include "platform/gui/application.h"

WindowsDisabled::WindowsDisabled(ModalWindows& windows, std::function<void()> restored)
    : windows_(windows)
    , restored_(std::move(restored))
{
    windows_.RememberFocus();
    try {
        windows_.DisableAll();
    } catch (...) {
        // A constructor that throws gets no destructor call, so windows already disabled are
        // enabled here; restored_ is not called.
        windows_.EnableAgain();
        windows_.RestoreFocus(windows_.UserIsHere());
        throw;
    }
}

WindowsDisabled::~WindowsDisabled()
{
    // Asked before EnableAgain and restored_ run, so that neither can change the answer.
    const bool userIsHere = windows_.UserIsHere();
    windows_.EnableAgain();
    if (restored_)
        restored_();
    windows_.RestoreFocus(userIsHere);
}

void ShowModally(ModalWindows& windows, const std::function<void()>& showBox)
{
    const WindowsDisabled disabled(windows);
    showBox();
}

TForm* BoxOwner(const std::function<bool(const TForm&)>& isActive)
{
    if (!Application)
        return nullptr;
    TForm* active = Application->FindForm(isActive);
    return active ? active : Application->MainForm();
}
