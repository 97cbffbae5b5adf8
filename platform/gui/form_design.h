#pragma once

#include "platform/gui/color.h"

#include <string>

// What a form is made with: its caption, its frame's bounds in pixels at
// 96 dpi, and its colour.
struct TFormDesign {
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TColor Color = TColor::clBtnFace;
};
