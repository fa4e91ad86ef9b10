// Tests that the caret, a click and the arrow keys stand where the glyphs are drawn, in wrapped
// paragraphs of every alignment and at more than one zoom.
#include "TeEditingFixture.h"

#include "DeviceContext.h"
#include "TeContainers.h"
#include "TeDeviceDrawing.h"
#include "TeDrawTarget.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeNamedStyles.h"
#include "TePageDrawing.h"
#include "TeScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWindowWidth = 460;
constexpr int kWindowHeight = 320;

class TeCaretPlacementTest : public TeEditingTest {
protected:
    struct Config {
        const char* name;
        std::int16_t alignment;
        std::int16_t zoomNumerator;
        std::int16_t zoomDenominator;
    };

    // A wrapped text in a proportional face, one word bold: commas, full stops, brackets, runs of
    // two blanks and blanks that hang at wrapped lines' ends.
    TeDocument* paragraph(const Config& c)
    {
        const std::string text = "Fade in on a quiet room, with  warm light. The hero (tired) walks in, sits down and "
                                 "looks at the window for a long time.\rShort last one.";
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 1000, 230}});
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Times New Roman", &all, 0);
        style(d, TeRange{36, 41}, kTeStyleBold);
        setAlignment(d, all, c.alignment);
        allMarks(d);
        return d;
    }

    // The document draws on the window at the configuration's zoom, as an editing window's text does.
    void drawOn(TeDocument* d, TeTestWindow& window, const Config& c)
    {
        TeDrawTarget target{};
        te_init_draw_target(&globals, &window, nullptr, &target);
        te_set_draw_target(d->self, &target);
        const TeScale scale{0, 0, te_make_scale_factor(c.zoomNumerator, c.zoomDenominator)};
        te_set_scale(d->self, &scale, 0);
    }

    static void clear(TeTestWindow& window)
    {
        const auto dc = gdi::DeviceContext::CreateMemory();
        dc->SelectBitmap(window.buffer);
        dc->FillRect(gdi::Rect{0, 0, window.buffer.Width(), window.buffer.Height()},
                     gdi::SolidBrush(gdi::Rgb(255, 255, 255)));
    }

    // Every visible character drawn on its own where the caret before it stands, through the
    // document's own target (so at its zoom): equal pixels to the engine's drawing mean every
    // caret stands on the boundary where the glyphs are drawn.
    void drawAtCarets(TeDocument* d)
    {
        gdi::DeviceContext* dc = te_acquire_dc(&d->target);
        dc->SetBkMode(gdi::TRANSPARENT);
        dc->SetTextColor(gdi::Rgb(0, 0, 0));
        dc->SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
        const std::string all = allChunkText(d);
        const std::vector<DocMark> marks = allMarks(d);
        for (std::size_t k = 0; k < marks.size(); ++k) {
            const std::int32_t end = k + 1 < marks.size() ? marks[k + 1].offset : d->textLength;
            for (std::int32_t at = marks[k].offset; at < end; ++at) {
                const unsigned char ch = static_cast<unsigned char>(all[static_cast<std::size_t>(at)]);
                if (ch <= 32) {
                    continue;
                }
                TeCharFormat format = *te_char_format_at(d, at);
                te_make_format_font(d, &format, te_font_record(d, format.fontIndex));
                dc->SelectFont(*te_font_table_record(&globals, format.fontTableIndex)->font);
                const int ascent = dc->GetTextMetrics().ascent;
                dc->TextOut(caretRect(d, at).left, marks[k].rect.top + marks[k].baseline - ascent,
                            std::string_view(reinterpret_cast<const char*>(&ch), 1));
            }
        }
        te_release_dc(&d->target);
    }

    // The text in Arial 12 in a column of the width, its paragraphs in the alignment, laid out.
    TeDocument* arialColumn(const std::string& text, std::int32_t width, std::int16_t alignment)
    {
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 1000, width}});
        const TeRange all{0, d->textLength};
        setFont(d, all, "Arial", 12);
        setAlignment(d, all, alignment);
        allMarks(d);
        return d;
    }

    // The offset a click at the caret of the offset must give back: itself, unless it stands on
    // blanks that hang past a wrapped line's end, which are not drawn, so the click takes the line's end.
    static std::int32_t clickedBack(TeDocument* d, const std::vector<DocMark>& marks, const std::string& text,
                                    std::int32_t offset, std::int16_t alignment)
    {
        if (alignment == 0) {
            return offset;
        }
        for (const DocMark& m : marks) {
            if (!(m.flags & kTeMarkLineLast) || (m.flags & kTeMarkParagraphEnd)) {
                continue;
            }
            std::int32_t lineEnd = d->textLength;
            for (const DocMark& next : marks) {
                if (next.offset > m.offset) {
                    lineEnd = next.offset;
                    break;
                }
            }
            std::int32_t blanks = lineEnd;
            while (blanks > m.offset && text[static_cast<std::size_t>(blanks - 1)] == ' ') {
                --blanks;
            }
            if (offset >= blanks && offset < lineEnd) {
                return lineEnd;
            }
        }
        return offset;
    }
};

TEST_F(TeCaretPlacementTest, CaretsAndClicksStandWhereTheGlyphsAreDrawn)
{
    const Config configs[] = {
        {"left", 0, 1, 1},      {"centred", 1, 1, 1},      {"right", 2, 1, 1},      {"justified", 3, 1, 1},
        {"left 150%", 0, 3, 2}, {"centred 150%", 1, 3, 2}, {"right 150%", 2, 3, 2}, {"justified 150%", 3, 3, 2},
    };
    for (const Config& c : configs) {
        SCOPED_TRACE(c.name);
        TeDocument* d = paragraph(c);
        ASSERT_GE(lineStarts(d).size(), 4u) << "the paragraph wraps";
        TeTestWindow window(kWindowWidth, kWindowHeight);
        drawOn(d, window, c);
        te_draw_text_range(d, 0, -1, 1);
        const std::vector<gdi::ColorRef> drawn = window.Pixels();
        clear(window);
        drawAtCarets(d);
        const std::vector<gdi::ColorRef> atCarets = window.Pixels();
        const auto white = static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), gdi::Rgb(255, 255, 255)));
        ASSERT_GT(drawn.size() - white, 1000u) << "the text was drawn";
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            differing += drawn[i] != atCarets[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "glyphs drawn at the carets land where the engine draws them";

        const std::vector<DocMark> marks = allMarks(d);
        const std::string text = allChunkText(d);
        for (std::int32_t offset = 0; offset <= d->textLength; ++offset) {
            const TeRect r = caretRect(d, offset);
            const std::int32_t back = clickedBack(d, marks, text, offset, c.alignment);
            EXPECT_EQ(hit(d, TePoint{r.top + 2, r.left}), back) << "a click at the caret of " << offset;
            // The character's rectangle reaches the next caret on its line: it is as wide as drawn.
            if (offset == d->textLength) {
                EXPECT_EQ(r.right, r.left) << "nothing follows the text's end";
            } else if (caretRect(d, offset + 1).top == r.top && back == offset) {
                EXPECT_EQ(r.right, caretRect(d, offset + 1).left) << "the rectangle of the character at " << offset;
            }
        }

        // Down from every offset of a line that has one below in its paragraph lands on the
        // boundary of that line nearest to the caret's x.
        const std::vector<std::int32_t> starts = lineStarts(d);
        for (std::size_t line = 0; line + 2 < starts.size(); ++line) {
            for (std::int32_t offset = starts[line]; offset < starts[line + 1]; ++offset) {
                te_set_selection(d->self, offset, offset, 0, 0);
                const std::int32_t from = caretRect(d, offset).left;
                type(d, key(&TeCharCodes::down));
                TeRect caret{};
                te_caret_rect(d->self, -1, &caret);
                std::int32_t nearest = INT32_MAX;
                for (std::int32_t below = starts[line + 1]; below < starts[line + 2]; ++below) {
                    nearest = std::min(nearest, std::abs(caretRect(d, below).left - from));
                }
                // A wrapped line also offers its end, after its last character.
                if (text[static_cast<std::size_t>(starts[line + 2] - 1)] != '\r') {
                    nearest = std::min(nearest, std::abs(caretRect(d, starts[line + 2] - 1).right - from));
                }
                EXPECT_EQ(std::abs(caret.left - from), nearest) << "Down from " << offset;
                EXPECT_EQ(caret.top, caretRect(d, starts[line + 1]).top) << "Down from " << offset;
            }
        }
        dispose(d);
    }
}

// A word in the middle of a justified line: its hilite and a shape drawn over it cover the word
// as drawn, where the line's extra width has moved it.
TEST_F(TeCaretPlacementTest, AJustifiedWordIsSelectedWhereItIsDrawn)
{
    TeDocument* d = paragraph(Config{"justified", 3, 1, 1});
    const std::string text = allChunkText(d);
    // The last word of the second line, which its blanks' extra width has moved furthest.
    std::int32_t end = lineStarts(d)[2];
    while (text[static_cast<std::size_t>(end - 1)] == ' ') {
        --end;
    }
    std::int32_t word = end;
    while (text[static_cast<std::size_t>(word - 1)] != ' ') {
        --word;
    }
    const TeRect first = caretRect(d, word);
    const TeRect last = caretRect(d, end);
    ASSERT_EQ(first.top, last.top) << "the word stands on one line";

    te_set_selection(d->self, word, end, 0, 0);
    const TeMemHandle hilite = te_new_rect_set(&pool, nullptr);
    te_build_hilite(d, hilite);
    TeRect bounds{};
    te_rect_set_bounds(hilite, &bounds);
    te_dispose_rect_set(hilite);
    EXPECT_EQ(bounds.left, first.left);
    EXPECT_EQ(bounds.right, last.left);

    TeRectSet shape = shapeOf(&pool, {TeRect{first.top, first.left, first.bottom, last.left}});
    std::vector<TeRange> ranges;
    te_rect_set_to_ranges(d, shape, &ranges);
    te_dispose_rect_set(shape);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].start, word);
    EXPECT_EQ(ranges[0].end, end);
}

// A line that overflows at a hyphen, a dash of two or a tab: the character that does not fit goes
// to the next line with what follows it. Swept over column widths, so that each character of the
// texts is the one that overflows at some width, in each alignment (Arial 12, as dialogue is set): every piece is whole and
// inside its column, and a click at every caret gives that caret back.
TEST_F(TeCaretPlacementTest, ALineOverflowingAtAHyphenOrTabKeepsItsPiecesInItsColumn)
{
    const std::string texts[] = {
        "ab DEF ghijklm -- nopqrstuvw",
        "well-known a-b-c-d word--and-so-on",
        "Name:\tvalue and\tmore\ttext",
    };
    const char* const alignments[] = {"left", "centred", "right", "justified"};
    for (const std::string& t : texts) {
        for (std::int16_t alignment = 0; alignment < 4; ++alignment) {
            for (std::int32_t width = 40; width <= 200; ++width) {
                SCOPED_TRACE(t + ", " + alignments[alignment] + ", " + std::to_string(width) + " wide");
                TeDocument* d = laidOutDocument(t, {TeRect{0, 0, 1000, width}});
                const TeRange all{0, d->textLength};
                te_set_font_name(d, "Arial", &all, 0);
                TeCharFormat values{};
                TeCharFormat mask{};
                values.metrics[kTeMetricPointSize] = 12 << 16;
                mask.metrics[kTeMetricPointSize] = -1;
                te_set_char_format(d, &all, &values, &mask, 0);
                setAlignment(d, all, alignment);
                const std::vector<DocMark> marks = allMarks(d);
                for (const DocMark& m : marks) {
                    ASSERT_LE(m.rect.left, m.rect.right) << m;
                    ASSERT_GE(m.rect.left, 0) << m;
                }
                for (std::int32_t offset = 0; offset <= d->textLength; ++offset) {
                    const TeRect r = caretRect(d, offset);
                    const std::int32_t back = clickedBack(d, marks, t, offset, alignment);
                    // A tab's rectangle is its glyph's; the caret after it shows where it ends.
                    const char c = offset < d->textLength ? t[static_cast<std::size_t>(offset)] : ' ';
                    if (c != ' ') {
                        ASSERT_GE(r.left, 0) << "the character at " << offset;
                        ASSERT_LE(c == '\t' ? r.left : r.right, width) << "the character at " << offset;
                    }
                    ASSERT_EQ(hit(d, TePoint{r.top + 2, r.left}), back) << "a click at the caret of " << offset;
                }
                dispose(d);
            }
        }
    }
}

// Blanks that end a centred or right-aligned line before a paragraph end or a line break take no
// room, as they take none where the line wraps and where the text ends (every paragraph's end is
// alike): the carets among them stand where the text ends, inside the column, and a click right of
// the line puts the caret after them, before the break. Blanks in a left-aligned line keep their room.
TEST_F(TeCaretPlacementTest, BlanksEndingAnAlignedLineTakeNoRoom)
{
    constexpr std::int32_t kColumn = 100;
    struct Row {
        const char* name;
        std::string text;
        std::int16_t alignment;
        bool room;  // whether the blanks at 3 and 4 take room
    };
    const Row rows[] = {
        {"before a paragraph end, right-aligned", "abc  \rdef", 2, false},
        {"before a line break, right-aligned", "abc  \ndef", 2, false},
        {"before a paragraph end, centred", "abc  \rdef", 1, false},
        {"before a line break, centred", "abc  \ndef", 1, false},
        {"before a paragraph end that ends the text", "abc  \r", 2, false},
        {"where the line wraps", "abc  defghijklmnopq", 2, false},
        {"at the text's end", "abc  ", 2, false},
        {"at the text's end, centred", "abc  ", 1, false},
        {"at the text's end, left-aligned", "abc  ", 0, true},
        {"before a paragraph end, left-aligned", "abc  \rdef", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = arialColumn(r.text, kColumn, r.alignment);
        // Between the blanks, and after them where a break follows (a wrapped line's next starts there).
        const TeRect text = caretRect(d, 3);
        const TeRect between = caretRect(d, 4);
        const TeRect after = caretRect(d, 5);
        ASSERT_EQ(between.top, text.top);
        if (r.room) {
            EXPECT_GT(after.left, between.left);
            EXPECT_GT(between.left, text.left);
            dispose(d);
            continue;
        }
        EXPECT_EQ(between.left, text.left);
        if (after.top == text.top) {
            EXPECT_EQ(after.left, text.left);
        }
        for (const DocMark& m : allMarks(d)) {
            EXPECT_LE(m.rect.right, kColumn) << m;
        }
        for (const std::int32_t h : {kColumn - 1, kColumn + 20}) {
            EXPECT_EQ(hit(d, TePoint{text.top + 2, h}), 5) << "a click at " << h;
        }
        dispose(d);
    }
}

// A blank typed at the end of a centred, right-aligned or justified paragraph moves no caret, in the
// last paragraph as in any other: it takes no room, the caret after it stands inside the column
// where the text ends, a click right of the line lands after it, and a letter typed there goes
// after it.
TEST_F(TeCaretPlacementTest, ABlankTypedAtAnAlignedParagraphsEndMovesNoCaret)
{
    constexpr std::int32_t kColumn = 100;
    struct Row {
        const char* name;
        std::string text;
        std::int16_t alignment;
        std::int32_t end;  // the paragraph's end, where the blank is typed
    };
    const Row rows[] = {
        {"the last paragraph, right-aligned", "xyz\rabc", 2, 7},
        {"a paragraph before another, right-aligned", "abc\rxyz", 2, 3},
        {"the last paragraph, centred", "xyz\rabc", 1, 7},
        {"a paragraph before another, centred", "abc\rxyz", 1, 3},
        {"the last paragraph, justified", "xyz\rabc", 3, 7},
        {"a paragraph before another, justified", "abc\rxyz", 3, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = arialColumn(r.text, kColumn, r.alignment);
        const TeRect before = caretRect(d, r.end);
        te_set_selection(d->self, r.end, r.end, 0, 0);
        type(d, " ");
        const TeRect after = caretRect(d, r.end + 1);
        EXPECT_EQ(after.left, before.left) << "the caret after the blank";
        EXPECT_EQ(after.top, before.top);
        EXPECT_LE(after.left, kColumn);
        for (const std::int32_t h : {kColumn - 1, kColumn + 20}) {
            EXPECT_EQ(hit(d, TePoint{after.top + 2, h}), r.end + 1) << "a click at " << h;
        }
        const std::int32_t clicked = hit(d, TePoint{after.top + 2, kColumn + 20});
        te_set_selection(d->self, clicked, clicked, 0, 0);
        type(d, "X");
        EXPECT_EQ(text(d).substr(static_cast<std::size_t>(r.end), 2), " X");
        dispose(d);
    }
}

// A justified line of small capitals takes its extra width as a plain one does: over its blanks, or
// over every character where it has none but those it wraps at, so that its text reaches the
// column's edge and a click right of it lands at its end.
TEST_F(TeCaretPlacementTest, AJustifiedLineOfSmallCapitalsFillsItsColumn)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::int32_t wrapsAfter;  // the first line's last character before its blanks
    };
    const Row rows[] = {
        {"no blanks but those it wraps at", "anwdz    Ov", 86, 5},
        {"capitals and lower case, no blanks but those it wraps at", "AnwDz    Ov", 90, 5},
        {"blanks inside the line", "an wd zq    Ov", 85, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = arialColumn(r.text, r.width, 3);
        const TeRange all{0, d->textLength};
        TeCharFormat values{};
        TeCharFormat mask{};
        values.styles[kTeStyleSmallCaps] = 1;
        mask.styles[kTeStyleSmallCaps] = -1;
        te_set_char_format(d, &all, &values, &mask, 0);
        const std::vector<std::int32_t> starts = lineStarts(d);
        ASSERT_EQ(starts.size(), 2u) << "the first line wraps";
        const TeRect end = caretRect(d, r.wrapsAfter);
        EXPECT_EQ(end.left, r.width) << "the first line's text reaches the column's edge";
        // The characters before it stand further left, one after another.
        for (std::int32_t at = 1; at <= r.wrapsAfter; ++at) {
            EXPECT_GT(caretRect(d, at).left, caretRect(d, at - 1).left) << "the caret of " << at;
        }
        EXPECT_EQ(hit(d, TePoint{end.top + 2, r.width + 10}), starts[1]) << "a click right of the first line";
        dispose(d);
    }
}

// A tab that does not fit its line (no stop is left for it) goes to the next line alone: the text
// before it stays, also text set at a centre or right stop before it, as a page header or footer
// sets them (a centre stop in the middle, a right stop 3 units from the edge). Text after a tab
// that does not fit goes on after the tab.
TEST_F(TeCaretPlacementTest, ATabThatDoesNotFitGoesToTheNextLineAlone)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::vector<std::int32_t> starts;
        std::int32_t offset;  // a caret on the first line, and where it stands (XYZ ends at a right stop at 216)
        std::int32_t x;
    };
    const Row rows[] = {
        {"text at the right stop, a tab after it", "aaaa aaaa aaaa aaaa\tXYZ\t", 219, {0, 23}, 20, 184},
        {"text at the right stop, a tab and more text after it", "aaaa aaaa aaaa aaaa\tXYZ\tabc", 219, {0, 23}, 20,
         184},
        {"a word, a tab past the right stop after it", "aaaa aaaa aaaa aaaa\tXYZ", 156, {0, 19}, 18, 147},
        {"blanks before a tab past the right stop", "aaaa aaaa aaaa aaaa  \tXYZ\t", 156, {0, 21}, 19, 156},
        {"text after a right tab too wide for the line's rest", "aaaa aaaa aaaa aaaa\tXYZ", 162, {0, 20}, 19, 156},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = arialColumn(r.text, r.width, 0);
        const TeRange all{0, d->textLength};
        const TeTab centre{2, 0, r.width / 2, 0};
        const TeTab right{3, 0, r.width - 3, 0};
        te_set_tabs(d, &all, &centre, 0);
        te_set_tabs(d, &all, &right, 0);
        EXPECT_EQ(lineStarts(d), r.starts);
        const TeRect caret = caretRect(d, r.offset);
        EXPECT_EQ(caret.left, r.x) << "the caret of " << r.offset;
        EXPECT_EQ(caret.top, caretRect(d, 0).top) << "the caret of " << r.offset;
        // Every character shown stands inside the column.
        for (std::int32_t at = 0; at < d->textLength; ++at) {
            if (r.text[static_cast<std::size_t>(at)] != ' ') {
                EXPECT_LE(caretRect(d, at + 1).left, r.width) << "the character at " << at;
            }
        }
        dispose(d);
    }
}

// A click right of a wrapped line that ends at a tab puts the caret after the tab, at the line's
// end: the caret is drawn where the click's hit put it, where the tab ends, and Down from it, Shift+Down
// and Down then Up go from there.
TEST_F(TeCaretPlacementTest, TheCaretAfterATabEndingAWrappedLineStandsWhereTheTabEnds)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::int32_t tab;  // the offset of the tab that ends a line
    };
    const Row rows[] = {
        {"a tab alone on its line", "harbour \tnotices", 60, 8},
        {"a tab after a word", "ab\tnoticesharbour", 60, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = arialColumn(r.text, r.width, 0);
        const std::vector<std::int32_t> starts = lineStarts(d);
        ASSERT_NE(std::find(starts.begin(), starts.end(), r.tab + 1), starts.end()) << "the tab ends a line";
        const TeRect line = caretRect(d, r.tab);
        const TePoint right{line.top + 2, r.width - 2};
        const TeSelectionEnd end = hitEnd(d, right);
        ASSERT_EQ(end.offset, r.tab + 1);
        ASSERT_TRUE(end.flags & kTeEndAtLineEnd);
        const TeLineMark piece = te_chunk_marks(te_end_chunk(d, end, nullptr))[end.lineIndex];
        const std::int32_t x = piece.rect.left + end.caretX;
        EXPECT_GT(x, caretRect(d, r.tab).left) << "past the tab's start";

        const auto clickRight = [&] {
            te_track_mouse(d->self, &right, kTeTrackPress, 0, 0, false);
            te_track_mouse(d->self, &right, kTeTrackRelease, 0, 0, false);
        };
        clickRight();
        TeRect caret{};
        te_caret_rect(d->self, -1, &caret);
        EXPECT_EQ(caret.left, x) << "drawn where the click put it";
        EXPECT_EQ(caret.top, line.top);

        const TeRect next = caretRect(d, r.tab + 1);
        const std::int32_t below = hit(d, TePoint{next.top + 1, x});
        type(d, key(&TeCharCodes::down));
        EXPECT_EQ(selection(d).start, below) << "Down goes under the caret";
        type(d, key(&TeCharCodes::up));
        EXPECT_EQ(selection(d).start, r.tab + 1) << "and Up comes back";

        clickRight();
        type(d, key(&TeCharCodes::down), kTeKeyExtend);
        EXPECT_EQ(selection(d).start, r.tab + 1);
        EXPECT_EQ(selection(d).end, below) << "Shift+Down reaches where Down goes";
        dispose(d);
    }
}

// A click in the window, as the mouse gives it and as a program asks for the offset under a point,
// lands at the caret drawn nearest to it, at zooms where a window pixel is less than a document unit,
// one, or more: a click exactly at the text's left edge or in the first half of its narrow bold "I"
// stands before the "I". Taken to whole document units first, a click a pixel into the "I" at three
// quarters (as an editing window shows its text at 100%) lay as near to the boundary after the "I"
// as to the one before it, and went after.
TEST_F(TeCaretPlacementTest, AClickInTheWindowLandsAtTheCaretDrawnNearestToIt)
{
    const Config zooms[] = {
        {"75%", 0, 3, 4}, {"60%", 0, 3, 5}, {"100%", 0, 1, 1}, {"150%", 0, 3, 2}, {"225%", 0, 9, 4},
    };
    for (const Config& c : zooms) {
        SCOPED_TRACE(c.name);
        TeDocument* d = arialColumn("INT. HALL - NIGHT", 400, 0);
        style(d, TeRange{0, d->textLength}, kTeStyleBold);
        TeTestWindow window(kWindowWidth, kWindowHeight);
        drawOn(d, window, c);
        // Where each caret is drawn in the window.
        std::vector<std::int32_t> drawn;
        TeRect first{};
        for (std::int32_t offset = 0; offset <= d->textLength; ++offset) {
            TeRect r{};
            te_offset_rect(d->self, offset, true, true, &r);
            drawn.push_back(r.left);
            first = offset == 0 ? r : first;
        }
        ASSERT_GE(drawn[1] - drawn[0], 2) << "the I is drawn at least two pixels wide";
        const std::int32_t v = (first.top + first.bottom) / 2;
        const auto nearest = [&drawn](std::int32_t x) {
            std::int32_t best = INT32_MAX;
            for (const std::int32_t at : drawn) {
                best = std::min(best, std::abs(at - x));
            }
            return best;
        };
        for (std::int32_t x = drawn.front(); x <= drawn.back(); ++x) {
            TePoint p{v, x};
            const std::int32_t asked = te_offset_at_point(d->self, &p, nullptr, nullptr);
            te_track_mouse(d->self, &p, kTeTrackPress, 0, 0, false);
            te_track_mouse(d->self, &p, kTeTrackRelease, 0, 0, false);
            const std::int32_t clicked = selection(d).start;
            EXPECT_EQ(std::abs(drawn[static_cast<std::size_t>(asked)] - x), nearest(x)) << "asked at " << x;
            EXPECT_EQ(std::abs(drawn[static_cast<std::size_t>(clicked)] - x), nearest(x)) << "clicked at " << x;
            if (2 * (x - drawn[0]) < drawn[1] - drawn[0]) {
                EXPECT_EQ(asked, 0) << "asked at " << x << ", in the first half of the I";
                EXPECT_EQ(clicked, 0) << "clicked at " << x << ", in the first half of the I";
            }
        }
        dispose(d);
    }
}

} // namespace
