#include "platform/gui/back_end.h"

#include <cstdio>

void SayCannotStart(const std::string& line, const std::string&)
{
    // The standard error: the program is started from a terminal or a
    // desktop's launcher, which keeps what it writes there.
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}
