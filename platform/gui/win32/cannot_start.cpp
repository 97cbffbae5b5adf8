/*
 * Shows why the program cannot start, then ends the process with code 2.
 */
#include "platform/gui/application.h"
#include "native.h"
#include "wide_text.h"

#include <cstdlib>

[[noreturn]] void CannotStart(const std::string& why)
{
    const std::string title = Application ? Application->Title() : std::string("namelist");
    ::MessageBoxW(nullptr, WideFromUtf8(title + ": " + why + ".").c_str(), WideFromUtf8(title).c_str(),
        MB_ICONERROR | MB_OK);
    // No destructors or atexit handlers run.
    std::_Exit(2);
}
