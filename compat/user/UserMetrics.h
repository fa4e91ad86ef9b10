// What the desktop tells about itself: the double-click time and the screen's geometry.
#pragma once

#include "GdiTypes.h"

namespace user {

// Milliseconds within which a second click counts as a double click.
int GetDoubleClickTime();
// The screen's full size in pixels; (0, 0) when there is no screen.
gdi::Size GetScreenSize();
// The part of the screen windows may use (without panels and docks). False when the
// desktop does not report it; the rectangle is then left alone.
bool GetScreenWorkArea(gdi::Rect& workArea);

} // namespace user
