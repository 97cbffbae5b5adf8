#include "platform/gui/modal_windows.h"

namespace {

class GiveBack {
public:
    explicit GiveBack(ModalWindows& windows)
        : windows_(windows)
    {
    }
    ~GiveBack()
    {
        windows_.EnableAgain();
        windows_.RestoreFocus();
    }
    GiveBack(const GiveBack&) = delete;
    GiveBack& operator=(const GiveBack&) = delete;

private:
    ModalWindows& windows_;
};

} // namespace

void ShowModally(ModalWindows& windows, const std::function<void()>& showBox)
{
    windows.RememberFocus();
    const GiveBack giveBack(windows);
    windows.DisableAll();
    showBox();
}
