#include "platform/gui/button.h"
#include "platform/gui/form.h"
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

std::string TButton::Caption() const
{
    const std::string text = WindowText(hwndOf(*this));
    std::string caption;
    for (std::size_t i = 0; i < text.size(); ++i) {
        caption += text[i];
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            ++i;
    }
    return caption;
}

void TButton::Click()
{
    // What the button tells its form when it is pressed. BM_CLICK would go
    // through the mouse's path, which a hidden window does not take.
    HWND window = hwndOf(*this);
    if (window && ::IsWindowEnabled(window))
        ::SendMessageA(::GetParent(window), WM_COMMAND,
            MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED), reinterpret_cast<LPARAM>(window));
}
