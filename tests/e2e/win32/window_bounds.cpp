/*
 * Turns a window's edges into place and size, on the screen or within its parent's client area.
 */
#include "window_bounds.h"

Bounds BoundsOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Bounds ClientBounds(HWND child)
{
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return BoundsOf(rect);
}
