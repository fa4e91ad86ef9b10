// Tests of what the window shows: the hilite drawn by its changes, text edited, scrolled or blinking in place end as a full redraw draws them.
#include "TeEditingFixture.h"

#include "Clock.h"
#include "TeDeviceDrawing.h"
#include "TeRuns.h"
#include "TeScrolling.h"

#include <gtest/gtest.h>

namespace {

// The index of the blinking style in the styles array of TeCharFormat, used for both the values
// and the mask.
constexpr int kStyleBlinking = 24;

// The first paragraph has 51 characters, so its end mark stands at offset 51 and the second
// paragraph starts at 52. The edit rows depend on these offsets, so a change to this text means
// changing them as well.
const std::string kText = "The hilite is drawn by inverting only what changed.\rA second paragraph, long enough to "
                          "wrap over more than one line of the window.\rThird.";

// The tests compare pixels: one window is changed step by step, another draws the final state from
// scratch, and the two must agree. This catches leftovers and double inversion without storing any
// image.
class TeDisplayTest : public TeEditingTest {
protected:
    static TePoint pointOf(TeDocument* d, std::int32_t offset)
    {
        // Turns a text offset into a mouse position by taking the caret's place and stepping 2
        // down and 1 right, so the point lies inside the line and close to the wanted character.
        const TeRect r = caretRect(d, offset);
        return TePoint{r.top + 2, r.left + 1};
    }

    static void track(TeDocument* d, int verb, std::int32_t offset, int modifiers = 0)
    {
        const TePoint p = pointOf(d, offset);
        te_track_mouse(d->self, &p, verb, modifiers, 0, false);
    }

    // The text drawn from scratch with the selection shown at once.
    std::vector<gdi::ColorRef> reference(const std::string& text, const std::vector<TeRange>& ranges)
    {
        // The window must have the same size as the ones under test, since the pixels are compared
        // one by one and the wrapping depends on the width.
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, text);
        te_redraw_all(d, 1);
        if (!ranges.empty()) {
            te_set_selection_list(d->self, ranges.data(), static_cast<std::int32_t>(ranges.size()), 0, 1);
        }
        std::vector<gdi::ColorRef> pixels = window.Pixels();
        dispose(d);
        return pixels;
    }
};

TEST_F(TeDisplayTest, HiliteDrawnByItsChangesEqualsTheNewHiliteDrawnWhole)
{
    struct Row {
        const char* name;
        // A plain function pointer, which is possible because the lambdas capture nothing; they
        // receive the fixture as an argument to reach its helpers.
        void (*act)(TeDisplayTest& t, TeDocument* d);
    };
    // Each row makes the selection grow, shrink or change sides. In the first, the press at 10 is
    // followed by 30, 20, 95, 3 and 70, so text is inverted, restored and inverted again. One
    // inversion too many or too few leaves pixels that differ.
    const Row rows[] = {
        {"a drag forward, back over the press and across lines",
         [](TeDisplayTest& t, TeDocument* d) {
             t.track(d, kTeTrackPress, 10);
             t.track(d, kTeTrackDrag, 30);
             t.track(d, kTeTrackDrag, 20);
             t.track(d, kTeTrackDrag, 95);
             t.track(d, kTeTrackDrag, 3);
             t.track(d, kTeTrackDrag, 70);
             t.track(d, kTeTrackRelease, 70);
         }},
        {"words dragged over",
         [](TeDisplayTest& t, TeDocument* d) {
             t.track(d, kTeTrackPress, 60, kTeSelWords);
             t.track(d, kTeTrackDrag, 100, kTeSelWords);
             t.track(d, kTeTrackDrag, 5, kTeSelWords);
             t.track(d, kTeTrackRelease, 5, kTeSelWords);
         }},
        {"shift-click extensions",
         [](TeDisplayTest& t, TeDocument* d) {
             te_set_selection(d->self, 40, 40, 0, 1);
             t.track(d, kTeTrackPress, 90, kTeSelExtend);
             t.track(d, kTeTrackRelease, 90, kTeSelExtend);
             t.track(d, kTeTrackPress, 12, kTeSelExtend);
             t.track(d, kTeTrackRelease, 12, kTeSelExtend);
         }},
        {"keyboard extension by characters and words",
         [](TeDisplayTest& t, TeDocument* d) {
             te_set_selection(d->self, 30, 30, 0, 1);
             t.type(d, std::string(4, '\x1d'), kTeKeyExtend, 1);
             t.type(d, std::string(2, '\x1e'), kTeKeyExtend, 1);
             t.type(d, std::string(3, '\x1d'), kTeKeyExtend | kTeKeyWords, 1);
         }},
        {"a second range added",
         [](TeDisplayTest& t, TeDocument* d) {
             te_set_selection(d->self, 4, 10, 0, 1);
             t.track(d, kTeTrackPress, 60, kTeSelAddRange);
             t.track(d, kTeTrackDrag, 75, kTeSelAddRange);
             t.track(d, kTeTrackRelease, 75, kTeSelAddRange);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, kText);
        te_redraw_all(d, 1);
        const std::vector<gdi::ColorRef> plain = window.Pixels();
        r.act(*this, d);
        // The ranges are read back from the document, so the reference shows whatever selection
        // the actions produced. This test checks the drawing, not which text was selected.
        const std::vector<TeRange> ranges = te_selected_ranges(d);
        ASSERT_FALSE(ranges.empty());
        // Without this check, a hilite that was not drawn in either window would pass the
        // comparison below.
        EXPECT_GT(differing(window.Pixels(), plain), 100) << "the hilite shows";
        EXPECT_EQ(differing(window.Pixels(), reference(kText, ranges)), 0);
        dispose(d);
    }
}

TEST_F(TeDisplayTest, HidingAndShowingTheSelectionLeavesThePlainText)
{
    TeTestWindow window(320, 200);
    TeDocument* d = onWindow(window, kText);
    te_redraw_all(d, 1);
    const std::vector<gdi::ColorRef> plain = window.Pixels();
    te_set_selection(d->self, 5, 80, 0, 1);
    // State 2 makes the selection inactive and state 1 makes it active again. The hilite must come
    // off without a trace and return complete, with no redraw of the text in between.
    te_set_hilite_state(d->self, 2, 2, 1);
    EXPECT_EQ(differing(window.Pixels(), plain), 0) << "an inactive selection is not drawn";
    te_set_hilite_state(d->self, 1, 1, 1);
    EXPECT_EQ(differing(window.Pixels(), reference(kText, {TeRange{5, 80}})), 0);
    te_set_selection(d->self, 7, 7, 0, 1);
    EXPECT_EQ(differing(window.Pixels(), plain), 0) << "a caret is the window's overlay, not pixels";
}

TEST_F(TeDisplayTest, TheCaretOverlayStandsWhereTheClickPutIt)
{
    TeTestWindow window(320, 200);
    TeDocument* d = onWindow(window, kText);
    te_redraw_all(d, 1);
    // A line that wraps, not one ended by a paragraph end.
    const std::vector<std::int32_t> starts = lineStarts(d);
    std::size_t line = 0;
    // The character before the next line's start tells how this line ended. Lines ended by a
    // paragraph mark are skipped, because after a wrap the end of one line and the start of the
    // next share the same offset.
    while (line + 1 < starts.size() && kText[static_cast<std::size_t>(starts[line + 1] - 1)] == '\r') {
        ++line;
    }
    ASSERT_LT(line + 1, starts.size());
    const TeRect first = caretRect(d, starts[line] + 3);
    // 318 is close to the right edge of the 320-pixel window, so the click falls beyond the line's
    // last character.
    const TePoint past{first.top + 2, 318};
    te_track_mouse(d->self, &past, kTeTrackPress, 0, 0, false);
    te_track_mouse(d->self, &past, kTeTrackRelease, 0, 0, false);
    const gdi::CaretView caret = gdi::CaretOf(&window);
    ASSERT_TRUE(caret.visible);
    // The offset alone equals the start of the next line, so the side of the wrap on which the
    // caret belongs has to be remembered separately. The checks on the rectangle below show that
    // it is.
    EXPECT_EQ(selection(d).start, starts[line + 1]);
    EXPECT_GE(caret.rect.top, first.top);
    EXPECT_LT(caret.rect.top, first.bottom) << "on the line clicked, not the next one";
    // The caret has to stand at the end of the clicked line and not at its left margin.
    EXPECT_GT(caret.rect.left, 100);
    te_set_hilite_state(d->self, 2, 2, 1);
    EXPECT_FALSE(gdi::CaretOf(&window).visible) << "an inactive text shows no caret";
}

// Typing, deleting and the keys draw only what changed; the window then shows what a full
// redraw of the new text shows, the selection's hilite included.
TEST_F(TeDisplayTest, EditsDrawnInPlaceEqualAFullRedraw)
{
    struct Row {
        const char* name;
        std::int32_t caret;
        TeRange selected;
        std::string typed;
    };
    const Row rows[] = {
        {"typing in the first line", 10, {10, 10}, "more words "},
        {"typing that wraps the paragraph again", 70, {70, 70}, "a long insertion that reflows the paragraph "},
        {"backspaces joining paragraphs", 52, {52, 52}, "\b\b\b"},
        {"typing over a selection", 0, {20, 90}, "Replaced"},
        {"delete at a paragraph end", 51, {51, 51}, "\x7f"},
        {"a paragraph end typed", 30, {30, 30}, "\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(320, 200);
        TeDocument* d = onWindow(window, kText);
        te_redraw_all(d, 1);
        te_set_selection(d->self, r.selected.start, r.selected.end, 0, 1);
        type(d, r.typed, 0, 1);
        const std::string now = text(d);
        // No ranges are passed, as after each edit only a caret is left, and the caret is not part
        // of the pixels.
        EXPECT_EQ(differing(window.Pixels(), reference(now, {})), 0);
        dispose(d);
    }
}

// Lines set closer than their type is tall reach with their ink into the lines beside them: any
// part of the text drawn again in place (a line, an edit, what scrolling uncovers) shows there what
// a drawing of the whole text shows, neither losing the neighbours' ink nor laying its own on twice.
TEST_F(TeDisplayTest, TextDrawnAgainInPlaceKeepsTheInkOfOverlappingLines)
{
    const std::string overlapping = "Long glyphs jump high\rbefore the quay\rgently, and Jacques\rlooks on.";
    const auto open = [&](TeTestWindow& window, const std::string& t) {
        TeDocument* d = onWindow(window, t);
        const TeRange all{0, d->textLength};
        setFont(d, all, "Times New Roman", 24);
        TeParaFormat spacing{};
        // 65536 * 3 / 5 is 39321 in whole numbers, about 0.6 of 65536. The -1 in the mask sets all
        // bits of the same field, so this call changes the spacing and leaves the rest of the
        // paragraph format alone.
        spacing.lineSpacing = 65536 * 3 / 5;
        TeParaFormat spacingMask{};
        spacingMask.lineSpacing = -1;
        te_set_para_format(d, &all, &spacing, &spacingMask, 0);
        te_redraw_all(d, 1);
        return d;
    };
    // The same text drawn whole, scrolled to the same position.
    const auto whole = [&](const std::string& t, std::int32_t position) {
        TeTestWindow window(320, 200);
        TeDocument* d = open(window, t);
        // Distances have the opposite sign to the scroll position: moving by -60 gives scrollV 60,
        // and moving by 5 after that gives 55.
        te_scroll_by_distance(d->self, 0, -position, 0);
        EXPECT_EQ(d->scrollV, position);
        te_redraw_all(d, 1);
        std::vector<gdi::ColorRef> pixels = window.Pixels();
        dispose(d);
        return pixels;
    };
    {
        SCOPED_TRACE("each line drawn again alone");
        TeTestWindow window(320, 200);
        TeDocument* d = open(window, overlapping);
        const std::vector<gdi::ColorRef> reference = window.Pixels();
        // These are the offsets at which the four paragraphs start: 22 characters with the end
        // mark, then 16, then 20. The drawing is not reset between rounds, so ink laid on twice
        // would still be visible in later ones.
        for (const std::int32_t line : {0, 22, 38, 58}) {
            te_update_display(d, nullptr, line, line, nullptr, nullptr, 1, false);
            EXPECT_EQ(differing(window.Pixels(), reference), 0) << "the line at " << line;
        }
        dispose(d);
    }
    // The three offsets fall into the first, second and third paragraph, so the edited line has
    // neighbours below it, and in two cases above it too.
    for (const std::int32_t at : {5, 30, 45}) {
        SCOPED_TRACE("typing at " + std::to_string(at));
        TeTestWindow window(320, 200);
        TeDocument* d = open(window, overlapping);
        te_set_selection(d->self, at, at, 0, 1);
        type(d, "y", 0, 1);
        EXPECT_EQ(differing(window.Pixels(), whole(text(d), 0)), 0);
        dispose(d);
    }
    for (const std::int32_t back : {5, 9, 13}) {
        SCOPED_TRACE("scrolling down, then back up by " + std::to_string(back));
        TeTestWindow window(320, 200);
        // The text is repeated three times so that there is enough of it to scroll down by 60.
        TeDocument* d = open(window, overlapping + "\r" + overlapping + "\r" + overlapping);
        te_scroll_by_distance(d->self, 0, -60, 1);
        // Scrolling back by a few pixels uncovers a narrow strip at the top, less than a line
        // high, where the ink of lines that start outside the strip must still appear.
        te_scroll_by_distance(d->self, 0, back, 1);
        EXPECT_EQ(d->scrollV, 60 - back);
        EXPECT_EQ(differing(window.Pixels(), whole(text(d), d->scrollV)), 0);
        dispose(d);
    }
}

// Blinking text is drawn again each second in place of what it was: the window keeps showing what
// a drawing of the whole text shows, however often it blinks.
TEST_F(TeDisplayTest, BlinkingTextStaysAsTheWholeTextIsDrawn)
{
    TeTestWindow window(320, 200);
    TeDocument* d = onWindow(window, kText);
    const TeRange blinking{4, 30};
    TeCharFormat values{};
    TeCharFormat mask{};
    values.styles[kStyleBlinking] = 1;
    mask.styles[kStyleBlinking] = -1;
    te_set_char_format(d, &blinking, &values, &mask, 0);
    te_redraw_all(d, 1);
    const std::vector<gdi::ColorRef> whole = window.Pixels();
    for (int blink = 1; blink <= 3; ++blink) {
        // A second gone since the last blink.
        d->blinkTime = static_cast<std::int32_t>(SteadyClockMilliseconds() / 1000) - 1;
        const int changes = window.changes;
        te_default_idle_blink(d, 1);
        // The pixels are meant to stay the same, so comparing them cannot tell a correct blink
        // from none. The window's change counter proves that something was drawn.
        EXPECT_GT(window.changes, changes) << "blink " << blink << " drew nothing";
        EXPECT_EQ(differing(window.Pixels(), whole), 0) << "blink " << blink;
    }
    dispose(d);
}

} // namespace
