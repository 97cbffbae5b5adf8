#pragma once

#include <string>

// piece, times times over: the long texts of tables of cases.
inline std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
