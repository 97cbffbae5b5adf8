#include "name_list_fixture.h"

std::string NumberedLines(int count, const std::string& terminator)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "name" + std::to_string(i) + terminator;
    return text;
}
