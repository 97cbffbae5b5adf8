#pragma once

#include <string>

// A control's font. Left as it is, it is the platform's default for controls.
struct TFont {
    std::string Name = "MS Sans Serif";
    // Negative: the character height in pixels at 96 dpi.
    int Height = -11;
};
