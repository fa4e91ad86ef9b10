// The status bar's following of the progress notifications.
#include "QWStatusBarInterface.h"

#include "Clock.h"
#include "QSMessage.h"

#include <algorithm>
#include <cstdint>

namespace pm = QSProgressMessages;

namespace {
// Reserves the width of the text pane until the real text arrives.
const char kPlaceholderText[] = "XXXXXXXXXXXXXXX";
} // namespace

QWStatusBarInterface::QWStatusBarInterface()
{
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.AddObserver(this, pm::kStartStatusBarProgress, nullptr);
    center.AddObserver(this, pm::kStopStatusBarProgress, nullptr);
}

QWStatusBarInterface::~QWStatusBarInterface() = default;

void QWStatusBarInterface::Notify(QSNotification& notification)
{
    QSProgressInterface::Notify(notification);
    const std::string name = notification.GetName();
    if (name == pm::kStartStatusBarProgress)
        Subscribe();
    else if (name == pm::kStopStatusBarProgress)
        Unsubscribe();
}

void QWStatusBarInterface::Start(std::int32_t first, std::int32_t last)
{
    // In 64 bits: a range read from anywhere may span more than 32 bits hold.
    const std::int64_t span = std::int64_t{last} - first;
    mSpan = std::clamp<std::int64_t>(span, 0, INT32_MAX);
    mPosition = 0;
    mShown.reset();
    StartProgress(kPlaceholderText, static_cast<std::int32_t>(mSpan));
}

// The control draws itself at once for each move of a pixel, and with it all
// else of the frame waiting to be drawn: a pass over a whole script reports a
// step every ten paragraphs, 2,400 for 1,200 pages, and drawing them was a
// tenth of an undo that laid the script out. A hundredth of the range, 25
// times a second, is as much as the eye follows.
void QWStatusBarInterface::ShowPosition()
{
    constexpr std::int64_t kShortestGap = 40;
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(mPosition, INT32_MIN, INT32_MAX));
    const std::int64_t now = Now();
    if (mShown && value < mSpan) {
        const std::int64_t moved = std::int64_t{value} - *mShown;
        if ((moved < 0 ? -moved : moved) * 100 < mSpan || now - mShownAt < kShortestGap)
            return;
    }
    mShown = value;
    mShownAt = now;
    ShowProgressValue(value);
}

void QWStatusBarInterface::Advance(std::int32_t amount)
{
    mPosition += amount;
    ShowPosition();
}

void QWStatusBarInterface::MoveTo(std::int32_t position)
{
    mPosition = position;
    ShowPosition();
}

std::int64_t QWStatusBarInterface::Now() const { return SteadyClockMilliseconds(); }
