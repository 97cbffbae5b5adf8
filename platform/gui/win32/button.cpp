#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "control.h"
#include "native.h"

TButton::TButton(TForm& owner)
    : TControl(std::make_unique<Native>(CreateChildWindow("BUTTON", BS_PUSHBUTTON, 0, owner)))
{
}

void TButton::SetCaption(const std::string& caption)
{
    // A single ampersand would underline the next letter and make it a
    // keyboard accelerator; doubled, it shows as itself.
    std::string text;
    for (char c : caption) {
        text += c;
        if (c == '&')
            text += '&';
    }
    if (HWND window = hwndOf(*this))
        ::SetWindowTextA(window, text.c_str());
}
