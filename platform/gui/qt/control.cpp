/*
 * Takes ownership of the native part behind a control and passes bounds to its widget.
 */
#include "platform/gui/control.h"
#include "native.h"

TControl::TControl(std::unique_ptr<Native> native)
    : native_(std::move(native))
{
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height)
{
    widgetOf(*this)->setGeometry(left, top, width, height);
}
