// Tests of paragraph and word bounds, tab stops, line spacing and alignment, and keeping paragraphs
// together across pages.
#include "DoubleByteFont.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLayoutFixture.h"

#include "TeBoundaries.h"
#include "TeFormats.h"

#include <gtest/gtest.h>

namespace {

// Lays out small texts in given rectangles and checks the bounds, tab positions and line places
// that result. Most tests follow one path: laidOutDocument builds the document, formats are set on
// a range, then the line marks are read back through tops, lineStarts or the chunk itself. The tab
// test needs no document and calls the lookup on bare formats. Rectangles are given as top, left,
// bottom, right, and a plain line is 20 units high, which the expected tops rely on.
class TeBoundariesTest : public TeLayoutTest {
protected:
    // A mask field of -1 lets the matching value through; fields left at 0 in the mask stay as
    // they are in the document. Callers therefore fill in both structures for the same field.
    void setParagraphs(TeDocument* d, TeRange range, const TeParaFormat& values, const TeParaFormat& mask)
    {
        te_set_para_format(d, &range, &values, &mask, 0);
    }

    // The line tops of the document, in order.
    std::vector<std::int32_t> tops(TeDocument* d)
    {
        std::vector<std::int32_t> out;
        for (const DocMark& m : allMarks(d)) {
            // A line may consist of several marks. Only the one that opens it counts, so the
            // result has one top for each line.
            if (m.flags & kTeMarkLineFirst) {
                out.push_back(m.rect.top);
            }
        }
        return out;
    }
};

TEST_F(TeBoundariesTest, ParagraphBounds)
{
    struct Row {
        const char* name;
        std::string text;
        bool hideFirstReturn;
        std::int32_t offset;
        TeRange want;
    };
    // Ends are exclusive and take in the return: in "x\ry" the first paragraph is 0 to 2. Offset 3
    // is the end of the text and still belongs to the last paragraph.
    const Row rows[] = {
        {"in the last paragraph", "x\ry", false, 3, {2, 3}},
        {"in the first paragraph, its end included", "x\ry", false, 0, {0, 2}},
        {"a hidden carriage return ends no paragraph", "x\ry", true, 3, {0, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = laidOutDocument(r.text, {TeRect{0, 0, 100, 100}});
        if (r.hideFirstReturn) {
            TeCharFormat hidden{};
            hidden.styles[kTeStyleHidden] = 1;
            TeCharFormat mask{};
            mask.styles[kTeStyleHidden] = -1;
            // Just the return at offset 1 is hidden, which joins x and y into one paragraph from 0
            // to 3.
            const TeRange cr{1, 2};
            te_set_char_format(d, &cr, &hidden, &mask, 0);
        }
        TeRange got{};
        te_find_paragraph(d, r.offset, &got.start, &got.end);
        EXPECT_EQ(got.start, r.want.start);
        EXPECT_EQ(got.end, r.want.end);
        dispose(d);
    }
}

TEST_F(TeBoundariesTest, WordAndLineBounds)
{
    TeDocument* d = laidOutDocument("one two  three", {TeRect{0, 0, 1000, 60}});
    struct Row {
        const char* name;
        std::int32_t offset;
        bool withBlanks;
        TeRange want;
    };
    // In this text "two" covers 4 to 7, the two blanks 7 to 9, and "three" starts at 9. Offset 8
    // is the second blank, and the one before it is not taken along.
    const Row rows[] = {
        {"inside a word", 5, false, {4, 7}},
        {"a word and the blanks after it", 5, true, {4, 9}},
        {"at a blank the blank alone", 8, false, {8, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRange got{};
        te_find_word(d, r.offset, &got.start, &got.end, false, r.withBlanks);
        EXPECT_EQ(got.start, r.want.start);
        EXPECT_EQ(got.end, r.want.end);
    }
    TeRange line{};
    te_find_line(d, 10, &line.start, &line.end);
    const std::vector<std::int32_t> starts = lineStarts(d);
    ASSERT_GE(starts.size(), 2u) << "the text wraps in 60 units";
    EXPECT_EQ(line.start, starts.back());
    // The line holding offset 10 is the last, so it ends at the text length of 14.
    EXPECT_EQ(line.end, 14);
}

TEST_F(TeBoundariesTest, TabStops)
{
    TeParaFormat tabs{};
    tabs.tabCount = 2;
    tabs.tabs[0] = TeTab{1, 0, 72, 0};
    tabs.tabs[1] = TeTab{1, 0, 144, 0};
    tabs.defaultTabInterval = 36;
    TeParaFormat noTabs{};
    noTabs.defaultTabInterval = 36;
    TeParaFormat zeroInterval{};
    TeParaFormat indented{};
    indented.leftIndent = 50;
    indented.defaultTabInterval = 36;
    struct Row {
        const char* name;
        const TeParaFormat* format;
        std::int32_t position;
        std::int32_t want;
        std::int32_t wantResult;
    };
    // A stored tab gives its index with 0x8000 added, any other stop gives 0. From 100 the stored
    // tab at 144 wins, although the interval of 36 would stop at 108. From 150 no stored tab is
    // left, and the next multiple is 180. With the indent at 50, position 10 goes there and not to
    // 36.
    const Row rows[] = {
        {"the next stored tab", &tabs, 100, 144, 1 | 0x8000},
        {"a stored tab from the start", &tabs, 0, 72, 0x8000},
        {"past the stored tabs, the interval", &tabs, 150, 180, 0},
        {"the interval without tabs", &noTabs, 100, 108, 0},
        {"an interval of 0 counts as 1", &zeroInterval, 100, 101, 0},
        {"the indent stops first", &indented, 10, 50, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTab tab{};
        EXPECT_EQ(te_tab_position(r.format, &tab, 0, r.position), r.wantResult);
        EXPECT_EQ(tab.position, r.want);
    }
}

TEST_F(TeBoundariesTest, LineSpacingAndTheLineSpacingMode)
{
    const std::string text = "one two three four five six";  // wraps into several lines
    for (bool mode : {false, true}) {
        SCOPED_TRACE(mode ? "mode: the first line keeps its height" : "every line doubled");
        // Set before the document is made, so that the first layout already runs in this mode.
        globals.lineSpacingMode = mode ? 1 : 0;
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 10000, 60}});
        TeParaFormat spaced{};
        // The factor has 16 fraction bits, so 2 << 16 doubles the 20 units of a plain line to 40.
        spaced.lineSpacing = 2 << 16;
        TeParaFormat mask{};
        mask.lineSpacing = -1;
        setParagraphs(d, TeRange{0, 27}, spaced, mask);
        const std::vector<std::int32_t> t = tops(d);
        ASSERT_GE(t.size(), 3u);
        // With the mode on, the first line keeps 20 and the doubling shows from the second line
        // on.
        EXPECT_EQ(t[1] - t[0], mode ? 20 : 40);
        EXPECT_EQ(t[2] - t[1], 40);
        dispose(d);
    }
}

TEST_F(TeBoundariesTest, JustifiedLinesFillTheWidthButTheLastStays)
{
    TeDocument* d = laidOutDocument("aa bb cc dd ee ff gg hh", {TeRect{0, 0, 10000, 70}});
    // Alignment 3 is the justified one, set over all 23 characters.
    setAlignment(d, TeRange{0, 23}, 3);
    const std::vector<std::int32_t> starts = lineStarts(d);
    ASSERT_GE(starts.size(), 2u);
    TeTextChunk* chunk = chunkAt(d, 0);
    const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
    const std::int32_t extra = te_piece_extra(&marks[0]);
    EXPECT_GT(extra, 0);
    EXPECT_TRUE(marks[0].flags & kTeMarkJustifiedBlanks);
    // Measured with its extra, the first line's text (its last blank left hanging) ends at the edge.
    const std::int32_t count = starts[1] - 1;
    const TeMemHandle positions = te_measure_piece(d, chunk, 0, count, marks[0].rect.left, extra);
    // Entry number count is the edge after the last measured character. Measuring began at the
    // mark's left side, so it can be compared with the width of 70 directly.
    EXPECT_EQ(static_cast<const std::int32_t*>(te_record_pointer(positions, 0, false))[count], 70);
    te_dispose_memory(positions);
    std::int32_t last = 0;
    // Looking one mark ahead stops on the last real mark rather than on the terminator behind it.
    while (marks[last + 1].flags != kTeMarkTerminator) {
        ++last;
    }
    EXPECT_EQ(te_piece_extra(&marks[last]), 0) << "the last line of the paragraph is not justified";
}

TEST_F(TeBoundariesTest, KeepingParagraphsTogetherAcrossPages)
{
    // Pages of five lines (100 units), repeating downward.
    const TeRect page{0, 0, 100, 300};
    const std::string fourLines = "l1\rl2\rl3\rl4\r";
    struct Row {
        const char* name;
        std::string text;
        std::int16_t flags;
        std::int16_t widows;
        std::int16_t orphans;
        std::vector<std::int32_t> wantTops;
    };
    // The four short paragraphs take the tops 0 to 60, which leaves one line at 80 on the first
    // page. Split there, the last paragraph has one line on either page, too few for a count of 2.
    // Moved whole, it starts at 100 and its second line at 120, and the place at 80 stays empty.
    const Row rows[] = {
        // Four one-line paragraphs, then one of two lines (x\ny) that would be split 1 + 1.
        {"without rules the paragraph splits", fourLines + "x\ny", 0, 0, 0, {0, 20, 40, 60, 80, 100}},
        {"a widow count of 2 moves the whole paragraph", fourLines + "x\ny", 0, 2, 0, {0, 20, 40, 60, 100, 120}},
        {"an orphan count of 2 too", fourLines + "x\ny", 0, 0, 2, {0, 20, 40, 60, 100, 120}},
        {"keep together moves it", fourLines + "x\ny", 1, 0, 0, {0, 20, 40, 60, 100, 120}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = laidOutDocument(r.text, {page}, 1 | 4);
        // Starting from the document's own layout keeps its other settings when the two counts are
        // set.
        TeLayoutInfo layout = d->layout;
        layout.widows = r.widows;
        layout.orphans = r.orphans;
        te_set_layout_info(d->self, &layout, true, 0);
        if (r.flags) {
            TeParaFormat keep{};
            keep.flags = r.flags;
            TeParaFormat mask{};
            mask.flags = -1;
            // The four short paragraphs have 12 characters, so 12 to 15 is exactly the last one.
            setParagraphs(d, TeRange{12, 15}, keep, mask);
        }
        EXPECT_EQ(tops(d), r.wantTops);
        dispose(d);
    }
}

TEST_F(TeBoundariesTest, AParagraphTallerThanAPageIsNotMovedForEver)
{
    // Keep-together on a paragraph of eight lines, with pages of five: it starts at the top of a
    // page and splits; no break could do better.
    TeDocument* d = laidOutDocument("a\nb\nc\nd\ne\nf\ng\nh", {TeRect{0, 0, 100, 300}}, 1 | 4);
    TeParaFormat keep{};
    keep.flags = 1;
    TeParaFormat mask{};
    mask.flags = -1;
    setParagraphs(d, TeRange{0, 15}, keep, mask);
    // Steps of 20 without a gap show that no line was pushed down; the line at 100 opens the
    // second page.
    EXPECT_EQ(tops(d), (std::vector<std::int32_t>{0, 20, 40, 60, 80, 100, 120, 140}));
}

// Findings of the layout fuzzer, each the smallest input: pagination comes to an end.
TEST_F(TeBoundariesTest, PaginationEnds)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::int16_t widows;
        std::int32_t charSet;
        std::int32_t boldFrom;  // in 1/256 of the text
    };
    // The length is given because the text holds a zero byte. The literal is split before "enn"
    // since e is a hex digit and would be drawn into the \xFF escape.
    const Row rows[] = {
        {"moving one paragraph for its widows made the next need moving, and back",
         std::string("\r\r\0en\xFFnennnennN\r\xFF\xFF" "ennhennenn", 28), 128, 3, 128, 72},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = laidOutDocument(r.text, {TeRect{0, 0, 80, r.width}}, 1 | 4,
                                        kTeAttrLineFeedInParagraph | kTeAttrHideHidden);
        TeLayoutInfo layout = d->layout;
        layout.widows = r.widows;
        te_set_layout_info(d->self, &layout, true, 0);
        TeCharFormat bold{};
        bold.styles[kTeStyleBold] = 1;
        TeCharFormat mask{};
        mask.styles[kTeStyleBold] = -1;
        // Hidden is in the mask but 0 in the values, so the tail becomes bold and any hidden style
        // there is removed.
        mask.styles[kTeStyleHidden] = -1;
        // The product is divided in whole numbers: 28 * 72 / 256 gives 7, so the bold part runs
        // from 7 to 28.
        const TeRange tail{d->textLength * r.boldFrom / 256, d->textLength};
        te_set_char_format(d, &tail, &bold, &mask, 0);
        const TeRange all{0, d->textLength};
        testsupport::UseDoubleByteFont(d, all, r.charSet);
        setAlignment(d, all, 1);
        // Reaching this line is the real check, as a layout that kept moving paragraphs would
        // never return. No positions are compared.
        EXPECT_FALSE(allMarks(d).empty());
        dispose(d);
    }
}

} // namespace
