#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "control.h"
#include "native.h"

namespace {

// A single ampersand would underline the next letter and make it a keyboard
// accelerator; doubled, it shows as itself.
std::string shownAsItStands(const std::string& caption)
{
    std::string text;
    for (char c : caption) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

} // namespace

TButton::TButton(TForm& owner)
    : TControl(std::make_unique<Native>(CreateChildWindow("BUTTON", BS_PUSHBUTTON, 0, owner)))
{
}

// Made with its caption at its place, rather than made and then given them:
// under Wine each is round trips to the server, which the start paid
// (bench/win32/start_bench).
TButton::TButton(TForm& owner, const std::string& caption, const TBounds& bounds)
    : TControl(std::make_unique<Native>(
          CreateChildWindow("BUTTON", BS_PUSHBUTTON, 0, owner, bounds, shownAsItStands(caption))))
{
    KeepBounds(*this, bounds);
}

void TButton::SetCaption(const std::string& caption)
{
    if (HWND window = hwndOf(*this))
        ::SetWindowTextA(window, shownAsItStands(caption).c_str());
}
