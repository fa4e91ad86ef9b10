// Event construction and the process-wide last event time.
#include "QSEvent.h"

#include "QSClockTicks.h"

namespace {
// Builds the events so that the constructors taking input values, and the default one, all end in
// the four-argument constructor of QSEvent, which alone writes the shared last event time. Copies
// bypass it, so copying an old event leaves that time as it was.
std::int64_t gLastEventTime = 0;
}

QSEvent::QSEvent() : QSEvent(false, false, false, GetClockTicks()) {}

QSEvent::QSEvent(bool control, bool alt, bool shift, std::int64_t time)
    : mControl(control), mAlt(alt), mShift(shift), mTime(time)
{
    // The event constructed last wins, even if its time is earlier than the stored one.
    gLastEventTime = time;
}

QSEvent::~QSEvent() = default;

std::int64_t QSEvent::GetLastEventTime() { return gLastEventTime; }

QSKeyEvent::QSKeyEvent(bool control, bool alt, bool shift, std::int64_t time, const QSKey& key)
    : QSEvent(control, alt, shift, time), mKey(key)
{
}

QSKeyEvent::~QSKeyEvent() = default;

QSMouseEvent::QSMouseEvent(bool control, bool alt, bool shift, std::int64_t time, std::int32_t clickCount,
                           const QSPoint& point, std::int32_t extraValue)
    : QSEvent(control, alt, shift, time), mClickCount(clickCount), mPoint(point), mExtraValue(extraValue)
{
}

QSMouseEvent::~QSMouseEvent() = default;

QSTextEvent::QSTextEvent(std::int32_t value) : mValue(value) {}

QSTextEvent::~QSTextEvent() = default;
