// The blink of the caret a host widget draws over its back buffer.
#pragma once

#include <QRect>
#include <QTimer>

class QWidget;

namespace gdi {
class WindowHost;
}

// The caret shows only while the host has the keyboard focus, so only the
// active window's caret blinks. It shows at once whenever it is made, moved,
// shown or hidden, and blinks from there at the desktop's cursor flash time
// (a flash time of 0 means no blinking). A hidden caret does not blink, nor
// does one outside the paint widget.
class QWCaretBlink {
public:
    // The focus widget takes the keys; the caret is drawn on the paint widget.
    QWCaretBlink(QWidget& focusWidget, QWidget& paintWidget, const gdi::WindowHost& host);
    QWCaretBlink(const QWCaretBlink&) = delete;
    QWCaretBlink& operator=(const QWCaretBlink&) = delete;

    // The caret changed: shown from now on, its old and new place repainted.
    void Restart();
    // The focus came or went.
    void FocusChanged();
    bool IsCaretShown() const;
    bool IsBlinking() const { return mTimer.isActive(); }

private:
    void Toggle();
    bool IsCaretInView() const;
    void UpdateCaretArea();
    // Where the caret was last time it changed, which is where paints since have drawn it.
    void UpdateOldAndNewPlace();

    QWidget& mFocusWidget;
    QWidget& mPaintWidget;
    const gdi::WindowHost& mHost;
    QTimer mTimer;
    bool mOn = true;
    QRect mPlace;  // empty while no caret shows
};
