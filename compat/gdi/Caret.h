// The caret: one for the whole program, owned by one window at a time, drawn by that window's widget over its back buffer.
#pragma once

#include "GdiTypes.h"

namespace gdi {

class WindowHost;

// Makes the caret for the window, hidden, replacing any caret of any window.
bool CreateCaret(WindowHost* window, int width, int height);
bool DestroyCaret();
// In the owning window's client pixels.
bool SetCaretPos(int x, int y);
Point GetCaretPos();
// Hiding nests: the caret shows when every HideCaret has been matched by a ShowCaret
// and it was shown once after being made. Both fail for a window without the caret.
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
