// Tests of the style-run iterator over a text whose runs are listed.
#include "QSTextStyleRunIterator.h"

#include "QSStyleRunSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = QSGenericRange<int>;

// Answers the listed run containing an offset, and an empty run at or past the end.
class ListedRuns : public QSStyleRunSource {
public:
    explicit ListedRuns(std::vector<QSTextStyleRun> runs) : mRuns(std::move(runs)) {}

    QSTextStyleRun GetStyleRunAt(std::int32_t offset) override
    {
        // The end is exclusive, so adjoining runs never both match: with runs 0 to 2 and 2 to 3,
        // offset 2 gives the second one.
        for (const QSTextStyleRun& run : mRuns) {
            if (offset >= run.GetRange().start && offset < run.GetEnd())
                return run;
        }
        // This empty run is what the iterator meets after the last listed run, and it has to take
        // it as the end of the text.
        return QSTextStyleRun(QSFontDesc(), Range(offset, offset));
    }

private:
    std::vector<QSTextStyleRun> mRuns;
};

// Uses the iterator as a caller's loop would. The loop stops only when the advanced iterator
// equals End, so an iterator that missed the empty run would never let the test finish.
std::vector<Range> Walk(QSStyleRunSource& source)
{
    std::vector<Range> seen;
    for (auto it = QSTextStyleRunIterator::Begin(source); it != QSTextStyleRunIterator::End(); ++it)
        seen.push_back(it.GetRun().GetRange());
    return seen;
}

} // namespace

TEST(QSTextStyleRunIterator, WalksEveryRunThenReachesTheEnd)
{
    struct Row {
        const char* name;
        std::vector<QSTextStyleRun> runs;
        std::vector<Range> want;
    };
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    const Row rows[] = {
        {"one run covers the text", {QSTextStyleRun(bold, Range(0, 5))}, {Range(0, 5)}},
        {"three runs", {QSTextStyleRun(bold, Range(0, 2)), QSTextStyleRun(QSFontDesc(), Range(2, 3)),
                        QSTextStyleRun(bold, Range(3, 7))},
         {Range(0, 2), Range(2, 3), Range(3, 7)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ListedRuns source(r.runs);
        EXPECT_EQ(Walk(source), r.want);
    }

    // The same walk taken step by step: one run means one increment from Begin to End.
    ListedRuns whole({QSTextStyleRun(bold, Range(0, 5))});
    auto it = QSTextStyleRunIterator::Begin(whole);
    EXPECT_TRUE(it != QSTextStyleRunIterator::End());
    ++it;
    EXPECT_TRUE(it == QSTextStyleRunIterator::End());
    ++it;  // advancing the end value leaves it there
    EXPECT_TRUE(it == QSTextStyleRunIterator::End());
}

TEST(QSTextStyleRunIterator, IteratorsDifferByRunOrText)
{
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    ListedRuns a({QSTextStyleRun(bold, Range(0, 5))});
    ListedRuns b({QSTextStyleRun(bold, Range(0, 5))});
    // Two separately made iterators are equal when they stand on the same run of the same source.
    // The sources a and b list identical runs, so the next check passes only if the identity of
    // the source counts too.
    EXPECT_FALSE(QSTextStyleRunIterator::Begin(a) != QSTextStyleRunIterator::Begin(a));
    EXPECT_TRUE(QSTextStyleRunIterator::Begin(a) != QSTextStyleRunIterator::Begin(b));
    ListedRuns shorter({QSTextStyleRun(bold, Range(0, 4))});
    EXPECT_TRUE(QSTextStyleRunIterator::Begin(a) != QSTextStyleRunIterator::Begin(shorter));
}
