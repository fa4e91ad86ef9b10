// Nesting, throttling and scaling of the status-bar progress.
#include "QWProgressUpdater.h"

#include "QWMainFrameInterface.h"
#include "QWStatusBarInterface.h"

#include <algorithm>
#include <utility>

namespace {

// Shows nested operations as a single run in the main frame's status bar. Begin and End count the
// depth: the outermost Begin starts the display and its End stops it, while updates at any depth
// are measured against the outermost maximum. A value passes the throttle in Update first and is
// then scaled by the divisor in Show.
const std::int32_t kMostSteps = 10000;
const double kSmallestShownStep = 0.01;

QWStatusBarInterface* StatusBar()
{
    QWMainFrameInterface* frame = GetMainFrameInterface();
    return frame ? frame->GetStatusBar() : nullptr;
}

} // namespace

QWProgressUpdater::~QWProgressUpdater() = default;

void QWProgressUpdater::Begin(const std::string& title, std::int32_t, std::int32_t maximum, bool quiet)
{
    // The depth rises for an inner run too, so that its End does not stop the outer display.
    if (mDepth++ != 0)
        return;
    mMaximum = maximum;
    mLastShown = 0;
    Start(title, maximum, quiet);
}

void QWProgressUpdater::Update(std::int32_t value)
{
    if (mDepth == 0)
        return;
    // An empty range has no steps to throttle: any move is shown.
    const double moved = static_cast<double>(value) - mLastShown;
    // With a maximum of 1000 and 0 shown last, 10 is held back and 11 is shown.
    const bool shown = mMaximum > 0 ? moved / mMaximum > kSmallestShownStep : moved != 0;
    if (!shown)
        return;
    const std::int32_t clamped = std::clamp(value, 0, std::max(mMaximum, 0));
    Show(clamped);
    mLastShown = clamped;
}

void QWProgressUpdater::End()
{
    if (mDepth == 0)
        return;
    if (--mDepth == 0)
        Stop();
}

void QWProgressUpdater::Start(const std::string& title, std::int32_t maximum, bool quiet)
{
    mDivisor = 1;
    QWStatusBarInterface* bar = StatusBar();
    mShowing = !quiet && bar;
    if (!mShowing)
        return;
    // A maximum of 25,000 is still 12,500 after one halving, so the divisor becomes 4 and the bar
    // counts 6250 steps.
    while (maximum / mDivisor > kMostSteps)
        mDivisor *= 2;
    bar->StartProgress(title, std::max(maximum / mDivisor, 1));
}

void QWProgressUpdater::Show(std::int32_t value)
{
    QWStatusBarInterface* bar = StatusBar();
    if (mShowing && bar)
        bar->ShowProgressValue(value / mDivisor);
}

void QWProgressUpdater::Stop()
{
    QWStatusBarInterface* bar = StatusBar();
    // The mark is lowered even when the bar is gone, and a run that showed nothing does not stop
    // the bar.
    if (std::exchange(mShowing, false) && bar)
        bar->StopProgress();
}
