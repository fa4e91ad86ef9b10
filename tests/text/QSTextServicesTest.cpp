// Tests of the text layer's small services: facet pools and leases, and the range lists that follow edits.
#include "QSSmartRanges.h"
#include "QSSpellCheckDocData.h"
#include "QSTextFacetPool.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A facet that logs its uses.
struct FacetDouble {
    // Outlives the pool, whose facets are deleted at exit.
    static std::vector<std::string>& Log()
    {
        // Allocated once and left undeleted on purpose: a plain static vector could be destroyed
        // before the pool, and ~FacetDouble would then write to a dead object.
        static auto* log = new std::vector<std::string>;
        return *log;
    }
    FacetDouble() { Log().push_back("made"); }
    ~FacetDouble() { Log().push_back("deleted"); }
    void BeginUse() { Log().push_back("begin"); }
    void EndUse() { Log().push_back("end"); }
};

TEST(TextFacetPool, LeasesTakeTheFirstFreeFacetAndShutDownKeepsLeasedOnes)
{
    // The pool is one object for the whole process, so what one test leaves in it is seen by the
    // next.
    auto& pool = QSTextFacetPool<FacetDouble>::GetPool();
    pool.DeleteUnused(); // another test may have left a returned facet in the shared pool
    FacetDouble::Log().clear();
    {
        QSTextFacetLease<FacetDouble> first;
        {
            QSTextFacetLease<FacetDouble> second;
            EXPECT_NE(&first.Get(), &second.Get());
        }
        // The second lease has ended, so its facet at index 1 is free while index 0 is still held
        // by the first. The third lease takes index 1 and no third facet is made.
        QSTextFacetLease<FacetDouble> third;
        EXPECT_EQ(pool.GetSize(), 2u) << "the freed facet is lent again";
        EXPECT_TRUE(pool.IsInUse(1));
    }
    // Two "made" but three "begin" show the reuse. The last two "end" come from the third and
    // first leases, which are destroyed in reverse order.
    EXPECT_EQ(FacetDouble::Log(),
              (std::vector<std::string>{"made", "begin", "made", "begin", "end", "begin", "end", "end"}));
    QSTextFacetLease<FacetDouble> held;
    FacetDouble* heldFacet = &held.Get();
    // Two facets exist here and one is leased, so one is deleted and one stays.
    pool.DeleteUnused();
    EXPECT_EQ(pool.GetFacetCount(), 1u);
    EXPECT_EQ(&held.Get(), heldFacet) << "a leased facet keeps its place";
    // The only facet left is held, so this lease can't be given the same one.
    QSTextFacetLease<FacetDouble> again;
    EXPECT_NE(&again.Get(), heldFacet);
}

TEST(TextFacetPool, DeferredLeaseAcquiresAndReleasesOnce)
{
    // A deferred lease holds nothing until Acquire. The second Acquire changes nothing, and so
    // does the second Release, or the log would have two "end" entries.
    QSTextFacetLease<FacetDouble> lease{QSTextFacetLease<FacetDouble>::Deferred{}};
    EXPECT_FALSE(lease.IsHeld());
    lease.Acquire();
    lease.Acquire();
    EXPECT_TRUE(lease.IsHeld());
    // Cleared after acquiring, so that only what Release does is compared.
    FacetDouble::Log().clear();
    lease.Release();
    lease.Release();
    EXPECT_EQ(FacetDouble::Log(), std::vector<std::string>{"end"});
}

using Ranges = std::vector<QSGenericRange<int>>;

TEST(SmartRanges, EditsTable)
{
    struct Row {
        const char* name;
        bool dropOnEdit;
        Ranges before;
        // An insertion happens at this offset. A deletion ends here and reaches back: offset 30
        // with change -5 removes 25 to 30.
        std::int32_t offset;
        std::int32_t change;
        Ranges after;
    };
    // Worked case: removing 25 to 30 from {27, 40} pulls the start back to 25 and the end to 35.
    // With dropping on, touching is enough: a deletion of 6 to 10 drops {10, 20}, while one of 5
    // to 9 moves it to {6, 16}. Near the largest offset, adding 58 stops at 2147483647 instead of
    // overflowing, and that range is kept although it is now empty, unlike one emptied by a
    // deletion.
    const Row rows[] = {
        {"insertion touching a range drops it", true, {{5, 10}, {20, 25}}, 10, 3, {{23, 28}}},
        {"insertion inside grows it", false, {{5, 10}, {20, 25}}, 7, 3, {{5, 13}, {23, 28}}},
        {"insertion before moves", false, {{5, 10}}, 0, 2, {{7, 12}}},
        {"deletion straddling an end", false, {{27, 40}}, 30, -5, {{25, 35}}},
        {"deletion inside a range shrinks it", false, {{10, 20}}, 15, -3, {{10, 17}}},
        {"deletion before moves back", true, {{10, 20}}, 5, -5, {{5, 15}}},
        {"deletion inside a dropped range drops it", true, {{10, 20}, {30, 35}}, 15, -3, {{27, 32}}},
        {"deletion over several dropped ranges drops them all", true, {{2, 6}, {8, 9}, {10, 14}, {20, 24}}, 12, -8,
         {{12, 16}}},
        {"deletion ending where a dropped range starts drops it", true, {{10, 20}}, 10, -4, {}},
        {"deletion before a dropped range moves it", true, {{10, 20}}, 9, -4, {{6, 16}}},
        {"overlapping ranges: the one before the deletion stays", false, {{0, 10}, {2, 3}}, 7, -2, {{0, 8}, {2, 3}}},
        {"overlapping dropped ranges: only the met one goes", true, {{0, 10}, {2, 3}, {4, 12}}, 7, -2, {{2, 3}}},
        {"a stored range at the end of the offsets moves no further", false, {{2147483640, 2147483645}}, 0, 58,
         {{2147483647, 2147483647}}},
        {"range inside a deletion goes", false, {{2, 6}, {8, 9}, {10, 14}}, 12, -8, {{2, 4}, {4, 6}}},
        {"a range emptied by deletion goes", false, {{10, 12}}, 12, -2, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The drop rule belongs to the whole list, so each row needs a list of its own.
        QSSmartRanges ranges(r.dropOnEdit);
        for (const auto& range : r.before)
            ranges.AddRange(range);
        ranges.ShiftForEdit(r.offset, r.change);
        EXPECT_EQ(ranges.GetRanges(), r.after);
    }
}

TEST(SmartRanges, AddKeepsStartOrderAndDropsEmptyRanges)
{
    QSSmartRanges ranges;
    ranges.AddRange({20, 25});
    ranges.AddRange({5, 8});
    // Has the same start as {5, 8} and is expected after it: equal starts keep the order in which
    // they were added.
    ranges.AddRange({5, 6});
    // Start equals end, so the range is empty and is not stored.
    ranges.AddRange({9, 9});
    EXPECT_EQ(ranges.GetRanges(), (Ranges{{5, 8}, {5, 6}, {20, 25}}));
}

TEST(SpellCheckDocData, StoredCountsAreBoundedByTheBytesLeft)
{
    QSSpellCheckDocData data;
    data.GetRanges().AddRange({1, 4});
    data.GetWords() = {"Tavrin", "AV"};
    QSSpellCheckDocData read;
    // A round trip: the ranges, the drop rule and the words must come back as written.
    texttest::ReadBinary(texttest::WriteBinary(data), read);
    EXPECT_EQ(read.GetRanges().GetRanges(), (Ranges{{1, 4}}));
    EXPECT_TRUE(read.GetRanges().IsDropOnEdit());
    EXPECT_EQ(read.GetWords(), data.GetWords());

    // A stored range count far beyond the data is damage, found before anything is made for it.
    const std::string huge = texttest::Framed(texttest::Bool(true) + texttest::Int32(0x7FFFFFF0));
    QSSmartRanges ranges;
    texttest::ExpectCorrupted([&] { texttest::ReadBinary(huge, ranges); });
    // A negative count is not treated as damage: the read must succeed and give no ranges, whereas
    // the huge count above must throw.
    const std::string negative = texttest::Framed(texttest::Bool(true) + texttest::Int32(-5));
    texttest::ReadBinary(negative, ranges);
    EXPECT_TRUE(ranges.GetRanges().empty());
}

} // namespace
