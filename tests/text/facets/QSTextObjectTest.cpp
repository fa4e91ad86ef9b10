// Tests of text objects and facets: display modes, drawing through the drawer factory, wiping between leases, style runs loaded and read back, measuring against drawing.
#include "StyledTextTestSupport.h"

#include "QSAVTextObjectLease.h"
#include "QSCoreEmbeddedRef.h"
#include "QSGlobalRangeSpecs.h"
#include "QSPositionSpec.h"
#include "QSStyledDrawerFactory.h"
#include "QSStyledTextObject.h"
#include "QSTextCalculate.h"
#include "QSTextDraw.h"
#include "QSTextEdit.h"
#include "QSTextFacetPool.h"
#include "QSTextObjectFactory.h"
#include "QSTextStyleRunLoading.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "QSStyledConversions.h"

#include <array>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace styledtest;

namespace {

// Exercises text objects directly, through pooled facets, and through the free functions that
// load, extract, measure and draw a field. Most of those paths borrow a facet, load text and runs
// into it, use it, and hand it back wiped. Draws end in a counting drawer made by the fixture's
// factory, which can also be told to throw, so the tests can follow a facet back to its pool after
// a failure. Pools, the style scale, the system colours and the registered factories are shared
// beyond a single object, so tests set or release them before relying on them.
constexpr std::uint32_t kInactiveBits = 0x30008;

// Draws the whole document into the rectangle on the graphics' device, as the screen drawer does;
// counts its draws and can be told to fail.
class DrawerDouble : public QSStyledDrawerImp {
public:
    // The counter is held by reference, so it belongs to the factory and outlasts each drawer,
    // while the fail flag is copied when the drawer is made.
    explicit DrawerDouble(int& draws, bool fail) : mDraws(draws), mFail(fail) {}
    void Draw(QSGraphics&, QSStyledText& text, const QSRect& rect) override
    {
        // Counted before the throw, so a failed draw counts as well.
        ++mDraws;
        if (mFail)
            throw std::runtime_error("drawer failed");
        const TeRect r = QSRectToTeRect(rect);
        te_draw_into_device(text.GetDocument(), nullptr, &r, &r, 3);
    }

private:
    int& mDraws;
    bool mFail;
};

class DrawerFactoryDouble : public QSStyledDrawerFactory {
public:
    // Since the flag is copied here, changing fail affects only drawers made afterwards.
    QSStyledDrawerImp* NewDrawer() override { return new DrawerDouble(draws, fail); }
    int draws = 0;
    bool fail = false;
};

// A desktop whose window colour is not white.
class GreyDesktop : public QSSystemColorSource {
public:
    QSColorRef GetSystemColor(Kind kind) const override { return kind == Kind::Window ? 0x00C0C0C0u : 0; }
};

class TextObjectTest : public StyledTextTest {
protected:
    void SetUp() override
    {
        StyledTextTest::SetUp();
        testsupport::ReleaseFacetPoolsAtTheEnd();
        // The style scale is global and a draw at a zoom changes it, so each test starts again
        // from 100.
        SetCurrentStyleScalePercent(100);
    }

    static QSStyledTextObject& ObjectOf(QSTextCalculate& facet)
    {
        // The cast is to a reference, so a facet holding another kind of text object throws
        // std::bad_cast instead of giving a bad pointer.
        return dynamic_cast<QSStyledTextObject&>(facet.GetTextObject());
    }
    static std::uint32_t Attributes(QSTextCalculate& facet)
    {
        return te_get_attributes(ObjectOf(facet).GetStyledText().GetDocument());
    }

    // No test passes this factory on by hand; its existence is enough for draws to be counted in
    // it. The fixture is built anew for each test, so the count starts at zero.
    DrawerFactoryDouble drawers;
};

// Serves both as the font a text is loaded in and as the one extraction compares against. The two
// must agree, or plain text would come back with runs.
QSFontSpec BaseFont() { return QSFontSpec("Arial", 12, 0, QSColor::Black(), QSColor::White(), 0, 0); }

// Colours are those of the base font, so a run made from this can differ from it only in face,
// size and style.
QSFontDesc FontWith(const std::string& name, std::int32_t size, std::uint32_t style)
{
    return QSFontDesc::FromFontSpec(QSFontSpec(name, size, style, QSColor::Black(), QSColor::White(), 0, 0));
}

QSTextStyleRun StyleRun(const QSFontDesc& desc, int start, int end) { return QSTextStyleRun(desc, Range(start, end)); }

QSTextStyleRun EmbedRun(int start, const std::string& data)
{
    // An embed covers two characters, so a start of 5 gives 5 to 7. A start above 0x7FFFFFFD would
    // overflow when 2 is added, so the end stops at 0x7FFFFFFF instead.
    const int end = start > 0x7FFFFFFF - 2 ? 0x7FFFFFFF : start + 2;
    return QSTextStyleRun(FontWith("Arial", 12, 0x1), Range(start, end),
                          std::make_shared<QSCoreStringEmbeddedRef>(data, "Core Page Embed"));
}

// Loads as the black-on-white base font, so that what was applied reads back as a difference.
void Load(QSTextCalculate& facet, const std::string& text, const std::vector<QSTextStyleRun>& runs)
{
    // The base run comes first so that the runs appended after it override it. Its end, 1 << 20,
    // lies far past these texts and counts on runs being cut at the end of the text.
    std::vector<QSTextStyleRun> all{StyleRun(QSFontDesc::FromFontSpec(BaseFont()), 0, 1 << 20)};
    all.insert(all.end(), runs.begin(), runs.end());
    ApplyTextAndStyleRuns(facet, text, all, QSParagraphDesc(), {}, QSRect(0, 0, 400, 400));
}

} // namespace

TEST_F(TextObjectTest, DisplayModeSetsTheInactiveBitsAndSteersDrawing)
{
    QSStyledTextObject object(nullptr);
    const TeMemHandle document = object.GetStyledText().GetDocument();
    GraphicsDouble device;
    QSGraphics graphics(new GraphicsDouble);
    struct Row {
        const char* name;
        std::int32_t mode;
        bool inactive;
        int draws;
    };
    const Row rows[] = {
        {"drawing", kTextDisplayDrawing, true, 1},
        {"editing", kTextDisplayEditing, false, 1},
        {"calculating never draws", kTextDisplayCalculating, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The factory keeps counting across rows, so the count is reset to make each row's
        // expectation absolute.
        drawers.draws = 0;
        object.SetDisplayMode(r.mode);
        // The two checks together demand that the bits are all set or all clear: with only some of
        // them set, both comparisons are false and one of the expectations fails in either kind of
        // row.
        EXPECT_EQ((te_get_attributes(document) & kInactiveBits) == kInactiveBits, r.inactive);
        EXPECT_EQ((te_get_attributes(document) & kInactiveBits) == 0, !r.inactive);
        object.Draw(graphics, QSRect(0, 0, 100, 100));
        EXPECT_EQ(drawers.draws, r.draws);
        // Drawing to a device ignores the mode.
        object.DrawToDevice(graphics, QSRect(0, 0, 100, 100));
        EXPECT_EQ(drawers.draws, r.draws + 1);
    }
}

TEST_F(TextObjectTest, DrawingReplacesOnlyAWhiteBackground)
{
    GreyDesktop desktop;
    QSSystemColorSource::Install(&desktop);
    // The refresh comes after the install and before the window colour is read, so that grey holds
    // the colour of the double.
    QSColor::RefreshSystemColors();
    const QSColor grey = QSColor::GetSystemWindow();
    const QSColor red = QSColor::Red();
    struct Row {
        const char* name;
        std::int32_t mode;
        QSColor before;
        QSColor after;
    };
    const Row rows[] = {
        {"white while drawing", kTextDisplayDrawing, QSColor::White(), grey},
        {"white while editing", kTextDisplayEditing, QSColor::White(), grey},
        {"white while calculating", kTextDisplayCalculating, QSColor::White(), QSColor::White()},
        {"red stays", kTextDisplayDrawing, red, red},
    };
    QSGraphics graphics(new GraphicsDouble);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSStyledTextObject object(nullptr);
        object.SetDisplayMode(r.mode);
        object.SetBackgroundColor(r.before);
        object.Draw(graphics, QSRect(0, 0, 50, 50));
        // The colour is read back from the object after the draw, so the replacement is a lasting
        // change to the object and not just a colour used for painting.
        EXPECT_TRUE(object.GetBackgroundColor().IsEqual(r.after));
        // Drawing to a device leaves the colour alone.
        object.SetBackgroundColor(r.before);
        object.DrawToDevice(graphics, QSRect(0, 0, 50, 50));
        EXPECT_TRUE(object.GetBackgroundColor().IsEqual(r.before));
    }
    // The source is a local, so it is uninstalled before it goes out of scope, and the refresh
    // drops the grey it supplied so that later tests do not see it.
    QSSystemColorSource::Install(nullptr);
    QSColor::RefreshSystemColors();
}

TEST_F(TextObjectTest, WordWrapAndResumeNeverRedraw)
{
    QSStyledTextObject object(nullptr);
    const TeMemHandle document = object.GetStyledText().GetDocument();
    object.SetWordWrap(false);
    EXPECT_TRUE(te_get_attributes(document) & kTeAttrNoWrap);
    // Repeating the call shows that it sets the attribute and does not toggle it. The engine bit
    // has the opposite sense of the argument: false sets it, true clears it.
    object.SetWordWrap(false);
    EXPECT_TRUE(te_get_attributes(document) & kTeAttrNoWrap);
    object.SetWordWrap(true);
    EXPECT_FALSE(te_get_attributes(document) & kTeAttrNoWrap);

    object.SetAllText("abc");
    // Two suspensions need two resumes; the first resume only takes the depth from 2 to 1.
    object.SuspendUpdates();
    object.SuspendUpdates();
    object.ResumeUpdates(true);
    EXPECT_TRUE(object.AreUpdatesSuspended()) << "suspensions nest";
    object.ResumeUpdates(true);
    EXPECT_FALSE(object.AreUpdatesSuspended());
    EXPECT_EQ(object.GetAllText(), "abc");
}

TEST_F(TextObjectTest, StringEmbedsAreInsertedAndReadBackAsRuns)
{
    QSStyledTextObject object(nullptr);
    object.SetAllText("Page  of");
    // Position 5 lies between the two spaces. The text has 8 characters, and the embed's two make
    // 10.
    object.InsertEmbeddedRef(std::make_shared<QSCoreStringEmbeddedRef>("7", "Core Page Embed"), QSPositionSpec(5));
    EXPECT_EQ(object.GetLength(), 10) << "an embed takes two characters";
    // The same content reads in two ways: this call shows the embed as its placeholder, while
    // GetAllText leaves it out and gives the text from before the insertion.
    EXPECT_EQ(object.GetText(QSGlobalRangeSpecs::Document(), false, false), "Page [] of");
    EXPECT_EQ(object.GetAllText(), "Page  of");

    const QSTextStyleRun run = object.GetStyleRunAt(5);
    EXPECT_EQ(run.GetRange(), Range(5, 7));
    auto* ref = dynamic_cast<QSCoreStringEmbeddedRef*>(run.GetEmbeddedRef().get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetData(), "7");
    EXPECT_EQ(ref->GetType(), "Core Page Embed");
    // A run read straight from the object has all of these style bits valid, unlike the runs from
    // ExtractTextAndStyleRuns, which mark only what differs from the base font.
    EXPECT_EQ(run.GetFontDesc().GetValidStyles(), 0x0FFFFFFFu);
    EXPECT_EQ(object.GetStyleRunAt(0).GetEmbedType(), "Core No Embed");

    // Another kind of reference is ignored, but a fresh handler is installed all the same.
    QSEmbeddedRefMsgHandler* before = object.GetStyledText().GetEmbedMsgHandler();
    object.InsertEmbeddedRef(std::make_shared<QSCoreEmbeddedRef>("Core Picture Embed"), QSPositionSpec(0));
    EXPECT_EQ(object.GetLength(), 10);
    EXPECT_NE(object.GetStyledText().GetEmbedMsgHandler(), nullptr);
    EXPECT_NE(object.GetStyledText().GetEmbedMsgHandler(), before);
}

TEST_F(TextObjectTest, FacetsAreMadeByTheFactoryForTheirOwner)
{
    QSTextEdit edit;
    EXPECT_EQ(ObjectOf(edit).GetOwner(), &edit);
    // Nothing here sets a display mode: each lease comes with the mode that belongs to its facet
    // type.
    QSTextFacetLease<QSTextEdit> lease;
    EXPECT_EQ(ObjectOf(lease.Get()).GetDisplayMode(), kTextDisplayEditing);
    QSTextFacetLease<QSTextDraw> draw;
    EXPECT_EQ(ObjectOf(draw.Get()).GetDisplayMode(), kTextDisplayDrawing);
    QSTextFacetLease<QSTextCalculate> calculate;
    EXPECT_EQ(ObjectOf(calculate.Get()).GetDisplayMode(), kTextDisplayCalculating);
}

TEST_F(TextObjectTest, AReturnedFacetIsWipedWhateverTheBorrowerLeft)
{
    auto& pool = QSTextFacetPool<QSTextEdit>::GetPool();
    QSTextEdit* first = nullptr;
    std::size_t slots = 0;
    // The lease lives inside the try block, so the throw ends it during unwinding and the facet
    // goes back without any call from the borrower.
    try {
        QSTextFacetLease<QSTextEdit> lease;
        first = &lease.Get();
        // Read while the lease is held, so a slot added for this very lease is already included.
        slots = pool.GetSize();
        lease->SetWordWrap(false);
        lease->ReplaceText("Some text\rand more", QSGlobalRangeSpecs::Document(), false, false);
        lease->AddTabStop(QSTabStop(72, 1, true), QSGlobalRangeSpecs::Selection());
        lease->SetActive(true);
        lease->SuspendUpdates();
        // A second suspension checks that the wipe undoes the whole nesting and not just one
        // level.
        lease->SuspendUpdates();
        throw std::runtime_error("the borrower failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(pool.IsInUse(0));
    EXPECT_FALSE(pool.GetFacet(0).IsActive());
    QSTextFacetLease<QSTextEdit> next;
    // Getting the same facet back matters for the checks below: on a different one they would say
    // nothing about the wipe.
    EXPECT_EQ(&next.Get(), first) << "the lowest free slot is taken again";
    EXPECT_EQ(pool.GetSize(), slots) << "no new slot while one is free";
    EXPECT_EQ(next->GetLength(), 0);
    EXPECT_TRUE(next->GetTabStops(QSGlobalRangeSpecs::Selection()).empty());
    EXPECT_FALSE(next->AreUpdatesSuspended());
    EXPECT_FALSE(next->GetPaintSurface().HasWindow());
    EXPECT_FALSE(Attributes(next.Get()) & kTeAttrNoWrap);
}

TEST_F(TextObjectTest, ApplyThenExtractGivesTheReducedRunsBack)
{
    const QSFontDesc bold = FontWith("Arial", 12, 0x1);
    const QSFontDesc big = FontWith("Arial", 18, 0);
    const QSFontDesc courier = FontWith("Courier New", 12, 0x2);
    struct Row {
        const char* name;
        std::string text;
        std::vector<QSTextStyleRun> runs;
        // Range, name valid, size valid, valid styles.
        struct Want {
            QSGenericRange<int> range;
            bool name;
            bool size;
            std::uint32_t styles;
        };
        std::vector<Want> want;
    };
    // Extraction reports only what differs from the base font. Courier New at 12 with style 0x2
    // makes the face and that one bit valid, but not the size, which is the same as the base. The
    // run from 2 to 50 ends at 5, the length of "short".
    const Row rows[] = {
        {"plain text has no runs", "Hello world", {}, {}},
        {"empty text has no runs", "", {}, {}},
        {"bold marks only the bold bit", "Hello world", {StyleRun(bold, 6, 11)}, {{Range(6, 11), false, false, 0x1}}},
        {"size and face", "one two three", {StyleRun(big, 0, 3), StyleRun(courier, 4, 7)},
         {{Range(0, 3), false, true, 0}, {Range(4, 7), true, false, 0x2}}},
        {"a run past the end is cut there", "short", {StyleRun(bold, 2, 50)}, {{Range(2, 5), false, false, 0x1}}},
    };
    QSTextFacetLease<QSTextCalculate> facet;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load(facet.Get(), r.text, r.runs);
        std::string text;
        std::vector<QSTextStyleRun> runs;
        ExtractTextAndStyleRuns(facet.Get(), text, runs, BaseFont());
        EXPECT_EQ(text, r.text);
        // An assertion that stops the test, because the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(runs.size(), r.want.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const QSFontDesc desc = runs[i].GetFontDesc();
            EXPECT_EQ(runs[i].GetRange(), r.want[i].range) << i;
            EXPECT_EQ(desc.IsFontValid(), r.want[i].name) << i;
            EXPECT_EQ(desc.IsSizeValid(), r.want[i].size) << i;
            EXPECT_EQ(desc.GetValidStyles(), r.want[i].styles) << i;
            // Runs and base font share their colours, so a valid colour here would be a difference
            // that was never applied.
            EXPECT_FALSE(desc.IsTextColorValid() || desc.IsBackgroundColorValid()) << i;
        }
        // The lease stays open over all rows, so ending and beginning the use by hand is what
        // wipes the facet; otherwise one row's runs could show up in the next.
        facet->EndUse();
        facet->BeginUse();
    }
}

TEST_F(TextObjectTest, EmbedRunsNeedTheirPlaceholder)
{
    struct Row {
        const char* name;
        std::string text;
        int start;
        bool bold;  // the run became an embed and its font reached the text
    };
    // A run becomes an embed only where both characters of "[]" stand at its start. "Page [" has
    // just the first of them at 5, and in the row starting at -2 the run ends at 0, right before a
    // real placeholder that must not be taken.
    const Row rows[] = {
        {"placeholder becomes an embed", "Page [] end", 5, true},
        {"other characters: the run is ignored, font included", "Page xx end", 5, false},
        {"placeholder past the end", "Page [", 5, false},
        {"negative start", "[] Page [] end", -2, false},
        {"start where adding the embed length would wrap round", "Page [] end", 0x7FFFFFFF, false},
    };
    QSTextFacetLease<QSTextCalculate> facet;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Load(facet.Get(), r.text, {EmbedRun(r.start, "12")});
        std::string text;
        std::vector<QSTextStyleRun> runs;
        ExtractTextAndStyleRuns(facet.Get(), text, runs, BaseFont());
        // The text comes back unchanged in every row, so an embed is extracted as the same "[]" it
        // was loaded from.
        EXPECT_EQ(text, r.text);
        // The list may be empty when the run was ignored, so that is tested before the first
        // element is touched.
        const bool embedded = !runs.empty() && runs[0].GetEmbedType() == "Core Page Embed";
        EXPECT_EQ(embedded, r.bold);
        if (embedded) {
            EXPECT_EQ(runs[0].GetRange(), Range(5, 7));
            EXPECT_EQ(dynamic_cast<QSCoreStringEmbeddedRef&>(*runs[0].GetEmbeddedRef()).GetData(), "12");
        }
        // Embed runs are made bold and the base font is not, so the bold bit at 5 tells whether
        // the run's font was applied.
        const QSFontDesc at5 = facet->GetFontDesc(QSRangeSpec(5, 6));
        EXPECT_EQ((at5.GetStyle() & 0x1) != 0, r.bold);
        facet->EndUse();
        facet->BeginUse();
    }
}

// Stops are given in points like the bounds: the text after a left stop at
// 36 points starts there, the centred one is centred on the bounds' middle
// and the right one ends 3 points before their right edge, as shown.
TEST_F(TextObjectTest, CentredAndRightTabsArePlacedByTheBounds)
{
    QSTextFacetLease<QSTextCalculate> facet;
    // The 10 and 20 given for the centred and right stops do not show in the results: those two
    // are placed by the bounds, and only the left stop's 36 is used as given.
    const std::vector<QSTabStop> tabs{QSTabStop(36, 1, true), QSTabStop(10, 2, true), QSTabStop(20, 3, true)};
    ApplyTextAndStyleRuns(facet.Get(), "a\tb\tccc\tddd", {}, QSParagraphDesc(), tabs, QSRect(0, 0, 300, 100));
    QSStyledText& text = dynamic_cast<QSStyledTextObject&>(facet->GetTextObject()).GetStyledText();
    const auto shown = [&](std::int32_t offset) { return text.GetCharRect(QSPositionSpec(offset), true, true); };
    // Offset 2 is "b". Offsets 4 and 7 are the left edge of "ccc" and of the tab behind it, so
    // their mean is the middle of "ccc", 300 / 2 = 150. Offset 11 is the end of the text, where
    // "ddd" stops at 300 - 3 = 297.
    EXPECT_NEAR(shown(2).left, 36, 1) << "after the left stop";
    EXPECT_NEAR((shown(4).left + shown(7).left) / 2, 150, 2) << "centred on the middle";
    EXPECT_NEAR(shown(11).left, 297, 2) << "ending at the right stop";
}

TEST_F(TextObjectTest, MeasuringKeepsTheWidthAndGrowsByLines)
{
    const QSSize one = MeasureStyledText("One line", {}, QSParagraphDesc(), QSRect(0, 0, 300, 50));
    const QSSize empty = MeasureStyledText("", {}, QSParagraphDesc(), QSRect(0, 0, 300, 50));
    const QSSize three = MeasureStyledText("One\rtwo\rthree", {}, QSParagraphDesc(), QSRect(0, 0, 300, 50));
    // The width is that of the bounds, although the line itself is shorter; only the height
    // depends on the text.
    EXPECT_EQ(one.width, 300);
    EXPECT_EQ(empty.height, one.height) << "an empty text still has its line";
    // Arial 12 points on the 96-dpi measuring device: 20 pixels, answered as 15 points.
    EXPECT_EQ(empty.height, 15);
    EXPECT_EQ(three.height, 3 * one.height);
    // Measuring borrows a calculating facet, and the slot must be free again once the size is
    // returned.
    EXPECT_EQ(QSTextFacetPool<QSTextCalculate>::GetPool().IsInUse(0), false);
}

// A field's text in the window: its bounds in points come back as given, also
// left of the origin, while the engine lays it out in its 1/96 inch; a click
// where a character is shown finds that character.
TEST_F(TextObjectTest, WindowTextTakesPointsAndLaysOutInEngineUnits)
{
    QSTextFacetLease<QSTextCalculate> facet;
    const QSRect bounds(-7, 10, 301, 50);
    ApplyTextAndStyleRuns(facet.Get(), "Alpha Beta Gamma", {}, QSParagraphDesc(), {}, bounds);
    QSStyledText& text = dynamic_cast<QSStyledTextObject&>(facet->GetTextObject()).GetStyledText();
    EXPECT_EQ(text.GetPageRect(), bounds);
    TeRect page{};
    TeRect visible{};
    te_get_area_bounds(text.GetDocument(), &page, &visible);
    // Points become engine units by 96 / 72, rounded down: -7 gives -9.33 and so -10, and 10 gives
    // 13. The width is converted on its own, 301 to 401; taking it from the converted edges would
    // give 392 - (-10) = 402, one unit wider than measuring uses.
    EXPECT_EQ(TeRectToQSRect(page), QSRect(-10, 13, 401, 66)) << "the width the page layout measures with";
    // These are the first letters of the three words and the last letter of the text.
    for (std::int32_t offset : {0, 6, 11, 15}) {
        SCOPED_TRACE(offset);
        const QSRect shown = text.GetCharRect(QSPositionSpec(offset), true, true);
        EXPECT_NEAR(text.GetCharRect(QSPositionSpec(offset), true, false).left, shown.left, 1) << "points either way at 100%";
        // The click lands one point inside the left edge and halfway down, since a point on the
        // edge itself could just as well belong to the character before.
        EXPECT_EQ(text.GetOffsetAtPoint(QSPoint(shown.left + 1, shown.top + shown.height / 2)), offset);
    }
}

TEST_F(TextObjectTest, DrawingShowsWhatMeasuringCounted)
{
    const std::string text = "First line\rsecond\rthird line";
    const std::vector<QSTextStyleRun> runs{StyleRun(FontWith("Arial", 12, 0x1), 0, 5)};
    const QSRect bounds(0, 0, 300, 200);
    const QSSize size = MeasureStyledText(text, runs, QSParagraphDesc(), bounds);
    auto* device = new GraphicsDouble;
    QSGraphics graphics(device);
    DrawStyledText(graphics, text, runs, QSParagraphDesc(), {}, bounds, true, QSGenericRange<int>());
    EXPECT_EQ(drawers.draws, 1);
    const gdi::Rect ink = device->Canvas().InkBounds();
    // The text has three lines of equal height, so ink below two thirds of the measured height
    // proves that the third line was drawn, and the next check that nothing reaches past what was
    // measured.
    EXPECT_GT(ink.bottom, size.height - size.height / 3) << device->Canvas().Picture();
    EXPECT_LE(ink.bottom, size.height);
}

// Rectangles of fields laid out from stored layouts may reach past the ends of 32 bits (fuzzing: a column of the
// largest width, a label from the smallest left): between the engine and the layout their edges and extents stop
// at the ends of the range, where wrapping would turn them inside out.
TEST(StyledConversions, RectanglesStopAtTheEndsOfTheRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Row {
        const char* name;
        QSRect rect;
        TeRect engine;
        QSRect back;
    };
    // Layout rectangles hold left, top, width and height, engine ones top, left, bottom and right.
    // For the widest column, 9 + kMax stops at kMax, so the way back yields a width of kMax - 9.
    // For the label, kMin + 95 + kMax is 94, which fits, so it comes back whole.
    const Row rows[] = {
        {"within the range", QSRect(-7, 10, 301, 50), TeRect{10, -7, 60, 294}, QSRect(-7, 10, 301, 50)},
        {"a column of the largest width", QSRect(9, 36, kMax, 533), TeRect{36, 9, 569, kMax},
         QSRect(9, 36, kMax - 9, 533)},
        {"a footer at the largest top", QSRect(37, kMax, 538, 15), TeRect{kMax, 37, kMax, 575},
         QSRect(37, kMax, 538, 0)},
        {"a label from the smallest left", QSRect(kMin + 95, 9, kMax, 27), TeRect{9, kMin + 95, 36, 94},
         QSRect(kMin + 95, 9, kMax, 27)},
        {"edges from the smallest to the largest", QSRect(kMin, kMin, kMax, kMax), TeRect{kMin, kMin, -1, -1},
         QSRect(kMin, kMin, kMax, kMax)},
    };
    // Turns an engine rectangle into an array, which compares edge by edge and can be printed when
    // a row fails.
    const auto edges = [](const TeRect& t) { return std::array<std::int32_t, 4>{t.top, t.left, t.bottom, t.right}; };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(edges(QSRectToTeRect(r.rect)), edges(r.engine));
        EXPECT_EQ(TeRectToQSRect(r.engine), r.back);
    }
    // The true extent, kMax - kMin, does not fit in 32 bits, so width and height stop at kMax and
    // the far edges are lost on the way back.
    EXPECT_EQ(TeRectToQSRect(TeRect{kMin, kMin, kMax, kMax}), QSRect(kMin, kMin, kMax, kMax));
}

TEST_F(TextObjectTest, EmptyDrawsLeaseNothingAndFailedDrawsReturnTheFacet)
{
    QSGraphics graphics(new GraphicsDouble);
    DrawStyledText(graphics, "", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true, QSGenericRange<int>());
    DrawStyledTextToDevice(graphics, "", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true);
    EXPECT_EQ(drawers.draws, 0);
    // The shortcut for empty fields needs both the text and the runs to be empty.
    DrawStyledText(graphics, "", {EmbedRun(0, "1")}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true,
                   QSGenericRange<int>());
    EXPECT_EQ(drawers.draws, 1) << "an empty text with a run draws";

    // Set only after the successful draws; from here on each new drawer throws, in the middle of a
    // draw that holds a leased facet.
    drawers.fail = true;
    EXPECT_THROW(DrawStyledText(graphics, "text", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true,
                                QSGenericRange<int>()),
                 std::runtime_error);
    EXPECT_THROW(DrawStyledTextToDevice(graphics, "text", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true),
                 std::runtime_error);
    auto& pool = QSTextFacetPool<QSTextDraw>::GetPool();
    // Every slot is checked, so the test does not depend on which one the failed draws took. An
    // exception must leave none of them lent, filled or suspended.
    for (std::size_t i = 0; i < pool.GetSize(); ++i) {
        EXPECT_FALSE(pool.IsInUse(i));
        EXPECT_EQ(pool.GetFacet(i).GetLength(), 0);
        EXPECT_FALSE(pool.GetFacet(i).AreUpdatesSuspended());
    }
}

namespace {

// What a field leaves in the facet it was loaded into, and what is done with it after.
struct UsedField {
    const char* name;
    std::string text;
    std::vector<QSTextStyleRun> runs;
    QSParagraphDesc paragraph;
    std::vector<QSTabStop> tabs;
    // Runs while the facet is still on lease, after its text was loaded. It may be empty, so it is
    // tested before the call.
    std::function<void(QSStyledTextObject&)> after;
};

// Sets all three indents away from zero, so that one left behind in the facet would move the next
// text's lines or change where they wrap.
QSParagraphDesc Indented()
{
    QSParagraphDesc desc;
    desc.SetLeftIndent(36);
    desc.SetFirstIndent(-18);
    desc.SetRightIndent(120);
    return desc;
}

QSParagraphDesc SpacedAndCentred()
{
    QSParagraphDesc desc;
    desc.SetSpaceBefore(14);
    desc.SetSpacing(0x20000);
    desc.SetAlignment(1);
    desc.SetNewPage(true);
    return desc;
}

QSParagraphDesc StyledAs(const QSStyleSheetID& id)
{
    QSParagraphDesc desc = Indented();
    desc.SetStyleSheetID(id);
    return desc;
}

// Lists the pixels row by row, so two canvases of one size give equal lists only when every pixel
// agrees.
std::vector<std::uint32_t> Pixels(const testsupport::GdiCanvas& canvas)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < canvas.bitmap.Height(); ++y)
        for (int x = 0; x < canvas.bitmap.Width(); ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

} // namespace

// A pooled facet goes back to its pool wiped: whatever the field before left in it (tab stops,
// indents, paragraph spacing, fonts and colours, a style sheet id, a selection, a scroll, a scale),
// the next field draws and measures as in a facet never used.
TEST_F(TextObjectTest, APooledFacetDrawsAndMeasuresTheNextFieldAsANewOne)
{
    // Chosen to give leftovers away: the tab would jump to a foreign stop, and the wrapping would
    // change with a foreign indent, font or scale.
    const std::string text = "Next\tfield, long enough to wrap over a few lines of its box";
    const std::vector<QSTextStyleRun> runs{StyleRun(FontWith("Arial", 12, 0), 0, 1 << 20),
                                           StyleRun(FontWith("Arial", 14, kStyleBold), 0, 4)};
    const QSRect bounds(0, 0, 200, 150);
    const auto drawn = [&](bool toDevice) {
        auto* device = new GraphicsDouble;
        QSGraphics graphics(device);
        if (toDevice)
            DrawStyledTextToDevice(graphics, text, runs, QSParagraphDesc(), {}, bounds, true);
        else
            DrawStyledText(graphics, text, runs, QSParagraphDesc(), {}, bounds, true, QSGenericRange<int>());
        return Pixels(device->Canvas());
    };
    const auto measured = [&] { return MeasureStyledText(text, runs, QSParagraphDesc(), bounds).height; };
    // With the pools emptied, the three reference results come from facets that no field has used
    // before.
    ReleaseTextObjectPools();
    const std::vector<std::uint32_t> freshOnScreen = drawn(false);
    const std::vector<std::uint32_t> freshOnDevice = drawn(true);
    const std::int32_t freshHeight = measured();
    // Guards the comparisons below: if drawing left a canvas of a single colour, two blank
    // pictures would match and prove nothing.
    ASSERT_NE(freshOnScreen, std::vector<std::uint32_t>(freshOnScreen.size(), freshOnScreen.front())) << "it draws";

    QSFontDesc loud = FontWith("Courier New", 24, kStyleBold | kStyleItalic | kStyleUnderline);
    loud.SetTextColor(QSColor(200, 0, 0));
    loud.SetBackgroundColor(QSColor(0, 0, 200));
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen";
    const UsedField fields[] = {
        {"tab stops of each kind", "a\tb\tc\td", {}, QSParagraphDesc(),
         {QSTabStop(30, 1, true), QSTabStop(0, 2, true), QSTabStop(0, 3, true), QSTabStop(90, 4, true)}, nullptr},
        {"indents and a right edge", words, {}, Indented(), {}, nullptr},
        {"spacing, alignment, space before and a page break", words, {}, SpacedAndCentred(), {}, nullptr},
        {"fonts and colours over part of it", words, {StyleRun(loud, 4, 20)}, QSParagraphDesc(), {}, nullptr},
        {"a style sheet id", words, {}, StyledAs(QSStyleSheetID(5, 6, true)), {}, nullptr},
        {"a selection", words, {}, QSParagraphDesc(), {},
         [](QSStyledTextObject& object) { object.SetSelection(QSRangeSpec(4, 12), false); }},
        {"a scroll", words + "\r" + words + "\r" + words + "\r" + words, {}, QSParagraphDesc(), {},
         [](QSStyledTextObject& object) {
             // The visible height of 30 is far less than the text needs, and scrolling has to be
             // enabled before the position is set; without either there might be no scroll to
             // leave behind.
             object.SetVisibleRect(QSRect(0, 0, 200, 30));
             object.SetScrollingEnabled(true);
             object.ScrollToBarValues(QSPoint(0, 60));
             ASSERT_GT(object.GetScrollPosition().y, 0) << "the text scrolls";
         }},
        {"a scale", words, {}, QSParagraphDesc(), {}, [](QSStyledTextObject& object) { object.SetScale(250); }},
    };
    // Takes the facet by a generic reference because drawing and calculating facets are different
    // types, each with its own pool.
    const auto use = [&](auto& facet, const UsedField& field) {
        ApplyTextAndStyleRuns(facet, field.text, field.runs, field.paragraph, field.tabs, bounds);
        if (field.after)
            field.after(ObjectOf(facet));
    };
    for (const UsedField& field : fields) {
        SCOPED_TRACE(field.name);
        // Starts each field with empty pools, so the facet it dirties is the lowest free slot, the
        // one the next draw takes.
        ReleaseTextObjectPools();
        {
            QSTextFacetLease<QSTextDraw> lease;
            use(lease.Get(), field);
        }
        EXPECT_TRUE(drawn(false) == freshOnScreen);
        {
            // The facet is dirtied again before the device draw, because the screen draw above has
            // already borrowed, reloaded and wiped it.
            QSTextFacetLease<QSTextDraw> lease;
            use(lease.Get(), field);
        }
        // Compared inside EXPECT_TRUE, so a failure does not print two whole pictures of numbers.
        EXPECT_TRUE(drawn(true) == freshOnDevice);
        {
            // Measuring borrows from the calculating pool, which the two drawing leases above
            // never touched.
            QSTextFacetLease<QSTextCalculate> lease;
            use(lease.Get(), field);
        }
        EXPECT_EQ(measured(), freshHeight);
    }
}

TEST_F(TextObjectTest, DrawingAtAZoomIsRemembered)
{
    auto* device = new GraphicsDouble;
    QSGraphics graphics(device);
    // The scale is set on the device and not passed to the draw; drawing on the screen takes it
    // from there and stores it as the current style scale.
    device->SetScalePercent(150);
    DrawStyledText(graphics, "zoomed", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true,
                   QSGenericRange<int>());
    EXPECT_EQ(GetCurrentStyleScalePercent(), 150);
    device->SetScalePercent(200);
    DrawStyledTextToDevice(graphics, "printed", {}, QSParagraphDesc(), {}, QSRect(0, 0, 100, 100), true);
    EXPECT_EQ(GetCurrentStyleScalePercent(), 150) << "drawing to a device does not change it";
}

namespace {

// A text object whose wiping can be made to fail, and the factory that makes it.
class UnwipeableObject : public QSStyledTextObject {
public:
    using QSStyledTextObject::QSStyledTextObject;
    // Throws before the base class is reached, so a failed wipe leaves the text and its suspended
    // updates just as they were.
    void ClearAll() override
    {
        if (fail)
            throw std::runtime_error("wipe failed");
        QSStyledTextObject::ClearAll();
    }
    // Static, because the objects are made inside the factory and the test holds none of them. It
    // applies to every such object, so it has to be set back after use.
    static inline bool fail = false;
};

class UnwipeableFactory : public QSTextObjectFactory {
public:
    std::unique_ptr<QSTextObject> CreateTextObject(void* owner) override
    {
        ++made;
        return std::make_unique<UnwipeableObject>(owner);
    }
    int made = 0;
};

} // namespace

TEST_F(TextObjectTest, AFacetThatCannotBeWipedGetsANewText)
{
    // The registered factory makes every text object; this one replaces the default for the test.
    delete QSTextObjectFactory::GetInstance();
    // The factory registers itself on construction, as the assertion below confirms. It is
    // declared before the facet, so the facet and its text object are destroyed while the factory
    // still exists.
    UnwipeableFactory factory;
    ASSERT_EQ(QSTextObjectFactory::GetInstance(), &factory);
    QSTextCalculate facet;
    EXPECT_EQ(factory.made, 1);
    facet.ReplaceText("left behind", QSGlobalRangeSpecs::Document(), false, false);
    facet.SuspendUpdates();
    // Kept for its address alone; the object behind it is replaced when the wipe fails.
    const QSTextObject* before = &facet.GetTextObject();
    UnwipeableObject::fail = true;
    // The failure still reaches the caller, but by then the facet holds a newly made text object,
    // which is why it is empty and not suspended afterwards.
    EXPECT_THROW(facet.EndUse(), std::runtime_error);
    // Reset right away, so that later wipes, such as those at the facet's end, do not throw.
    UnwipeableObject::fail = false;
    EXPECT_NE(&facet.GetTextObject(), before);
    EXPECT_EQ(facet.GetLength(), 0);
    EXPECT_FALSE(facet.AreUpdatesSuspended());
}
