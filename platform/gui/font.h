#pragma once

#include <string>

struct TFont {
    std::string Name;
    // Negative: the character height in pixels at 96 dpi.
    int Height = -11;
};
