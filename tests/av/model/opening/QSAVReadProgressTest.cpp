// The progress a reading posts: its range, and increments that add up to the work done without one per unit.
#include "QSAVReadProgress.h"

#include "QSMessage.h"
#include "QSNotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pm = QSProgressMessages;

namespace {

// Records what is posted through the shared notification center while it lives: each start message
// becomes a "min-max" string in ranges, each increment an amount in steps.
class ProgressRecorder : public QSObserver {
public:
    ProgressRecorder()
    {
        QSNotificationCenter::GetCenter().AddObserver(this, pm::kStartProgress, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, pm::kIncrementProgress, nullptr);
    }
    ~ProgressRecorder() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& notification) override
    {
        // The cast picks the kind of message; a null message or one of another type fails both
        // casts and is ignored.
        if (const auto* start = dynamic_cast<const pm::QSStartProgressMessage*>(notification.message))
            ranges.push_back(std::to_string(start->GetMinimum()) + "-" + std::to_string(start->GetMaximum()));
        else if (const auto* step = dynamic_cast<const pm::QSIncrementProgressMessage*>(notification.message))
            steps.push_back(step->GetAmount());
    }
    std::int64_t Total() const
    {
        // The amounts are 32-bit, so they are added up in 64 bits.
        std::int64_t total = 0;
        for (const std::int32_t step : steps)
            total += step;
        return total;
    }

    std::vector<std::string> ranges;
    std::vector<std::int32_t> steps;
};

} // namespace

TEST(QSAVReadProgress, PostsItsRangeAndAHundredthAtATime)
{
    struct Row {
        const char* name;
        std::int64_t total;
        // Positions handed to Reached in order, counted from the start rather than from the
        // previous call.
        std::vector<std::int64_t> reached;
        const char* range;
        std::size_t steps;
        std::int64_t sum;
    };
    // 100001 calls must give only 100 increments, 1000 units each on average.
    std::vector<std::int64_t> eachUnit;
    for (std::int64_t done = 0; done <= 100000; ++done)
        eachUnit.push_back(done);
    std::vector<std::int64_t> fewUnits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Steps follow the furthest position so far: 0, 512, 1000 gives 512 and 488, while 600, 300,
    // 600 gives a single 600.
    const Row rows[] = {
        {"every byte of a long file", 100000, eachUnit, "0-100000", 100, 100000},
        {"a short file: every unit shows", 10, fewUnits, "0-10", 10, 10},
        {"a chunk at a time, the last one short", 1000, {0, 512, 1000}, "0-1000", 2, 1000},
        {"positions going back add nothing", 1000, {600, 300, 600}, "0-1000", 1, 600},
        {"a position past the end counts to the end", 1000, {5000}, "0-1000", 1, 1000},
        // An empty range would leave the dialog dividing by zero.
        {"an empty file", 0, {0, 0}, "0-1", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Made anew for each row so nothing carries over, and before the progress so that it is
        // already registered when the range is posted.
        ProgressRecorder recorder;
        QSAVReadProgress progress(r.total);
        for (const std::int64_t done : r.reached)
            progress.Reached(done);
        // Comparing the whole list also proves that the range is posted exactly once.
        EXPECT_EQ(recorder.ranges, std::vector<std::string>{r.range});
        EXPECT_EQ(recorder.steps.size(), r.steps);
        // The count alone would miss a lost remainder; the sum shows that the increments cover all
        // the work.
        EXPECT_EQ(recorder.Total(), r.sum);
    }
}
