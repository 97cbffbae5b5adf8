#pragma once

#include <string>

// A control's font; left as it is, the font the window is designed in.
struct TFont {
    std::string Name = "MS Sans Serif";
    // Negative: the character height in pixels at 96 dpi.
    int Height = -11;
};
