#pragma once

// Private to the Qt back end.

#include "platform/gui/font.h"

#include <QFont>

// The font as this desktop can show it: the family when it is installed,
// the desktop's own otherwise, at the font's pixel height.
QFont FontFor(const TFont& font);
