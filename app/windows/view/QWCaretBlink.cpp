// The blink of the caret a host widget draws over its back buffer.
#include "QWCaretBlink.h"

#include "Caret.h"
#include "GdiQt.h"

#include <QApplication>
#include <QWidget>

QWCaretBlink::QWCaretBlink(QWidget& focusWidget, QWidget& paintWidget, const gdi::WindowHost& host)
    : mFocusWidget(focusWidget), mPaintWidget(paintWidget), mHost(host)
{
    QObject::connect(&mTimer, &QTimer::timeout, &mPaintWidget, [this] { Toggle(); });
}

void QWCaretBlink::Restart()
{
    mOn = true;
    const int flash = QApplication::cursorFlashTime();
    // A hidden caret (a range is selected) has nothing to blink, nor has one scrolled out of the view:
    // the timer would wake an idle program twice a second for as long as it lasts. Showing it again,
    // or scrolling it back into the view (its text draws it there), restarts the blink.
    if (flash > 0 && mFocusWidget.hasFocus() && IsCaretInView())
        mTimer.start(flash / 2);
    else
        mTimer.stop();
    UpdateOldAndNewPlace();
}

// Only the two places are copied again: a caret that moves with every key made the whole widget be
// copied from the back buffer for each key.
void QWCaretBlink::UpdateOldAndNewPlace()
{
    const gdi::CaretView caret = gdi::CaretOf(&mHost);
    const QRect place = caret.visible ? gdi::ToQRect(caret.rect) : QRect();
    if (!mPlace.isEmpty())
        mPaintWidget.update(mPlace);
    if (!place.isEmpty() && place != mPlace)
        mPaintWidget.update(place);
    mPlace = place;
}

void QWCaretBlink::FocusChanged() { Restart(); }

bool QWCaretBlink::IsCaretShown() const { return mOn && mFocusWidget.hasFocus() && gdi::CaretOf(&mHost).visible; }

bool QWCaretBlink::IsCaretInView() const
{
    const gdi::CaretView caret = gdi::CaretOf(&mHost);
    return caret.visible && mPaintWidget.rect().intersects(gdi::ToQRect(caret.rect));
}

void QWCaretBlink::Toggle()
{
    if (!mFocusWidget.hasFocus() || !IsCaretInView()) {
        mTimer.stop();
        mOn = true;
        return;
    }
    mOn = !mOn;
    UpdateCaretArea();
}

void QWCaretBlink::UpdateCaretArea()
{
    const gdi::CaretView caret = gdi::CaretOf(&mHost);
    if (caret.visible)
        mPaintWidget.update(gdi::ToQRect(caret.rect));
}
