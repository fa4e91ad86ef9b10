// An observer of the progress notifications: a progress display follows "Start", "Increment" and "Stop Progress".
#pragma once

#include "QSNotificationCenter.h"

#include <cstdint>
#include <string>

// Subscribes at the global notification centre only when asked; the destructor
// removes every subscription of the observer.
class QSProgressInterface : public QSObserver {
public:
    QSProgressInterface() = default;
    QSProgressInterface(const QSProgressInterface&) = delete;
    QSProgressInterface& operator=(const QSProgressInterface&) = delete;
    ~QSProgressInterface() override;

    void Notify(QSNotification& notification) override;

    // Follows or stops following the three progress notifications.
    void Subscribe();
    void Unsubscribe();

protected:
    // The range is the first and last value of the run.
    virtual void Start(std::int32_t first, std::int32_t last) = 0;
    // A step of work done, added to the ones before it since the start.
    virtual void Advance(std::int32_t amount) = 0;
    // Where the work stands, counted from 0 as the steps are.
    virtual void MoveTo(std::int32_t position) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Stop() = 0;
};
