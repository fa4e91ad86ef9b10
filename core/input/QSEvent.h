// User input as the platform-independent code receives it: key, mouse and text events.
#pragma once

#include "QSGenericRect.h"
#include "QSKey.h"

#include <cstdint>

// The clock time and the modifier keys of one piece of input. Constructing an
// event also records its time as the last event time, which the idle tasks
// use to tell how long the user has been idle.
class QSEvent {
public:
    QSEvent();
    QSEvent(bool control, bool alt, bool shift, std::int64_t time);
    QSEvent(const QSEvent&) = default;
    QSEvent& operator=(const QSEvent&) = default;
    virtual ~QSEvent();

    bool IsControlDown() const { return mControl; }
    bool IsAltDown() const { return mAlt; }
    bool IsShiftDown() const { return mShift; }
    std::int64_t GetTime() const { return mTime; }

    // A consumer marks the event handled to stop further processing.
    void SetHandled() { mHandled = true; }
    bool IsHandled() const { return mHandled; }

    // The time of the most recently constructed event; 0 before the first.
    static std::int64_t GetLastEventTime();

private:
    bool mControl;
    bool mAlt;
    bool mShift;
    std::int64_t mTime;
    bool mHandled = false;
};

class QSKeyEvent : public QSEvent {
public:
    QSKeyEvent(bool control, bool alt, bool shift, std::int64_t time, const QSKey& key);
    ~QSKeyEvent() override;

    QSKey GetKey() const { return mKey; }

private:
    QSKey mKey;
};

class QSMouseEvent : public QSEvent {
public:
    // The extra value is 0 from the mouse handlers; synthesised events pass their own.
    QSMouseEvent(bool control, bool alt, bool shift, std::int64_t time, std::int32_t clickCount,
                 const QSPoint& point, std::int32_t extraValue);
    ~QSMouseEvent() override;

    std::int32_t GetClickCount() const { return mClickCount; }
    // In the coordinates of the receiver; consumers convert it in place.
    QSPoint GetPoint() const { return mPoint; }
    void SetPoint(const QSPoint& point) { mPoint = point; }
    std::int32_t GetExtraValue() const { return mExtraValue; }

private:
    std::int32_t mClickCount;
    QSPoint mPoint;
    std::int32_t mExtraValue;
};

// A notice of the text layer: a value, the clock time and no modifiers.
class QSTextEvent : public QSEvent {
public:
    explicit QSTextEvent(std::int32_t value);
    ~QSTextEvent() override;

    std::int32_t GetValue() const { return mValue; }

private:
    std::int32_t mValue;
};
