// Waiting for another program's data: the wait cursor at once, the window with Cancel after a moment.
#include "QSTransferWait.h"

#include "Clock.h"
#include "QSProgressDialog.h"

#include <utility>

// Turns repeated KeepWaiting calls into a wait that starts without a window, opens one after the
// delay and ends for good on Cancel.
QSTransferWaitDisplay::~QSTransferWaitDisplay() = default;

QSTransferWait::QSTransferWait(std::string title, std::string message, std::int64_t windowAfterMilliseconds)
    : mTitle(std::move(title)), mMessage(std::move(message)), mWindowAfter(windowAfterMilliseconds),
      mStart(SteadyClockMilliseconds())
{
}

QSTransferWait::~QSTransferWait() = default;

bool QSTransferWait::KeepWaiting()
{
    if (mCancelled)
        return false;
    if (!mWindow) {
        QSTransferWaitDisplay* display = QSTransferWaitDisplay::GetInstance();
        // With the default of 400, a call after 399 ms returns here and one after 400 ms goes on
        // to show the window.
        if (!display || SteadyClockMilliseconds() - mStart < mWindowAfter)
            return true;
        mWindow = display->ShowWait(mTitle, mMessage);
        // Without a window the next call tries again.
        if (!mWindow)
            return true;
    }
    mCancelled = mWindow->WasCancelled();
    return !mCancelled;
}
