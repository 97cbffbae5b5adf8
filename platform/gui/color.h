#pragma once

// The system's colours, by their role: the desktop's theme decides the shade.
enum class TColor {
    clBtnFace,
};
