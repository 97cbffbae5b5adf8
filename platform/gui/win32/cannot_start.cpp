#include "platform/gui/application.h"
#include "platform/gui/back_end.h"
#include "wide_text.h"

#include <windows.h>

void SayCannotStart(const std::string& line, const std::string& title)
{
    // A box of its own: a program started from the desktop has no console.
    ::MessageBoxW(nullptr, WideFromUtf8(TApplication::MessageText(line)).c_str(), WideFromUtf8(title).c_str(),
        MB_ICONERROR | MB_OK);
}
