#include "platform/gui/application.h"
#include "native.h"

#include <cstdlib>

[[noreturn]] void CannotStart(const std::string& why)
{
    const std::string title = Application ? Application->Title() : std::string("namelist");
    ::MessageBoxA(nullptr, (title + ": " + why + ".").c_str(), title.c_str(), MB_ICONERROR | MB_OK);
    std::_Exit(2);
}
