#pragma once

// Private to the Qt back end; X11 only.

class QWidget;

// A form's left, top, width and height are those of its frame, as the
// design has them: the window manager's borders and caption are taken from
// inside that rectangle rather than added around it.
class FrameExtents {
public:
    // Before the window is first shown: asks the window manager what frame
    // it will give the window, and leaves the client area what is inside the
    // designed rectangle. Where no window manager says, nothing changes.
    static void FitDesign(QWidget* window);
};
