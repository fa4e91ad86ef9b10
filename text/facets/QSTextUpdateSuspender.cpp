// Keeps a text from redrawing while it is changed in several steps, and lets it draw once at the end.
#include "QSTextUpdateSuspender.h"

#include "QSTextInterface.h"

QSTextUpdateSuspender::QSTextUpdateSuspender(QSTextInterface& text, bool redraw) : mText(text), mRedraw(redraw)
{
    mText.SuspendUpdates();
}

QSTextUpdateSuspender::~QSTextUpdateSuspender()
{
    try {
        Resume();
    } catch (...) {
        // A redraw that fails while the scope unwinds must not end the program.
    }
}

// Resuming twice would take back a suspension that belongs to an enclosing scope.
void QSTextUpdateSuspender::Resume()
{
    if (mDone)
        return;
    mDone = true;
    mText.ResumeUpdates(mRedraw);
}
