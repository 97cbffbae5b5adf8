#include "modal_windows.h"
#include "platform/gui/back_end.h"
#include "wide_text.h"

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    // The caption is the title, UTF-8; the message, the code page's bytes.
    const std::wstring wideText = WideFromAnsi(text);
    const std::wstring wideCaption = WideFromUtf8(caption);
    Win32ModalWindows windows;
    ShowModally(windows,
        [&] { ::MessageBoxW(windows.Owner(), wideText.c_str(), wideCaption.c_str(), MB_ICONERROR | MB_OK); });
}
