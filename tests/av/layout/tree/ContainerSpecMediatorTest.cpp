// Tests of the container-specification mediator: the areas of a page restack when one of them changes, and the owner hears of every run.
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVContainerSpecMediator.h"
#include "QSAVContainerSpecMediatorOwnerInterface.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// It counts the calls and does nothing else. A test compares the count with the number of mediator
// runs, so a missing or a doubled call shows up.
class CountingOwner : public QSAVContainerSpecMediatorOwnerInterface {
public:
    void SpecsChanged() override { ++specsChanged; }
    int specsChanged = 0;
};

// Counts the runs of the mediator, nested ones included.
class CountingMediator : public QSAVContainerSpecMediator {
public:
    // The owner goes straight to the base class. The counting lies entirely in the override below,
    // so the restacking under test is that of the base class.
    explicit CountingMediator(QSAVContainerSpecMediatorOwnerInterface* owner) : QSAVContainerSpecMediator(owner) {}
    // Runs a colleague sets off while another run is still going come through this virtual method
    // too, which is how the nested ones get counted. The work itself must still be forwarded, or
    // no area would move and no owner would hear of it.
    void ColleagueChanged(QSTypedColleague* colleague) override
    {
        ++runs;
        QSAVContainerSpecMediator::ColleagueChanged(colleague);
    }
    int runs = 0;
};

// What a row says plays no part in these tests, just how many rows there are: seven rows of 18
// points make the detailed header 126 high, eight make it 144. The count must not be negative,
// since the cast would turn it into a huge size.
std::vector<std::string> Entries(int count) { return std::vector<std::string>(static_cast<std::size_t>(count)); }

// A page area (36, 36, 540, 720) stacked as a window shows it: header 40
// high, a detailed header of seven 18-point rows, the body, and a footer
// 30 high pinned one point above the page area's bottom (756).
struct StackedPage {
    // The declaration order matters. Members are destroyed in reverse, so the specs go first, then
    // the mediator they point to, and the owner that the mediator points to goes last.
    CountingOwner owner;
    CountingMediator mediator{&owner};
    QSAVPageContainerSpec page;
    QSAVHeaderFooterContainerSpec header;
    QSAVHeaderFooterContainerSpec footer;
    QSAVComplexAVHeaderContainerSpec detailed;
    QSAVPaginationContextContainerSpec context;
    QSAVMultiColumnContainerSpec body;

    // The locations are set before the joins, while the specs have no mediator, so the page is
    // built as written instead of being restacked halfway through.
    StackedPage()
    {
        page.SetPageDimensions(QSRect(36, 36, 540, 720));
        header.SetID("QSHDR");
        header.SetLocation(QSRect(36, 36, 540, 40));
        footer.SetID("QSFTR");
        // The page area ends at 36 + 720 = 756, so a footer 30 high starts at 756 - 1 - 30 = 725.
        footer.SetLocation(QSRect(36, 725, 540, 30));
        detailed.SetLocation(QSRect(36, 76, 540, 126));
        detailed.SetHeaderEntries(Entries(7));
        // The body starts where the detailed header ends, 76 + 126 = 202, and ends at 202 + 522 =
        // 724, one point above the footer's top at 725.
        body.SetLocation(QSRect(36, 202, 540, 522));
        // Joined as the window joins them: header, footer, body, detailed header, context, page.
        Join(header, kAVPageHeaderColleague);
        Join(footer, kAVPageFooterColleague);
        Join(body, kAVBodyColleague);
        Join(detailed, kAVDetailedHeaderColleague);
        Join(context, kAVPaginationContextColleague);
        Join(page, kAVPageSpecColleague);
        // Sets off a run with all six colleagues in place, so the page has settled before a test
        // changes it.
        detailed.LocationChanged();
        // Both counters go back to zero together. The tests compare them with each other, and the
        // runs of the setup must not count towards the change under test.
        owner.specsChanged = 0;
        mediator.runs = 0;
    }

    // The type is set first, so the colleague already carries its role when it meets the mediator.
    // The mediator's address is kept by the colleague, so a StackedPage must stay where it was
    // built.
    void Join(QSTypedColleague& colleague, std::int32_t type)
    {
        colleague.SetType(type);
        colleague.SetMediator(&mediator);
    }
};

// The expected rectangles for one kind of page, in stacking order from top to bottom.
struct Locations {
    QSRect header;
    QSRect detailed;
    QSRect body;
    QSRect footer;
};

// A spec holds two locations, one for the first page and one for the others, and a change may
// reach just one of them, so both are compared. The trace adds the area's name to a failure, as
// the same two checks serve four areas.
void ExpectLocations(const QSAVContainerSpec& spec, const QSRect& first, const QSRect& other, const char* area)
{
    SCOPED_TRACE(area);
    EXPECT_EQ(spec.GetFirstPageLocation(), first);
    EXPECT_EQ(spec.GetOtherPageLocation(), other);
}

TEST(ContainerSpecMediator, RestacksTheAreasOfAPage)
{
    // The four rectangles of the settled page. A row that uses these names expects that area to be
    // back at, or still at, its starting place.
    const QSRect header(36, 36, 540, 40);
    const QSRect detailed(36, 76, 540, 126);
    const QSRect body(36, 202, 540, 522);
    const QSRect footer(36, 725, 540, 30);
    struct Row {
        const char* name;
        // Makes the one change of the row on a freshly stacked page. What follows from it is left
        // to the mediator.
        std::function<void(StackedPage&)> change;
        // First page and other pages are expected separately. With the detailed header on the
        // first page only, the body there still starts at 202, while on the other pages it starts
        // at 76 and is 724 - 76 = 648 high.
        Locations first;
        Locations other;
    };
    // The heights follow from the neighbours. A header of 60 ends at 96, the detailed header then
    // ends at 222, and the body keeps its bottom at 724: 724 - 222 = 502. A footer of 40 is pinned
    // at 756 - 1 - 40 = 715, so the body ends at 714 and is 512 high. With the footer hidden the
    // body ends at 754, one point above the footer's end at 755. The least body height is 108:
    // below a header of 600 the body starts at 36 + 600 + 126 = 762 and ends at 870, past the page
    // area.
    const Row rows[] = {
        {"nothing moved: the stacked page is stable", [](StackedPage& p) { p.header.SetLocation(p.header.GetFirstPageLocation()); },
         {header, detailed, body, footer}, {header, detailed, body, footer}},
        {"header grows: the detailed header moves down, the body's top follows and its bottom stays",
         [](StackedPage& p) { p.header.SetLocation(QSRect(36, 36, 540, 60)); },
         {QSRect(36, 36, 540, 60), QSRect(36, 96, 540, 126), QSRect(36, 222, 540, 502), footer},
         {QSRect(36, 36, 540, 60), QSRect(36, 96, 540, 126), QSRect(36, 222, 540, 502), footer}},
        {"header hidden: the detailed header starts where the header would",
         [](StackedPage& p) { p.header.SetWhichPages(kAVNoPages); },
         {header, QSRect(36, 36, 540, 126), QSRect(36, 162, 540, 562), footer},
         {header, QSRect(36, 36, 540, 126), QSRect(36, 162, 540, 562), footer}},
        {"detailed header gains a row: the body starts 18 points lower",
         [](StackedPage& p) { p.detailed.SetHeaderEntries(Entries(8)); },
         {header, QSRect(36, 76, 540, 144), QSRect(36, 220, 540, 504), footer},
         {header, QSRect(36, 76, 540, 144), QSRect(36, 220, 540, 504), footer}},
        {"detailed header on the first page only: other pages start their body below the header",
         [](StackedPage& p) { p.detailed.SetWhichPages(kAVFirstPageOnly); },
         {header, detailed, body, footer}, {header, detailed, QSRect(36, 76, 540, 648), footer}},
        {"detailed header on no page: the body follows the header",
         [](StackedPage& p) { p.detailed.SetWhichPages(kAVNoPages); },
         {header, detailed, QSRect(36, 76, 540, 648), footer}, {header, detailed, QSRect(36, 76, 540, 648), footer}},
        {"footer moved up is pinned back to the page area's bottom",
         [](StackedPage& p) { p.footer.SetFirstPageLocation(QSRect(36, 700, 540, 30)); },
         {header, detailed, body, footer}, {header, detailed, body, footer}},
        {"footer ending exactly at the page area's bottom is pinned one point above it",
         [](StackedPage& p) { p.footer.SetFirstPageLocation(QSRect(36, 726, 540, 30)); },
         {header, detailed, body, footer}, {header, detailed, body, footer}},
        {"footer grows: pinned on every page, the body ends one point above it",
         [](StackedPage& p) { p.footer.SetLocation(QSRect(36, 700, 540, 40)); },
         {header, detailed, QSRect(36, 202, 540, 512), QSRect(36, 715, 540, 40)},
         {header, detailed, QSRect(36, 202, 540, 512), QSRect(36, 715, 540, 40)}},
        {"footer grows downwards on the other pages: pinned back onto the page",
         [](StackedPage& p) { p.footer.SetOtherPageLocation(QSRect(36, 725, 540, 60)); },
         {header, detailed, body, footer}, {header, detailed, QSRect(36, 202, 540, 492), QSRect(36, 695, 540, 60)}},
        {"footer hidden: the body reaches down to where the footer ends",
         [](StackedPage& p) { p.footer.SetWhichPages(kAVNoPages); },
         {header, detailed, QSRect(36, 202, 540, 552), footer}, {header, detailed, QSRect(36, 202, 540, 552), footer}},
        {"hole punch on: every area moves 18 points right and narrows by as much",
         [](StackedPage& p) { p.page.SetOffsetForHolePunch(true); },
         {QSRect(54, 36, 522, 40), QSRect(54, 76, 522, 126), QSRect(54, 202, 522, 522), QSRect(54, 725, 522, 30)},
         {QSRect(54, 36, 522, 40), QSRect(54, 76, 522, 126), QSRect(54, 202, 522, 522), QSRect(54, 725, 522, 30)}},
        {"hole punch on and off again restores every area",
         [](StackedPage& p) {
             // The left edge goes from 36 to 54 and the width from 540 to 522. Switching off must
             // undo both, or repeated switching would let the areas creep to the right.
             p.page.SetOffsetForHolePunch(true);
             p.page.SetOffsetForHolePunch(false);
         },
         {header, detailed, body, footer}, {header, detailed, body, footer}},
        {"header grows past the body: the body keeps its least height and reaches below the footer",
         [](StackedPage& p) { p.header.SetLocation(QSRect(36, 36, 540, 600)); },
         {QSRect(36, 36, 540, 600), QSRect(36, 636, 540, 126), QSRect(36, 762, 540, 108), footer},
         {QSRect(36, 36, 540, 600), QSRect(36, 636, 540, 126), QSRect(36, 762, 540, 108), footer}},
        {"footer grows past the body: the body keeps its least height",
         [](StackedPage& p) { p.footer.SetLocation(QSRect(36, 300, 540, 500)); },
         {header, detailed, QSRect(36, 202, 540, 108), QSRect(36, 255, 540, 500)},
         {header, detailed, QSRect(36, 202, 540, 108), QSRect(36, 255, 540, 500)}},
        {"hole punch set to what it is moves nothing", [](StackedPage& p) { p.page.SetOffsetForHolePunch(false); },
         {header, detailed, body, footer}, {header, detailed, body, footer}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new page for every row, so no change carries over into the next one.
        StackedPage p;
        r.change(p);
        ExpectLocations(p.header, r.first.header, r.other.header, "header");
        ExpectLocations(p.detailed, r.first.detailed, r.other.detailed, "detailed header");
        ExpectLocations(p.body, r.first.body, r.other.body, "body");
        ExpectLocations(p.footer, r.first.footer, r.other.footer, "footer");
        // Just equality is asked for, because the number of runs differs from row to row and a row
        // that moves nothing may have none.
        EXPECT_EQ(p.owner.specsChanged, p.mediator.runs) << "every run, nested or not, ends by telling the owner";
    }
}

TEST(ContainerSpecMediator, NestedRunsEachEndWithOneSpecsChanged)
{
    StackedPage p;
    // One setting changes both locations of the header. The areas below then move one after the
    // other, and their moves call the mediator again from inside the first run.
    p.header.SetLocation(QSRect(36, 36, 540, 60));
    // The header's run, the detailed header's two moves, the body's two moves at least.
    EXPECT_GE(p.mediator.runs, 5);
    EXPECT_EQ(p.owner.specsChanged, p.mediator.runs);

    StackedPage q;
    // Changes both of the context's locations at once and still gives a single run, so a spec
    // tells the mediator once per SetLocation, not once per kind of page.
    q.context.SetLocation(QSRect(0, 0, 10, 10));
    EXPECT_EQ(q.mediator.runs, 1) << "the pagination context moves nothing";
    EXPECT_EQ(q.owner.specsChanged, 1);
}

// There is no header and no detailed header here, so the footer's pin and the body's bottom must
// work without them.
TEST(ContainerSpecMediator, FooterPinOnABarePage)
{
    // The page area (36, 36, 540, 720) ends at 756.
    CountingOwner owner;
    QSAVContainerSpecMediator mediator(&owner);
    QSAVPageContainerSpec page;
    page.SetPageDimensions(QSRect(36, 36, 540, 720));
    QSAVHeaderFooterContainerSpec footer;
    QSAVMultiColumnContainerSpec body;
    // Starts just 10 high, so the stretch down to the footer is plain to see.
    body.SetLocation(QSRect(36, 100, 540, 10));
    const std::pair<QSTypedColleague*, std::int32_t> joins[] = {
        {&page, kAVPageSpecColleague}, {&footer, kAVPageFooterColleague}, {&body, kAVBodyColleague}};
    for (const auto& [colleague, type] : joins) {
        colleague->SetType(type);
        colleague->SetMediator(&mediator);
    }
    // The pin puts the top at 756 - 1 - 30 = 725. The body keeps its top at 100, as nothing stands
    // above it, and stretches to 724, which makes it 624 high.
    footer.SetFirstPageLocation(QSRect(36, 700, 540, 30));
    EXPECT_EQ(footer.GetFirstPageLocation(), QSRect(36, 725, 540, 30));
    EXPECT_EQ(body.GetFirstPageLocation(), QSRect(36, 100, 540, 624));
}

// A footer a file stored off the pin and set to where it stands is not pinned: nothing changed, so nobody is told
// (fuzzing: the mediator target took every setting of the footer for a move).
TEST(ContainerSpecMediator, AFooterSetWhereItStandsIsNotPinned)
{
    CountingOwner owner;
    QSAVContainerSpecMediator mediator(&owner);
    QSAVPageContainerSpec page;
    page.SetPageDimensions(QSRect(36, 36, 540, 720));
    QSAVHeaderFooterContainerSpec footer;
    // The negative height puts the bottom at 740 - 741 = -1, far from the 755 where a pinned
    // footer ends.
    const QSRect stored(37, 740, 730, -741);
    // Set before the footer has a mediator, so it stays exactly as given.
    footer.SetFirstPageLocation(stored);
    const std::pair<QSTypedColleague*, std::int32_t> joins[] = {{&page, kAVPageSpecColleague},
                                                                {&footer, kAVPageFooterColleague}};
    for (const auto& [colleague, type] : joins) {
        colleague->SetType(type);
        colleague->SetMediator(&mediator);
    }
    footer.SetFirstPageLocation(stored);
    EXPECT_EQ(footer.GetFirstPageLocation(), stored);
    // Still zero after both joins and the repeated setting, so joining by itself does not tell the
    // owner either.
    EXPECT_EQ(owner.specsChanged, 0);
    // One point of difference is enough to count as a move. The pin subtracts the negative height:
    // 756 - 1 + 741 = 1496. Left edge and width stay as they were set.
    footer.SetFirstPageLocation(QSRect(37, 739, 730, -741));
    EXPECT_EQ(footer.GetFirstPageLocation(), QSRect(37, 1496, 730, -741)) << "moved, it is pinned";
}

TEST(ContainerSpecMediator, MissingOrMistypedNeighboursEndTheAdjustment)
{
    CountingOwner owner;
    QSAVContainerSpecMediator mediator(&owner);
    QSAVHeaderFooterContainerSpec header;
    // A header spec joined under the detailed header's type is no detailed header.
    QSAVHeaderFooterContainerSpec impostor;
    impostor.SetLocation(QSRect(1, 2, 3, 4));
    header.SetType(kAVPageHeaderColleague);
    header.SetMediator(&mediator);
    impostor.SetType(kAVDetailedHeaderColleague);
    impostor.SetMediator(&mediator);

    // The mediator finds a colleague under the detailed header's type, but one of the wrong class,
    // and must leave it alone. No area moves, so there are no nested runs and the owner hears
    // once.
    header.SetLocation(QSRect(36, 36, 540, 60));
    EXPECT_EQ(impostor.GetFirstPageLocation(), QSRect(1, 2, 3, 4));
    EXPECT_EQ(owner.specsChanged, 1);

    // A type the mediator does not know, and no colleague at all, still tell the owner.
    QSAVMultiColumnContainerSpec stray;
    stray.SetType(42);
    stray.SetMediator(&mediator);
    stray.SetLocation(QSRect(0, 0, 1, 1));
    mediator.ColleagueChanged(nullptr);
    // The count runs on from above: one for the header, one for the stray spec, one for the null
    // colleague.
    EXPECT_EQ(owner.specsChanged, 3);
}

// The numbers lie at the ends of the 32-bit range, where plain signed additions would overflow,
// which is undefined in C++. No resulting coordinates are expected, just that every run still ends
// by telling the owner.
TEST(ContainerSpecMediator, StoredExtremesDoNotOverflow)
{
    StackedPage p;
    // Top plus height would be -4294967294, which does not fit into 32 bits, so the page area's
    // bottom cannot be had by a plain 32-bit sum.
    p.page.SetPageDimensions(QSRect(0, -2147483647, 10, -2147483647));
    p.footer.SetLocation(QSRect(2147483647, 2147483647, 2147483647, 2147483647));
    p.header.SetLocation(QSRect(-2147483647, 2147483647, 2147483647, 2147483647));
    // The shift of 18 points now meets corners that already lie at the ends of the range.
    p.page.SetOffsetForHolePunch(true);
    EXPECT_EQ(p.owner.specsChanged, p.mediator.runs);
}

} // namespace
