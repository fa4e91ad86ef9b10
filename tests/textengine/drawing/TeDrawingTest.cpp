// Tests of drawing: glyphs land where measuring put them, devices are acquired once, bands stay
// within their limit, pages print in turn, and the caret stands at its offset.
#include "TeEditingFixture.h"

#include "Caret.h"
#include "DeviceContext.h"
#include "GdiCanvas.h"
#include "TeBoundaries.h"
#include "TeCharPosCache.h"
#include "TeDeviceDrawing.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"
#include "TePageDrawing.h"
#include "TeRegions.h"
#include "TeScaling.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests two independent ways to put ink on a canvas. drawOn points a document at the
// canvas, so that the engine does the drawing; drawEachCharacter goes round the engine's drawing
// and sets one glyph at a time at the positions te_measure_piece returns. Equal pixels then show
// that drawing and measuring agree.
class TeDrawingTest : public TeLayoutTest {
protected:
    // The document draws on the canvas from now on.
    void drawOn(TeDocument* d, testsupport::GdiCanvas& canvas)
    {
        TeDrawTarget target{};
        te_init_draw_target(&globals, nullptr, canvas.dc.get(), &target);
        te_set_draw_target(d->self, &target);
    }

    // A short line laid out, drawing in the window, where the caret shows.
    TeDocument* caretDocument(TeTestWindow& window)
    {
        TeDocument* d = laidOutDocument("caret here", {TeRect{0, 0, 1000, 300}});
        TeDrawTarget target{};
        // A window and no device: the caret belongs to a window, and the tests ask gdi::CaretOf
        // for it by that window.
        te_init_draw_target(&globals, &window, nullptr, &target);
        te_set_draw_target(d->self, &target);
        return d;
    }

    // Every visible character of every piece drawn on its own, at the position measuring gives it.
    void drawEachCharacter(TeDocument* d, testsupport::GdiCanvas& canvas)
    {
        allMarks(d);
        for (std::int32_t c = 0; c < te_record_count(d->chunks); ++c) {
            TeTextChunk* chunk = chunkAt(d, c);
            const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
            const auto* text = static_cast<const unsigned char*>(te_record_pointer(chunk->text, 0, false));
            // The list ends in a terminator whose offset closes the last piece, so marks[k + 1]
            // can be read for each piece visited. Marks at 0 and 5 with the terminator at 9 give
            // pieces of 5 and 4 characters.
            for (std::int32_t k = 0; marks[k].flags != kTeMarkTerminator; ++k) {
                const TeLineMark piece = marks[k];
                const std::int32_t count = marks[k + 1].offset - piece.offset;
                // A copy, so that te_make_format_font works on this local format and not on the
                // document's record; the font table index is read from the copy below.
                TeCharFormat format = *te_char_format_at(d, chunk->begin + piece.offset);
                te_make_format_font(d, &format, te_font_record(d, format.fontIndex));
                const TeMemHandle positions =
                    te_measure_piece(d, chunk, k, count, piece.rect.left, te_piece_extra(&piece));
                const auto* x = static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false));
                canvas.dc->SelectFont(*te_font_table_record(&globals, format.fontTableIndex)->font);
                // Each glyph is a TextOut of its own, and an opaque background would paint over
                // the ink of a neighbour that reaches into its cell.
                canvas.dc->SetBkMode(gdi::TRANSPARENT);
                canvas.dc->SetTextColor(gdi::Rgb(0, 0, 0));
                // TextOut places the top of the character cell, so the ascent is taken off the
                // baseline: a piece at top 20 with its baseline 15 down and an ascent of 12 is
                // drawn at 23. Pieces of different sizes on one line so share a baseline.
                const int ascent = canvas.dc->GetTextMetrics().ascent;
                for (std::int32_t i = 0; i < count; ++i) {
                    const unsigned char ch = text[piece.offset + i];
                    // Control characters such as tab and return keep their entry in x but are not
                    // drawn as glyphs.
                    if (ch >= 32) {
                        canvas.dc->TextOut(x[i], piece.rect.top + piece.baseline - ascent,
                                           std::string_view(reinterpret_cast<const char*>(&ch), 1));
                    }
                }
                // The position list is the caller's to dispose of, and x points into it, so it
                // goes after the last character is drawn.
                te_dispose_memory(positions);
            }
        }
    }
};

// The test that catches caret and hit-test drift: the engine's drawing of mixed runs puts every
// glyph exactly where the measured positions say.
TEST_F(TeDrawingTest, GlyphsLandWhereMeasuringPutsThem)
{
    struct Row {
        const char* name;
        std::int16_t alignment;
        std::int32_t spacing;
    };
    // The rows differ in what shifts the glyphs along the line. Spacing is 16.16 fixed point like
    // the point size below, so 3 << 16 is three units.
    const Row rows[] = {
        {"left aligned", 0, 0},
        {"justified", 3, 0},
        {"with character spacing", 0, 3 << 16},
        {"centred", 1, 0},
    };
    const std::string text = "Fade in.\tA quiet ROOM, with WAVY lines of text\rSecond paragraph: bold and BIG words.";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // TeRect lists top, left, bottom, right: this column is 280 wide and 1000 high, which
        // keeps the lines inside the 300 pixels of the canvas.
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 1000, 280}});
        TeCharFormat bold{};
        bold.styles[kTeStyleBold] = 1;
        bold.metrics[kTeMetricPointSize] = 16 << 16;
        bold.metrics[kTeMetricSpacing] = r.spacing;
        // A nonzero mask field means that the value is taken from the format beside it; what the
        // mask leaves at 0 keeps its value in the text.
        TeCharFormat mask{};
        mask.styles[kTeStyleBold] = -1;
        mask.metrics[kTeMetricPointSize] = -1;
        mask.metrics[kTeMetricSpacing] = -1;
        // Both ends fall inside a word, after "ROO" and between the letters of "of", so pieces of
        // different fonts meet in mid-word, where a rounding difference would show.
        const TeRange loud{20, 40};
        te_set_char_format(d, &loud, &bold, &mask, 0);
        setAlignment(d, TeRange{0, static_cast<std::int32_t>(text.size())}, r.alignment);

        testsupport::GdiCanvas engine(300, 200);
        drawOn(d, engine);
        te_draw_text_range(d, 0, -1, 1);
        testsupport::GdiCanvas reference(300, 200);
        drawEachCharacter(d, reference);
        // Two blank canvases would compare equal, so the engine must have left real ink before the
        // comparison counts.
        ASSERT_GT(engine.InkCount(), 500) << "the text was drawn";
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                // No tolerance: a glyph one pixel off in either picture changes the count and
                // fails the row.
                differing += engine.At(x, y) != reference.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        dispose(d);
    }
}

// Small capitals draw their lower case in a smaller font on the same baseline as their capitals:
// letters without descenders end on the same row, inside their line's band.
TEST_F(TeDrawingTest, SmallCapitalsStandOnTheBaselineOfTheirLine)
{
    // Capitals stand at offsets 0 to 2 and 4 to 6, lower case at 2 to 4, and none of the letters
    // has a descender that would lower the last inked row.
    TeDocument* d = laidOutDocument("HNxnHN", {TeRect{0, 0, 1000, 300}});
    const TeRange all{0, d->textLength};
    setFont(d, all, "Arial", 24);
    TeCharFormat values{};
    TeCharFormat mask{};
    values.styles[kTeStyleSmallCaps] = 1;
    mask.styles[kTeStyleSmallCaps] = -1;
    te_set_char_format(d, &all, &values, &mask, 0);
    testsupport::GdiCanvas canvas(300, 60);
    drawOn(d, canvas);
    te_draw_text_range(d, 0, -1, 1);
    const DocMark line = allMarks(d).front();
    // The lowest inked row between two carets.
    const auto lowest = [&](std::int32_t from, std::int32_t to) {
        // Stays -1 when no ink is found. The check that the capitals' row is above 0 rejects that
        // case, so two empty spans cannot pass as equal.
        int row = -1;
        TeRect a{};
        TeRect b{};
        // The left edges of the carets at both offsets bound the columns to scan, the second one
        // excluded.
        te_offset_rect(d->self, from, false, false, &a);
        te_offset_rect(d->self, to, false, false, &b);
        for (int y = 0; y < 60; ++y) {
            for (int x = a.left; x < b.left; ++x) {
                // Rows are scanned downwards, so the last hit is the lowest one.
                row = canvas.Inked(x, y) ? y : row;
            }
        }
        return row;
    };
    const int capitals = lowest(0, 2);
    ASSERT_GT(capitals, 0) << canvas.Picture();
    EXPECT_EQ(lowest(2, 4), capitals) << "the lower case ends where the capitals do" << canvas.Picture();
    EXPECT_LT(lowest(2, 4), line.rect.bottom) << "inside the line's band";
}

// Acquiring counts uses and hands out the same device again while one is held. Two acquires
// therefore need two releases before the window's device is let go.
TEST_F(TeDrawingTest, DevicesAreAcquiredOnceForNestedUse)
{
    TeTestWindow window(300, 200);
    TeDrawTarget target{};
    te_init_draw_target(&globals, &window, nullptr, &target);
    gdi::DeviceContext* first = te_acquire_dc(&target);
    EXPECT_EQ(te_acquire_dc(&target), first);
    te_release_dc(&target);
    EXPECT_EQ(target.currentDC, first) << "still held once";
    te_release_dc(&target);
    EXPECT_EQ(target.currentDC, nullptr) << "the window's device goes when the last use does";
    te_dispose_draw_target(&globals, &target);

    // A target made for a given device holds it from the start; releasing once keeps it.
    testsupport::GdiCanvas canvas(10, 10);
    te_init_draw_target(&globals, nullptr, canvas.dc.get(), &target);
    EXPECT_EQ(target.useCount, 1);
    te_release_dc(&target);
    EXPECT_EQ(target.currentDC, canvas.dc.get()) << "a device that is not the window's is never let go";
    te_dispose_draw_target(&globals, &target);

    // A scale of 2/1 draws through extents 1 and 2.
    te_init_draw_target(&globals, nullptr, nullptr, &target);
    // The high half becomes the viewport extent and the low half the window extent, so one logical
    // unit covers two pixels.
    target.scale.factor = 0x00020001;
    gdi::DeviceContext* scaled = te_acquire_dc(&target);
    EXPECT_EQ(scaled->GetWindowExt(), (gdi::Size{1, 1}));
    EXPECT_EQ(scaled->GetViewportExt(), (gdi::Size{2, 2}));
    // MM_TEXT maps one unit to one pixel again, so the scale does not stay on the device after its
    // release.
    scaled->SetMapMode(gdi::MM_TEXT);
    te_release_dc(&target);
    te_dispose_draw_target(&globals, &target);
}

// Beginning puts the foreign device and its scale into the document's target and returns the
// device that was there; ending needs that value to put it back. The copy taken beforehand lets
// the fields be compared one by one.
TEST_F(TeDrawingTest, AForeignDeviceIsGivenBackAsItWas)
{
    TeDocument* d = laidOutDocument("x", {TeRect{0, 0, 100, 100}});
    testsupport::GdiCanvas foreign(20, 20);
    const TeDrawTarget before = d->target;
    // A ratio of 3 to 2: the high half, 3, is what the viewport extent must show.
    const TeScale scale{0, 0, 0x00030002};
    gdi::DeviceContext* previous = te_begin_foreign_dc(d, foreign.dc.get(), &scale);
    EXPECT_EQ(d->target.currentDC, foreign.dc.get());
    EXPECT_EQ(foreign.dc->GetViewportExt(), (gdi::Size{3, 3}));
    te_end_foreign_dc(d, previous);
    EXPECT_EQ(d->target.currentDC, before.currentDC);
    EXPECT_EQ(d->target.useCount, before.useCount);
    EXPECT_EQ(d->target.defaultDC, before.defaultDC);
    EXPECT_EQ(d->target.scale.factor, before.scale.factor);
    EXPECT_EQ(d->target.window, before.window);
}

TEST_F(TeDrawingTest, OffScreenBandsStayWithinTheirLimitAndCoverTheRectangle)
{
    TeDocument* d = laidOutDocument("x", {TeRect{0, 0, 400, 100}});
    testsupport::GdiCanvas window(200, 400);
    drawOn(d, window);
    // 32 bits a pixel for 17 bytes of width: a limit of 5440 bytes gives bands of 11 rows.
    globals.bandLimit = 32 * (128 / 8 + 1) * 10;
    const TeRect whole{0, 0, 95, 128};
    TeRect band{};
    std::vector<TeRect> bands;
    // Opens the first band, which is why the loop tests at its end. te_end_offscreen_band returns
    // false while bands remain and has then moved globals.offscreen.bandRect on to the next one.
    te_begin_offscreen_band(d, &whole, &band, nullptr, 0);
    do {
        bands.push_back(globals.offscreen.bandRect);
    } while (!te_end_offscreen_band(d, 0));
    ASSERT_GT(bands.size(), 1u);
    EXPECT_EQ(bands.front().top, 0);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        // A row takes 32 * 17 = 544 bytes, and two rows above the limit are allowed: 5440 + 1088 =
        // 6528 bytes, or 12 rows. The 95 rows thus need at least 8 bands.
        EXPECT_LE(32 * (128 / 8 + 1) * (bands[i].bottom - bands[i].top), globals.bandLimit + 32 * (128 / 8 + 1) * 2);
        if (i > 0) {
            // Together with the checks on the first top and the last bottom, this proves that the
            // bands cover the rectangle without gap or overlap.
            EXPECT_EQ(bands[i].top, bands[i - 1].bottom) << "the bands follow each other";
        }
    }
    EXPECT_EQ(bands.back().bottom, 95);
    EXPECT_EQ(globals.offscreen.active, 0);
    EXPECT_EQ(globals.offscreen.dc, nullptr);
}

TEST_F(TeDrawingTest, PagesPrintInTurnAndEveryPageTakesALine)
{
    const std::string text = "one\rtwo\rthree\rfour\rfive\rsix\rseven";
    TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 100000, 300}});
    testsupport::GdiCanvas paper(300, 300);
    TeDrawTarget printer{};
    te_init_draw_target(&globals, nullptr, paper.dc.get(), &printer);
    struct Row {
        const char* name;
        std::int32_t height;
        std::vector<std::int32_t> firsts;  // the offsets each page starts at, then 0 for the end
    };
    // Lines start at 0, 4, 8, 14, 19, 24 and 28, the return counted with its line. Three lines a
    // page take 4 + 4 + 6 = 14 characters first, so the second page starts at 14 and the third at
    // 28.
    const Row rows[] = {
        {"three lines a page", 60, {0, 14, 28, 0}},
        {"a page taller than the rest of the text", 1000, {0, 0}},
        {"a page shorter than any line still takes one", 5, {0, 4, 8, 14, 19, 24, 28, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const TeRect destination{10, 10, 10 + r.height, 290};
        std::int32_t first = 0;
        // Starts at 1 because firsts[0] is the offset the first page is asked for; firsts[page] is
        // what drawing page number "page" must return.
        for (std::size_t page = 1; page < r.firsts.size(); ++page) {
            SCOPED_TRACE(page);
            // Without this the ink of the page before would satisfy the check below.
            paper.Clear();
            first = te_draw_page_to(d, &printer, first, &destination, 1);
            EXPECT_EQ(first, r.firsts[page]);
            EXPECT_GT(paper.InkCount(), 0) << "something was printed";
            // 0 means that the text is finished. Passing it back in would print the first page
            // again.
            if (first == 0) {
                break;
            }
        }
    }
    te_dispose_draw_target(&globals, &printer);
}

// Text past the last container of a page area that does not repeat lies below it and prints a
// piece a page; the page before the text's end gives 0, never an offset past the text (fuzzing:
// printing that never ended).
TEST_F(TeDrawingTest, PrintingTextPastThePageAreaEndsAtTheTextsEnd)
{
    std::string text;
    while (text.size() < 6000) {
        text += "Fade in on a quiet room.\r";
    }
    TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 100, 300}}, kTeLayoutKeepLastContainer);
    allMarks(d);
    // Guards the setup: unless the last chunk really lies beyond the page area, the calls below
    // would not reach the case this test is for.
    ASSERT_TRUE(chunkAt(d, te_record_count(d->chunks) - 1)->layoutFlags & kTeChunkBeyondPage);
    testsupport::GdiCanvas paper(300, 300);
    TeDrawTarget printer{};
    te_init_draw_target(&globals, nullptr, paper.dc.get(), &printer);
    const TeRect destination{10, 10, 110, 290};
    // The last character, and the offset just after it, where nothing is left to print.
    for (const std::int32_t first : {d->textLength - 1, d->textLength}) {
        EXPECT_EQ(te_draw_page_to(d, &printer, first, &destination, 1), 0) << "a page from " << first;
    }
    te_dispose_draw_target(&globals, &printer);
}

struct PageAreaCall {
    int verb;
    std::int32_t index;
    TeRect rect;
};
// Lives outside the fixture because the hook is a plain function. A test that installs the hook
// has to clear the list first.
std::vector<PageAreaCall> pageAreaCalls;

void recordPageArea(TeDocument*, int verb, std::int32_t index, const TeRect* rect)
{
    // The rectangle is copied, since the pointer belongs to the caller; a call without one is
    // recorded as an empty rectangle.
    pageAreaCalls.push_back(PageAreaCall{verb, index, rect ? *rect : TeRect{}});
}

TEST_F(TeDrawingTest, PageAreasReachTheirHookContainerByContainer)
{
    // Two columns a page, pages repeating downward without a gap; the view shows a page and a half.
    TeDocument* d = laidOutDocument("x", {TeRect{0, 0, 100, 40}, TeRect{0, 50, 100, 90}}, 1 | 4);
    TeRectSet view = shapeOf(&pool, {TeRect{0, 0, 150, 90}});
    te_set_areas(d->self, view, kTeNullHandle, kTeNullHandle);
    te_dispose_rect_set(view);
    d->hooks.pageArea = recordPageArea;
    pageAreaCalls.clear();
    te_draw_page_containers(d, nullptr, 0, 30, -1, 0);
    // Four containers with two calls and one closing call make 9. The call with the rectangle of
    // container n is at index 2n + 1, so 1 and 7 below are containers 0 and 3.
    ASSERT_EQ(pageAreaCalls.size(), 9u) << "containers 0 to 3, each told before and with its rectangle, then the end";
    EXPECT_EQ(pageAreaCalls[1].verb, 2);
    EXPECT_EQ(pageAreaCalls[1].rect.top, 30) << "the first container is cut at the given position";
    EXPECT_EQ(pageAreaCalls[7].index, 3);
    EXPECT_EQ(pageAreaCalls[7].rect.top, 100) << "the second page's columns follow the first";
    EXPECT_EQ(pageAreaCalls[8].verb, 1);

    gdi::Region region;
    te_page_area_region(d, nullptr, &region);
    gdi::Rect box{};
    region.GetBox(&box);
    // gdi::Rect lists left, top, right, bottom, unlike TeRect. The view ends at 150, but the
    // second page, from 100 to 200, counts in full.
    EXPECT_EQ(box, (gdi::Rect{0, 0, 90, 200})) << "every repeat that starts in view, whole";
    EXPECT_TRUE(region.Contains(gdi::Point{20, 120}));
    EXPECT_FALSE(region.Contains(gdi::Point{45, 20})) << "the gutter between the columns";
}

TEST_F(TeDrawingTest, ScrollingMovesPixelsAndGivesBackWhatIsUncovered)
{
    TeDocument* d = laidOutDocument("x", {TeRect{0, 0, 100, 100}});
    testsupport::GdiCanvas window(100, 100);
    drawOn(d, window);
    window.dc->FillRect(gdi::Rect{10, 10, 20, 20}, gdi::SolidBrush(gdi::Rgb(0, 0, 0)));
    const TeRect area{0, 0, 100, 100};
    TeRect uncovered{};
    // The vertical distance comes first. Moving by -5 takes the square from rows 10 to 20 up to
    // rows 5 to 15 and uncovers rows 95 to 100. The region returned is the caller's to delete.
    gdi::Region* left = te_scroll_window_area(d, &area, -5, 0, &uncovered);
    EXPECT_TRUE(window.Inked(10, 5));
    EXPECT_FALSE(window.Inked(10, 17));
    EXPECT_EQ(uncovered.top, 95);
    EXPECT_EQ(uncovered.bottom, 100);
    EXPECT_FALSE(te_region_is_empty(left));
    delete left;
}

TEST_F(TeDrawingTest, TheCaretStandsAtItsOffset)
{
    TeTestWindow window(300, 200);
    TeDocument* d = caretDocument(window);
    auto* ends = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    ends[0].offset = 5;
    te_default_caret(d, 5, 3);
    const gdi::CaretView caret = gdi::CaretOf(&window);
    ASSERT_TRUE(caret.visible);
    TeTextChunk* chunk = chunkAt(d, 0);
    // Measured from 0, the left edge of the container, so the result compares directly with window
    // coordinates. Five characters give six positions, and entry 5 is the place after the last of
    // them.
    const TeMemHandle positions = te_measure_piece(d, chunk, 0, 5, 0, 0);
    const std::int32_t x = static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false))[5];
    te_dispose_memory(positions);
    // The caret's left edge lies one pixel before the measured position.
    EXPECT_EQ(caret.rect.left, x - 1);
    const TeCharFormat* format = te_char_format_record(d, 0);
    // The height comes from the character format, not from the line's rectangle.
    EXPECT_EQ(caret.rect.bottom - caret.rect.top, format->ascent + format->descent);
    te_default_caret(d, 5, 4);
    EXPECT_FALSE(gdi::CaretOf(&window).visible);
}

// A change of scale hides the caret through the hook: a shown caret goes, and a hide with none
// shown (which no longer opens a drawing) leaves it hidden until it is shown again.
TEST_F(TeDrawingTest, AChangeOfScaleHidesAShownCaret)
{
    TeTestWindow window(300, 200);
    TeDocument* d = caretDocument(window);
    const TeScale doubled{0, 0, te_make_scale_factor(2, 1)};
    const TeScale plain{0, 0, te_make_scale_factor(1, 1)};
    // The first round goes to the doubled scale and back. The second starts by setting the plain
    // scale that is already in force, so a change that changes nothing must hide the caret too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        te_caret_hook(d, kTeCaretShow);
        ASSERT_TRUE(gdi::CaretOf(&window).visible);
        te_set_scale(d->self, round == 0 ? &doubled : &plain, 0);
        EXPECT_FALSE(gdi::CaretOf(&window).visible);
        // No caret is shown at this point; the call must not bring one back.
        te_set_scale(d->self, round == 0 ? &plain : &doubled, 0);
        EXPECT_FALSE(gdi::CaretOf(&window).visible);
    }
}

} // namespace
