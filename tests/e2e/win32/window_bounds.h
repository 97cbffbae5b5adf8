#pragma once

// Where the program's windows stand, for the end-to-end driver.

#include <windows.h>

#include <ostream>

// Left, top, width and height, as the design gives them.
struct Bounds {
    LONG left, top, width, height;
    bool operator==(const Bounds&) const = default;
    friend void PrintTo(const Bounds& b, std::ostream* out)
    {
        *out << b.left << "," << b.top << " " << b.width << "x" << b.height;
    }
};

Bounds BoundsOf(const RECT& rect);
// A control's bounds in its form's client area.
Bounds ClientBounds(HWND child);
