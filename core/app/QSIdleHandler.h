// Objects that get a turn on every idle pass of the message loop.
#pragma once

// Each handler is in the process-wide idle list from the start of its
// construction to the start of its destruction. The list does not own them.
class QSIdleHandler {
public:
    QSIdleHandler();
    QSIdleHandler(const QSIdleHandler&) = delete;
    QSIdleHandler& operator=(const QSIdleHandler&) = delete;
    virtual ~QSIdleHandler();

    virtual void OnIdle() = 0;
    virtual bool WantsMoreIdleTime();

    // Calls OnIdle of every handler in registration order, once each. Handlers
    // may construct or destroy handlers meanwhile: one added during the walk
    // gets its first turn on the next pass, one destroyed is not called.
    static void RunAll();

    // True at the first handler (in registration order) that wants more time.
    static bool AnyWantsIdleTime();
};
