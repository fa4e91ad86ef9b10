// Tests of the engine hooks the text layer installs: line heights, spell ranges following edits, typing without spell flags, extra run drawers and the area around the page.
#include "StyledTextTestSupport.h"

#include "QSStyledHooks.h"
#include "QSTextDrawerList.h"
#include "TeDocument.h"
#include "QSPositionSpec.h"

using namespace styledtest;

namespace {

// Builds texts through the fixture, edits, types into or draws them, and compares the geometry,
// ranges, fonts or logged drawing that result; one test checks a shape built from plain rectangles
// instead. The drawer list and the draw log are reached through global functions, not through the
// text. A test that registers a drawer therefore takes it out again, and the one that reads the
// log clears it before each draw it checks.
class StyledHooks : public StyledTextTest {};

TEST_F(StyledHooks, LineHeightAdjustment)
{
    // Offset 9 lies in the third line ("one" is 0 to 2, "two" 4 to 6, "three" starts at 8), so its
    // bottom edge adds up three line heights and one unit per line shows as three.
    auto heightWith = [this](std::int32_t adjustment) {
        auto text = MakeText();
        text->SetLineHeightAdjustment(adjustment);
        text->InsertText("one\rtwo\rthree", QSRangeSpec(0));
        return text->GetLineRect(QSPositionSpec(9), false, false).GetBottom();
    };
    const std::int32_t plain = heightWith(1);
    struct Row {
        const char* name;
        std::int32_t adjustment;
        std::int32_t change;
    };
    // An adjustment of 1 is the baseline: 2 gives 3 lines x 1 = 3, and -1 gives 3 lines x -2 = -6.
    const Row rows[] = {
        {"one unit taller", 2, 3},
        {"one unit shorter", 0, -3},
        {"two units shorter", -1, -6},
        {"any other value leaves it", 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(heightWith(r.adjustment), plain + r.change);
    }
}

TEST_F(StyledHooks, SpellRangesFollowEdits)
{
    auto text = MakeText("0123456789012345678901234567890123456789");
    QSSmartRanges& ranges = text->GetSpellingData().GetRanges();
    ranges.AddRange(Range(2, 4));
    ranges.AddRange(Range(25, 30));
    // Five characters go from between the two ranges: 2 to 4 stays, and 25 to 30 moves back to 20
    // to 25.
    text->DeleteText(QSRangeSpec(15, 20));
    EXPECT_EQ(ranges.GetRanges(), (std::vector<QSGenericRange<int>>{Range(2, 4), Range(20, 25)}));
    // Offset 22 falls inside 20 to 25, so that range is dropped rather than stretched to 27.
    text->InsertText("xx", QSRangeSpec(22));
    EXPECT_EQ(ranges.GetRanges(), (std::vector<QSGenericRange<int>>{Range(2, 4)})) << "an edited flagged word loses its flag";
}

TEST_F(StyledHooks, TypingAfterAFlaggedWordIsNotFlagged)
{
    auto text = MakeText("wrod");
    text->SetFontDesc(QSFontDesc::MakeWithAdornmentStyle(kAdornmentFlagged), QSDocumentRangeSpec(), false);
    // The caret stands right behind the flagged word, where the new letter has a flagged character
    // as its neighbour.
    text->SetSelection(QSRangeSpec(4), false);
    text->TypeText("s");
    EXPECT_EQ(text->GetFontDesc(QSRangeSpec(4, 5)).GetAdornmentStyle(), 0);
    EXPECT_EQ(text->GetFontDesc(QSRangeSpec(0, 4)).GetAdornmentStyle(), kAdornmentFlagged);
}

class RunRecorder : public QSTextObjectAdditionalDrawer {
public:
    void DrawRun(QSGraphics&, const QSPoint& start, const QSPoint& end, std::int32_t count, std::int32_t offset,
                 const char* text, const QSFontDesc& font) override
    {
        // The string is built from the count, so the recorder does not depend on a terminator
        // after the run.
        runs.push_back(std::string(text, static_cast<std::size_t>(count)) + "@" + std::to_string(offset) + " " +
                       font.GetName());
        widths.push_back(end.x - start.x);
    }
    std::vector<std::string> runs;
    std::vector<std::int32_t> widths;
};

TEST_F(StyledHooks, DrawnRunsReachTheDrawers)
{
    auto text = MakeText("plain BOLD");
    // Bold from 6 to 10 splits the text into two runs, which is why two calls are expected.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleBold), QSRangeSpec(6, 10), false);
    QSGraphics graphics(std::make_shared<GraphicsDouble>());
    RunRecorder drawer;
    QSTextDrawerList::GetList().Add(&drawer);
    QSTextDrawerList::GetList().Add(&drawer);
    EXPECT_EQ(QSTextDrawerList::GetList().GetCount(), 1u) << "added once";
    text->DrawTo(graphics);
    // The list was given the address of a local, so the drawer has to leave it before this scope
    // ends.
    QSTextDrawerList::GetList().Remove(&drawer);
    EXPECT_EQ(QSTextDrawerList::GetList().GetCount(), 0u);
    ASSERT_EQ(drawer.runs.size(), 2u);
    EXPECT_EQ(drawer.runs[0], "plain @0 Arial");
    EXPECT_EQ(drawer.runs[1], "BOLD@6 Arial");
    EXPECT_GT(drawer.widths[1], 0);
}

TEST_F(StyledHooks, TheAreaAroundThePageIsPaintedInTheBackgroundUnlessPrinting)
{
    auto text = MakeText("x");
    text->SetPageRect(QSRect(20, 20, 100, 100));
    text->SetBackgroundColor(QSColor(65535, 0, 0));
    // The engine draws the page extras after the text under this bit of its second word.
    te_set_attributes2(text->GetDocument(), te_get_attributes2(text->GetDocument()) | 0x400000);
    QSGraphics graphics(std::make_shared<GraphicsDouble>());
    DrawLog().clear();
    text->DrawTo(graphics);
    ASSERT_FALSE(DrawLog().empty());
    EXPECT_EQ(DrawLog().front(), "region 1 65535");
    DrawLog().clear();
    {
        // The inner block ends the lock before the text is drawn.
        QSStyledDocLock d(text->GetDocument());
        d->attributes |= 0x200000;
    }
    text->DrawTo(graphics);
    EXPECT_TRUE(DrawLog().empty());
}

TEST_F(StyledHooks, ShapeHelpers)
{
    // Engine rectangles run top, left, bottom, right. The first one ends at 10 and the next starts
    // at 12, so the first grows to a height of 12 and closes the gap.
    const TeRect rects[] = {{0, 0, 10, 50}, {12, 5, 20, 40}};
    const QSShape shape = MakeShapeFromRects(rects, 2);
    EXPECT_EQ(shape.GetBounds(), QSRect(0, 0, 50, 20));
    EXPECT_EQ(shape.GetRects()[0].height, 12) << "stacked down to the next rectangle";
}

} // namespace
