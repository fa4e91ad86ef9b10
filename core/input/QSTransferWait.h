// Waiting for another program to hand its data over (a paste, a drop) or for long work to end: the wait cursor, and once the wait lasts, a window with Cancel.
#pragma once

#include "HeldKeys.h"
#include "QSAbstractSingleton.h"
#include "QSWaitCursor.h"

#include <cstdint>
#include <memory>
#include <string>

class QSBaseProgressDialog;

// The platform's window for a wait that lasts; made at start-up. Without one a wait has no way
// out but the transfer's own time limit.
class QSTransferWaitDisplay : public QSAbstractSingleton<QSTransferWaitDisplay> {
public:
    ~QSTransferWaitDisplay() override;

    // A window, shown at once, that says what the program waits for, with a Cancel button that
    // Escape presses too; while it is up the program's other windows take no input.
    virtual std::unique_ptr<QSBaseProgressDialog> ShowWait(const std::string& title, const std::string& message) = 0;
};

// One wait for the scope: the wait cursor from the start, the window only once the wait has
// lasted a moment, so that an owner that answers at once shows nothing more. The keys typed
// meanwhile (but Escape, the window's Cancel) are kept, and act once the wait is over.
class QSTransferWait {
public:
    QSTransferWait(std::string title, std::string message,
                   std::int64_t windowAfterMilliseconds = kWindowAfterMilliseconds);
    QSTransferWait(const QSTransferWait&) = delete;
    QSTransferWait& operator=(const QSTransferWait&) = delete;
    ~QSTransferWait();

    // Called again and again while the data has not come. Before the window shows, the program
    // takes no input at all: the writer's keys wait for the paste. Once it shows, waiting events
    // run (repaints, Cancel), and the keys are kept. False once the writer pressed Cancel.
    bool KeepWaiting();
    // Whether the writer pressed Cancel, without showing the window.
    bool WasCancelled() const { return mCancelled; }

    // How long a wait lasts before its window shows.
    static constexpr std::int64_t kWindowAfterMilliseconds = 400;

private:
    // First made, last gone: the keys are handed back once the window has gone.
    user::HeldKeys mKeys;
    QSWaitCursor mCursor;
    std::string mTitle;
    std::string mMessage;
    std::int64_t mWindowAfter;
    std::int64_t mStart;
    std::unique_ptr<QSBaseProgressDialog> mWindow;
    bool mCancelled = false;
};
