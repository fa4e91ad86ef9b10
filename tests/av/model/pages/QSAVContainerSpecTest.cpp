// Tests of the container specifications: page admission, locations and the mediator, the header/footer and body areas.
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSAVPaginationContextContainerSpec.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// A multi-column specification whose location changes are counted.
class WatchedBody : public QSAVMultiColumnContainerSpec {
public:
    // Counts before handing on to the base version, which must still run because it resizes the
    // columns from the new location. The count shows how often the hook is called, even when the
    // mediator hears nothing.
    void FirstPageLocationChanged() override
    {
        ++firstChanged;
        QSAVMultiColumnContainerSpec::FirstPageLocationChanged();
    }
    int firstChanged = 0;
};

} // namespace

// Page numbers start at 0, so page 0 is the first page and page 3 stands for a later one.
TEST(QSAVContainerSpec, WhichPagesAdmitsPages)
{
    struct Row {
        std::int32_t whichPages;
        bool first, third;
    };
    // 2 admits both pages tried, 0 only the first and 1 only the later one. 3 and the out-of-range
    // -1 admit neither, so an unknown value shuts an area out instead of falling back to every
    // page.
    const Row rows[] = {{2, true, true}, {0, true, false}, {1, false, true}, {3, false, false}, {-1, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.whichPages);
        QSAVHeaderFooterContainerSpec header;
        header.SetID("QSHDR");
        header.SetWhichPages(r.whichPages);
        EXPECT_EQ(header.AdmitsPage(0), r.first);
        EXPECT_EQ(header.AdmitsPage(3), r.third);
        // A new page for each row keeps the area count down to what this one header adds: one area
        // if page 3 is admitted, none if not.
        RecordingPage page;
        header.CreateContainers(3, page);
        EXPECT_EQ(page.areas.size(), r.third ? 1u : 0u);

        // The page body comes on every page.
        QSAVPaginationContextContainerSpec context;
        // The context gets the same setting as the header and still adds its area for 3 and -1.
        // Looking at the last entry works whether or not the header added one before it.
        context.SetWhichPages(r.whichPages);
        context.CreateContainers(0, page);
        EXPECT_EQ(page.areas.back(), "page body");
    }
}

// The specifications are called through their base class, so each area name shows which override
// ran and, for header/footer specifications, which field identifier it chose.
TEST(QSAVContainerSpec, EachAreaMakesItsOwnContainers)
{
    QSAVHeaderFooterContainerSpec header, footer, other;
    header.SetID("QSHDR");
    footer.SetID("QSFTR");
    other.SetID("QSHL");
    QSAVMultiColumnContainerSpec body;
    QSAVComplexAVHeaderContainerSpec detailedHeader;
    // This is the only page setting changed here. The other four keep their defaults, and the
    // results show that those admit both pages.
    detailedHeader.SetWhichPages(kAVFirstPageOnly);
    RecordingPage first, second;
    // The list type is spelled out because the addresses have different pointer types, from which
    // no common element type can be deduced.
    for (QSAVContainerSpec* spec : std::initializer_list<QSAVContainerSpec*>{&header, &footer, &other, &body,
                                                                             &detailedHeader}) {
        spec->CreateContainers(0, first);
        spec->CreateContainers(1, second);
    }
    // Only QSHDR leads to field 4. QSHL gets field 5 just as QSFTR does, so the identifier is
    // compared with the header's and anything else tried here counts as a footer.
    EXPECT_EQ(first.areas, (std::vector<std::string>{"QSHDR field 4", "QSFTR field 5", "QSHL field 5", "body", "detailed header"}));
    EXPECT_EQ(second.areas, (std::vector<std::string>{"QSHDR field 4", "QSFTR field 5", "QSHL field 5", "body"}));
}

// The mediator's count is cumulative through the whole test, so each expected number builds on the
// steps before it and the order of the calls matters.
TEST(QSAVContainerSpec, LocationsTellTheMediatorOnlyOfChanges)
{
    CountingMediator mediator;
    WatchedBody body;
    body.SetMediator(&mediator);
    const QSRect r(36, 100, 540, 500);

    body.SetFirstPageLocation(r);
    EXPECT_EQ(mediator.changes, 1);
    // Setting an equal rectangle sends no notice, but FirstPageLocationChanged runs all the same,
    // which is why firstChanged reaches 2 while the mediator stays at 1.
    body.SetFirstPageLocation(r);
    EXPECT_EQ(mediator.changes, 1);
    EXPECT_EQ(body.firstChanged, 2);

    // The first page already lies at r, so only the other pages' location is new here. The two
    // calls together add two notices, taking the count from 1 to 3.
    body.SetLocation(r);
    body.SetLocation(r);
    EXPECT_EQ(mediator.changes, 3);
    EXPECT_EQ(body.GetOtherPageLocation(), r);
    EXPECT_EQ(body.GetLocation(0), r);

    // From here the two locations differ, so GetLocation(1) shows that pages after the first take
    // the other-page rectangle.
    body.SetOtherPageLocation(QSRect(36, 50, 540, 600));
    EXPECT_EQ(mediator.changes, 4);
    EXPECT_EQ(body.GetLocation(1), QSRect(36, 50, 540, 600));
    // 2 is what a new specification already holds, so setting it is no change. 3 differs and
    // brings the fifth notice.
    body.SetWhichPages(2);
    EXPECT_EQ(mediator.changes, 4);
    body.SetWhichPages(3);
    EXPECT_EQ(mediator.changes, 5);
}

TEST(QSAVMultiColumnContainerSpec, ColumnsFollowTheFirstPageLocation)
{
    QSAVMultiColumnContainerSpec body;
    // Both columns start at top 36 with a placeholder height of 1, so any other height seen later
    // was worked out from the page location.
    body.SetColumnRects({QSRect(9, 36, 207, 1), QSRect(234, 36, 288, 1)});
    body.SetFirstPageLocation(QSRect(36, 100, 540, 500));
    // A column reaches from its own top to the bottom of the body: 500 - 36 = 464.
    EXPECT_EQ(body.GetColumnRects()[0].height, 464);
    EXPECT_EQ(body.GetColumnRects()[1].height, 464);
    // If the columns followed this rectangle they would become 700 - 36 = 664. They keep 464
    // because only the first-page location drives them.
    body.SetOtherPageLocation(QSRect(36, 10, 540, 700));
    EXPECT_EQ(body.GetColumnRects()[1].height, 464);
    // A stored height at the edge of the range does not overflow.
    body.SetLocation(QSRect(0, 0, 0, std::numeric_limits<std::int32_t>::min()));
    // Taking the column top of 36 from the smallest 32-bit value would leave the range, so the
    // result is held at that minimum. SetLocation reaches the columns because it sets the
    // first-page location too.
    EXPECT_EQ(body.GetColumnRects()[0].height, std::numeric_limits<std::int32_t>::min());
}

// The lists are given different lengths on purpose: one column, three labels, two label rectangles
// and three fonts.
TEST(QSAVMultiColumnContainerSpec, CheckedLookups)
{
    QSAVMultiColumnContainerSpec body;
    body.SetColumnRects({QSRect(9, 36, 207, 522)});
    body.SetColumnLabels({"VIDEO", "AUDIO", "MORE"});
    body.SetColumnLabelRects({QSRect(10, 20, 100, 15), QSRect(0, 0, 0, 0)});
    body.SetColumnLabelFontSpecs({MakeDefaultAVFontSpec(), MakeDefaultAVFontSpec(), MakeDefaultAVFontSpec()});
    EXPECT_EQ(body.GetColumnRect(0), QSRect(9, 36, 207, 522));
    // An index past the end or below zero gives an empty rectangle, so callers need no range check
    // of their own.
    EXPECT_EQ(body.GetColumnRect(1), QSRect());
    EXPECT_EQ(body.GetColumnRect(-1), QSRect());
    // A label counts only if it has a text, a rectangle and a font, so the shortest of the three
    // lists decides: min(3, 2, 3) = 2. The single column does not limit it.
    EXPECT_EQ(body.GetColumnLabelCount(), 2);
    // The height comes back one less than it was given, 15 as 14, while left, top and width stay
    // as they were.
    EXPECT_EQ(body.GetColumnLabelRects()[0], QSRect(10, 20, 100, 14));
}

TEST(QSAVMultiColumnContainerSpec, CentresLabelsOverTheirColumns)
{
    // The label is drawn centred in its rectangle: the rectangle is what is
    // centred, whatever its text.
    struct Row {
        const char* name;
        std::vector<QSRect> columns;
        std::int32_t labelWidth;
        std::pair<std::int32_t, std::int32_t> span;
        std::int32_t left;
    };
    // A span names the first and last column a label covers. Over both columns it runs from 0 to
    // 300 + 200 = 500, so a width of 72 gives (500 - 72) / 2 = 214. For one column at 9, width 71
    // gives 9 + 29 / 2 = 23, and width 121 gives 9 + (-21 / 2) = 9 - 10 = -1, where rounding down
    // would give -2. A span with an index that is not in the list leaves the label at 77.
    const Row rows[] = {
        {"two columns", {QSRect(0, 0, 300, 1), QSRect(300, 0, 200, 1)}, 72, {0, 1}, 214},
        {"one column, odd remainder truncated", {QSRect(9, 0, 100, 1)}, 71, {0, 0}, 23},
        {"wider than the column, halved toward zero", {QSRect(9, 0, 100, 1)}, 121, {0, 0}, -1},
        {"missing column leaves the label", {QSRect(9, 0, 100, 1)}, 72, {0, 4}, 77},
        {"negative column index leaves the label", {QSRect(9, 0, 100, 1)}, 72, {-1, 0}, 77},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVMultiColumnContainerSpec body;
        body.SetColumnRects(r.columns);
        body.SetColumnLabels({"VIDEO"});
        body.SetColumnLabelRects({QSRect(77, 9, r.labelWidth, 27)});
        body.SetColumnLabelFontSpecs({MakeDefaultAVFontSpec()});
        // Two spans are passed although the body has one label, so the surplus span must be
        // ignored.
        body.CenterColumnLabels({r.span, {0, 0}});
        // Centring moves the left edge only. The height of 26 is the given 27 less one, as in the
        // other label tests.
        EXPECT_EQ(body.GetColumnLabelRects()[0], QSRect(r.left, 9, r.labelWidth, 26));
    }
}

TEST(QSAVMultiColumnContainerSpec, StoredFormRoundTripsAndMapsLabelFonts)
{
    StartModel();
    QSAVMultiColumnContainerSpec body;
    body.SetLocation(QSRect(36, 50, 540, 600));
    body.SetNumberOfColumns(2);
    body.SetFirstContainerID(4);
    body.SetTopMargin(36);
    body.SetBottomMargin(30);
    body.SetColumnRects({QSRect(9, 36, 207, 522), QSRect(234, 36, 288, 522)});
    body.SetColumnLabels({"VIDEO", "AUDIO"});
    body.SetColumnLabelRects({QSRect(54, 9, 72, 27)});
    // The font is set as Courier and comes back from storage as Courier New, so the two objects
    // differ in this value by design.
    QSFontSpec courier = MakeDefaultAVFontSpec();
    courier.SetName("Courier");
    body.SetColumnLabelFontSpecs({courier});
    body.SetHorizontalLinePositions({227});
    body.SetDrawSceneSeparators(true);
    body.SetPrintVerticalLines(false);

    const std::string xml = Compact(WriteXml("Body", body));
    // These are the element names in the order they must be written. The binary form carries no
    // names, so there the order alone tells the values apart.
    const char* const order[] = {"FirstPageLocation", "OtherPageLocation", "WhichPages", "NumberOfColumns",
                                 "TopMargin", "BottomMargin", "FirstContainerID", "ColumnRectVector",
                                 "ColumnLabelVector", "ColumnLabelRectVector", "ColumnLabelFontSpecVector",
                                 "HorizontalLinePositionVector", "DrawVerticalLines", "DrawSceneSeparators",
                                 "DrawColumnLabels", "PrintVerticalLines", "PrintSceneSeparators"};
    std::size_t at = 0;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        // Each search starts at the previous hit, so a name that stands earlier than it should is
        // not found. The assertion then ends the test before npos can serve as a starting point.
        at = xml.find(std::string("<") + name, at);
        ASSERT_NE(at, std::string::npos);
    }
    for (bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        QSAVMultiColumnContainerSpec back;
        if (asXml)
            ASSERT_TRUE(ReadXml(WriteXml("Body", body), "Body", back));
        else
            ReadBinary(WriteBinary(body), back);
        EXPECT_EQ(back.GetFirstContainerID(), 4);
        EXPECT_EQ(back.GetBottomMargin(), 30);
        EXPECT_EQ(back.GetColumnRects(), body.GetColumnRects());
        EXPECT_EQ(back.GetColumnLabels(), body.GetColumnLabels());
        EXPECT_EQ(back.GetHorizontalLinePositions(), std::vector<std::int32_t>{227});
        EXPECT_TRUE(back.GetDrawSceneSeparators());
        EXPECT_FALSE(back.GetPrintVerticalLines());
        // The size is asserted first because a shorter list would make the index below invalid.
        ASSERT_EQ(back.GetColumnLabelFontSpecs().size(), 1u);
        EXPECT_EQ(back.GetColumnLabelFontSpecs()[0].GetName(), "Courier New");
    }

    // An absent font item is the default font.
    QSAVMultiColumnContainerSpec partial;
    // The list announces one font but holds no item for it, so the stored size alone decides how
    // many entries come back.
    ASSERT_TRUE(ReadXml(XmlDocument("<B><ColumnLabelFontSpecVector><VectorSize>1</VectorSize>"
                                    "</ColumnLabelFontSpecVector></B>"),
                        "B", partial));
    ASSERT_EQ(partial.GetColumnLabelFontSpecs().size(), 1u);
    EXPECT_EQ(partial.GetColumnLabelFontSpecs()[0].GetSize(), 12);
    EXPECT_EQ(partial.GetColumnLabelFontSpecs()[0].GetName(), "Arial");
}

TEST(QSAVHeaderFooterContainerSpec, StoredFormMapsTheFontAndCapsTheHeight)
{
    StartModel();
    QSAVHeaderFooterContainerSpec header;
    header.SetID("QSHDR");
    QSFontSpec courier = MakeDefaultAVFontSpec();
    courier.SetName("Courier");
    header.SetFontSpec(courier);
    struct Row {
        const char* name;
        QSRect first, other;
        std::int32_t firstHeight, otherHeight;
    };
    // The limit of 100 is inclusive and applies to each location by itself: 100 stays, 101 and
    // 5000 become 100, and a height of 15 beside a tall one is untouched.
    const Row rows[] = {
        {"one line", QSRect(37, 37, 538, 15), QSRect(37, 37, 538, 15), 15, 15},
        {"exactly 100 points", QSRect(37, 37, 538, 100), QSRect(37, 37, 538, 15), 100, 15},
        {"taller than 100 points", QSRect(37, 37, 538, 101), QSRect(37, 37, 538, 5000), 100, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // One header serves all rows. Both locations are set again each time, so nothing carries
        // over from the row before.
        header.SetFirstPageLocation(r.first);
        header.SetOtherPageLocation(r.other);
        for (bool asXml : {false, true}) {
            QSAVHeaderFooterContainerSpec back;
            if (asXml)
                ASSERT_TRUE(ReadXml(WriteXml("H", header), "H", back));
            else
                ReadBinary(WriteBinary(header), back);
            EXPECT_EQ(back.GetID(), "QSHDR");
            EXPECT_EQ(back.GetFontSpec().GetName(), "Courier New");
            EXPECT_EQ(back.GetFirstPageLocation().height, r.firstHeight);
            EXPECT_EQ(back.GetOtherPageLocation().height, r.otherHeight);
            // The cap cuts from the bottom: the top stays at 37 even when the height is reduced.
            EXPECT_EQ(back.GetFirstPageLocation().top, 37);
        }
    }
}
