/*
 * Puts the title before the reason, reports it and ends the process without running destructors.
 */
#include "platform/gui/cannot_start.h"
#include "platform/gui/application.h"
#include "platform/gui/back_end.h"

#include <cstdlib>

void CannotStart(const std::string& why)
{
    const std::string title = Application ? Application->Title() : std::string("namelist");
    SayCannotStart(title + ": " + why, title);
    std::_Exit(2);
}
