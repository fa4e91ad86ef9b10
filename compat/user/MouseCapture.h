// Mouse capture for a drag: the window with the keyboard focus takes every mouse event until it lets go.
#pragma once

#include <cstdint>

namespace user {

// Names a window that took the capture; 0 is none.
using CaptureOwner = std::uintptr_t;

// Gives the mouse capture to the window that has the keyboard focus; answers that
// window, or 0 when no window has the focus.
CaptureOwner CaptureMouseForFocusWindow();
// Releases the capture when the window holding it is the one named; does nothing
// otherwise (another window took the capture since, or the window is gone).
void ReleaseMouseCapture(CaptureOwner owner);
// The window holding the capture, or 0.
CaptureOwner GetMouseCaptureOwner();

} // namespace user
