#pragma once

#include "platform/gui/bounds.h"
#include "platform/gui/color.h"

#include <string>

// What a form is made with: its caption, its frame's bounds and its colour.
struct TFormDesign {
    std::string Caption;
    TBounds Bounds;
    TColor Color = TColor::clBtnFace;
};
