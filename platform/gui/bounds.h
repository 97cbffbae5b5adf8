#pragma once

// A window's place and size in pixels at 96 dpi: a form's frame on the
// screen, a control's within its form.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
