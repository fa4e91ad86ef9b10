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
    if (flash > 0 && mFocusWidget.hasFocus())
        mTimer.start(flash / 2);
    else
        mTimer.stop();
    // The caret's old place is not known here: the whole widget is copied again.
    mPaintWidget.update();
}

void QWCaretBlink::FocusChanged() { Restart(); }

bool QWCaretBlink::IsCaretShown() const { return mOn && mFocusWidget.hasFocus() && gdi::CaretOf(&mHost).visible; }

void QWCaretBlink::Toggle()
{
    if (!mFocusWidget.hasFocus()) {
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
