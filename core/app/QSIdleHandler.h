// Objects that get a turn on every idle pass of the message loop.
#pragma once

#include <cstdint>
#include <functional>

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

    // Asks for an idle pass in so many milliseconds, for work a handler put
    // off until then: the loop sleeps between events, and with the writer
    // doing nothing no event would come to start that pass. The earliest
    // request waiting counts. Nothing happens without a loop that takes them.
    static void RequestPassIn(std::int64_t milliseconds);
    // The message loop's own way to start a pass at a time; none to stop.
    using PassRequester = std::function<void(std::int64_t milliseconds)>;
    static void SetPassRequester(PassRequester requester);
};
