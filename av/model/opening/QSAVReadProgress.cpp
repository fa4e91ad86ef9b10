// Moves an open's progress display along with the reading of a file.
#include "QSAVReadProgress.h"

#include "QSMessage.h"
#include "QSNotificationCenter.h"

#include <algorithm>
#include <limits>

namespace pm = QSProgressMessages;

namespace {

constexpr std::int64_t kMaxRange = std::numeric_limits<std::int32_t>::max();

void Post(QSMessage& message)
{
    QSNotification notification{&message, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
}

} // namespace

// A total of zero or less counts as 1 and one past 32 bits is capped, so the cast below cannot
// overflow and the step is at least 1.
QSAVReadProgress::QSAVReadProgress(std::int64_t total)
    : mTotal(std::clamp<std::int64_t>(total, 1, kMaxRange)), mStep(std::max<std::int64_t>(1, mTotal / 100))
{
    pm::QSStartProgressMessage start("", {0, static_cast<std::int32_t>(mTotal)});
    Post(start);
}

void QSAVReadProgress::Reached(std::int64_t done)
{
    done = std::min(done, mTotal);
    // The last piece is posted even when short of a step: with total 1050 and step 10, going from
    // 1045 to 1050 still posts 5.
    if (done - mPosted < mStep && !(done == mTotal && done > mPosted))
        return;
    pm::QSIncrementProgressMessage step(static_cast<std::int32_t>(done - mPosted), "");
    // Moved only after the increment was computed from its old value.
    mPosted = done;
    pm::PostStep(step);
}
