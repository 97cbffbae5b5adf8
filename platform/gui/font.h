#pragma once

#include <string>

// A form's font, which its controls take. Left as it is, it is the one
// forms are designed in, as the program's window is.
struct TFont {
    std::string Name = "MS Sans Serif";
    // Negative: the character height in pixels at 96 dpi.
    int Height = -11;
};
