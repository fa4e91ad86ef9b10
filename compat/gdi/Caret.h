// The caret of each window, drawn by that window's widget over its back buffer.
#pragma once

#include "GdiTypes.h"

namespace gdi {

class WindowHost;

// Each window has a caret of its own, so a window whose text moves or blinks
// while another has the keyboard focus takes nothing from that one; the host
// widget draws its caret only while it has the keyboard focus, so one caret
// shows at a time.

// Makes the window's caret, hidden, replacing the one it had.
bool CreateCaret(WindowHost* window, int width, int height);
// Fails for a window without a caret.
bool DestroyCaret(WindowHost* window);
// In the window's client pixels; fails for a window without a caret.
bool SetCaretPos(WindowHost* window, int x, int y);
Point GetCaretPos(const WindowHost* window);
// Hiding nests: the caret shows when every HideCaret has been matched by a ShowCaret
// and it was shown once after being made. Both fail for a window without a caret.
bool ShowCaret(WindowHost* window);
bool HideCaret(WindowHost* window);

// What the host widget draws: the caret's rectangle in client pixels, when this window
// has a visible caret. Blinking is the widget's own.
struct CaretView {
    bool visible = false;
    Rect rect;
};
CaretView CaretOf(const WindowHost* window);

// A window going away takes its caret with it; hosts call this from their destructor.
void ForgetCaretWindow(const WindowHost* window);

} // namespace gdi
