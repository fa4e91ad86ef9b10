// Tests of the line builder: line marks of empty, hidden and overflowing text, breaks, and the
// incremental rebuild against a full one after random edits.
#include "TeLayoutAndFormatFlags.h"
#include "TeLayoutFixture.h"

#include "TeBoundaries.h"
#include "TeContainers.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

const TeRect kColumn{0, 0, 100000, 200};

class TeLineBuilderTest : public TeLayoutTest {
protected:
    std::int32_t lineHeight(TeDocument* d)
    {
        const TeCharFormat* f = te_char_format_record(d, 0);
        return f->ascent + f->descent + f->leading;
    }

    // The same document laid out from scratch: every chunk rebuilt whole.
    std::vector<DocMark> fullRebuild(TeDocument* d)
    {
        te_forget_measures(d);
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            chunkAt(d, i)->layoutFlags = kTeChunkRebuilt;
        }
        return allMarks(d);
    }
};

TEST_F(TeLineBuilderTest, EmptyTextHasOneLineOfTheDefaultHeight)
{
    TeDocument* d = laidOutDocument("", {kColumn});
    const std::vector<DocMark> marks = allMarks(d);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].flags, 0x8E00);
    EXPECT_EQ(marks[0].rect.bottom - marks[0].rect.top, lineHeight(d));
    const TeTextChunk* chunk = chunkAt(d, 0);
    EXPECT_EQ(te_record_count(chunk->lineMarks), 2) << "one mark and the terminator";
    EXPECT_EQ(static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 1, false))->flags, 0xFFFF);
    EXPECT_EQ(chunk->layoutValues[kTeChunkLineCount], 1);
}

TEST_F(TeLineBuilderTest, AnEmptyLineFollowsAFinalParagraphEnd)
{
    TeDocument* d = laidOutDocument("one\r", {kColumn});
    const std::vector<DocMark> marks = allMarks(d);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].flags, 0xCE00) << "first line of its paragraph, ends it";
    EXPECT_EQ(marks[1].offset, 4);
    EXPECT_EQ(marks[1].flags & 0x8E00, 0x8E00) << "the empty last line starts a paragraph";
    EXPECT_EQ(marks[1].rect.top, marks[0].rect.bottom);
}

TEST_F(TeLineBuilderTest, HiddenTextTakesNoHeight)
{
    TeDocument* d = laidOutDocument("secret", {kColumn}, 0x40, kTeAttrHideHidden);
    TeCharFormat hidden{};
    hidden.styles[kTeStyleHidden] = 1;
    TeCharFormat mask{};
    mask.styles[kTeStyleHidden] = -1;
    const TeRange all{0, 6};
    te_set_char_format(d, &all, &hidden, &mask, 0);
    const std::vector<DocMark> marks = allMarks(d);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].flags, 0x0E02);
    const TeTextChunk* chunk = chunkAt(d, 0);
    EXPECT_TRUE(chunk->layoutFlags & kTeChunkAllHidden);
    EXPECT_EQ(chunk->bounds.bottom - chunk->bounds.top, 0);
}

TEST_F(TeLineBuilderTest, WhereLinesBreak)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::vector<std::int32_t> starts;
    };
    const Row rows[] = {
        {"words wrap at blanks", "aaa bbb ccc", 60, {0, 8}},
        {"blanks stay at the end of a wrapped line", "aaa      bbb", 40, {0, 9}},
        {"a word wider than the line breaks at the edge (w is 12 wide)", "wwwwwwwwwwwwwwwwwwww", 60, {0, 5, 10, 15}},
        {"a line too narrow for one character still takes one", "abc", 1, {0, 1, 2}},
        {"a hyphen is a place to break", "aaaa-bbbb", 50, {0, 5}},
        {"a paragraph end ends the line", "ab\rcd", 200, {0, 3}},
        {"a line feed ends the line too", "ab\ncd", 200, {0, 3}},
        // Long runs of blanks, as pasted text may hold: walked over once in the search for a break.
        {"a long run of blanks hangs at the end of the line", "aaa" + std::string(3000, ' ') + "bbb", 40, {0, 3003}},
        {"a line of blanks only takes them all", "ab\r" + std::string(3000, ' ') + "cd", 40, {0, 3, 3003}},
        {"blanks inside a line break after them", "a " + std::string(3000, ' ') + "b c", 40, {0, 3002}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = laidOutDocument(r.text, {TeRect{0, 0, 10000, r.width}});
        EXPECT_EQ(lineStarts(d), r.starts);
        // Each row's document goes before the next: the pool's handle table stays at its first size.
        dispose(d);
    }
}

TEST_F(TeLineBuilderTest, BlanksAtTheEndOfAWrappedLineDoNotCountForAlignment)
{
    TeDocument* d = laidOutDocument("aaa      bbb", {TeRect{0, 0, 10000, 40}});
    setAlignment(d, TeRange{0, 12}, 2);
    const std::vector<DocMark> marks = allMarks(d);
    ASSERT_GE(marks.size(), 2u);
    const unsigned char text[] = "aaa";
    std::vector<std::int32_t> positions(4);
    const std::int32_t aaa = te_measure_positions(d, te_char_format_record(d, 0), kTeMeasurePositions, text, 3, 0, 0, positions.data());
    EXPECT_EQ(marks[0].rect.left, 40 - aaa) << "\"aaa\" ends at the right edge; its blanks hang beyond";
}

TEST_F(TeLineBuilderTest, TextPastTheLastContainerIsPlacedBelowThePageArea)
{
    // Flag 4: the last container is not stretched; flag 0x40 clear: text past it is not laid out.
    globals.largestChunk = 8;
    TeDocument* d = laidOutDocument("one\rtwo\rthree\rfour\rfive\rsix\r", {TeRect{0, 0, 30, 200}}, 4);
    std::vector<DocMark> marks = allMarks(d);
    const TeTextChunk* last = chunkAt(d, te_record_count(d->chunks) - 1);
    EXPECT_TRUE(last->layoutFlags & kTeChunkBeyondPage);
    EXPECT_EQ(last->bounds.top, 31) << "one point below the page area";
    EXPECT_EQ(marks.back().flags, 0x8C00);
}

TEST_F(TeLineBuilderTest, ALineTallerThanEveryPageOverflowsItsContainerInsteadOfLoopingForEver)
{
    // Pages of 10 units repeat downward; every line is taller.
    TeDocument* d = laidOutDocument("one\rtwo\rthree", {TeRect{0, 0, 10, 200}}, 1 | 0x40);
    const std::vector<DocMark> marks = allMarks(d);
    ASSERT_EQ(marks.size(), 3u);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].container, static_cast<std::int32_t>(i)) << "one line at the top of each page";
        EXPECT_EQ(marks[i].rect.top % 10, 0);
    }
    EXPECT_TRUE(chunkAt(d, 0)->layoutFlags & kTeChunkOverflow);
}

TEST_F(TeLineBuilderTest, RepeatedPagesTakeTheirLinesInTurn)
{
    TeDocument* doc = laidOutDocument("a\rb\rc\rd\re\rf\rg", {TeRect{0, 0, 45, 200}}, 1 | 0x40);
    const std::int32_t h = lineHeight(doc);
    ASSERT_EQ(h, 20) << "Arial 12 points at 96 dots per inch";
    const std::vector<DocMark> marks = allMarks(doc);
    ASSERT_EQ(marks.size(), 7u);
    const std::int32_t wantContainer[] = {0, 0, 1, 1, 2, 2, 3};
    const std::int32_t wantTop[] = {0, 20, 45, 65, 90, 110, 135};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].container, wantContainer[i]);
        EXPECT_EQ(marks[i].rect.top, wantTop[i]);
    }
}

TEST_F(TeLineBuilderTest, AFixedLineHeightDocumentLaysEveryParagraphOnOneLine)
{
    const std::string longParagraph(300, 'x');
    TeDocument* d = laidOutDocument(longParagraph + "\rshort", {TeRect{0, 0, 10000, 50}}, 0x40, 0x40000000);
    TeTextChunk* chunk = chunkAt(d, 0);
    chunk->layoutFlags = kTeChunkRebuilt;
    te_compute_chunk_lines(d, chunk, nullptr, true);
    EXPECT_EQ(lineStarts(d), (std::vector<std::int32_t>{0, 301}));
}

TEST_F(TeLineBuilderTest, AChunkTooLongForItsMarksIsSplitBeforeLayout)
{
    // As a reader may leave it: one chunk of 70,000 characters without a place to break.
    TeDocument* d = te_lock_document(newDocument());
    te_unlock_document(d->self);
    putText(d, std::string(70000, 'x'));
    te_mark_chunks_changed(d, 0, -1);
    const std::vector<DocMark> marks = allMarks(d);
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        EXPECT_LE(chunkAt(d, i)->end - chunkAt(d, i)->begin, kTeChunkHardLimit);
    }
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().offset, 0);
    for (std::size_t i = 1; i < marks.size(); ++i) {
        ASSERT_GT(marks[i].offset, marks[i - 1].offset) << "offsets never wrap";
    }
}

TEST_F(TeLineBuilderTest, TheLinesAShapeMeetsGiveTheirText)
{
    TeDocument* d = laidOutDocument("first\rsecond\rthird", {kColumn});
    struct Row {
        const char* name;
        TeRect area;
        std::vector<std::pair<std::int32_t, std::int32_t>> want;
    };
    const Row rows[] = {
        {"a whole line", {20, 0, 40, 200}, {{6, 13}}},
        {"two lines joined", {0, 0, 40, 200}, {{0, 13}}},
        {"a line cut by the shape: up to its last character", {22, 0, 38, 200}, {{6, 12}}},
        {"the left part of a line", {25, 0, 35, 20}, {{6, 8}}},
        {"below the text", {300, 0, 400, 200}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeRectSet shape = shapeOf(&pool, {r.area});
        std::vector<TeRange> ranges;
        te_rect_set_to_ranges(d, shape, &ranges);
        te_dispose_rect_set(shape);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (const TeRange& range : ranges) {
            got.emplace_back(range.start, range.end);
        }
        EXPECT_EQ(got, r.want);
    }
}

// After random edits, one at a time or several before the lines are read, the lines rebuilt from
// the changed ones equal those of a full rebuild.
TEST_F(TeLineBuilderTest, IncrementalRebuildEqualsAFullRebuildAfterRandomEdits)
{
    struct Row {
        const char* name;
        std::vector<TeRect> containers;
        std::uint32_t layout;
        int batch;  // the most edits made before the lines are read
    };
    const Row rows[] = {
        {"one column", {TeRect{0, 0, 100000, 150}}, 0x40, 1},
        {"pages of two columns", {TeRect{0, 0, 120, 90}, TeRect{0, 100, 120, 190}}, 1 | 0x40, 1},
        {"one column, edits in batches", {TeRect{0, 0, 100000, 150}}, 0x40, 5},
        {"pages of two columns, edits in batches", {TeRect{0, 0, 120, 90}, TeRect{0, 100, 120, 190}}, 1 | 0x40, 5},
        {"pages of one container, edits in batches", {TeRect{0, 0, 70, 150}}, 1 | 0x40, 5},
        {"three containers down the page, edits in batches",
         {TeRect{0, 0, 60, 150}, TeRect{70, 0, 130, 150}, TeRect{140, 0, 100000, 150}}, 0x40, 5},
    };
    const std::string words[] = {"a", "the", "lorem ", "ipsum ", "\r", " ", "wrapping", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "\t"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(seed);
            globals.largestChunk = 64;
            std::mt19937 random(seed);
            std::string text;
            for (int i = 0; i < 60; ++i) {
                text += words[random() % std::size(words)];
            }
            TeDocument* d = laidOutDocument(text, r.containers, r.layout);
            allMarks(d);
            for (int step = 0; step < 40; ++step) {
                SCOPED_TRACE(step);
                const int edits = 1 + static_cast<int>(random() % static_cast<unsigned>(r.batch));
                for (int e = 0; e < edits; ++e) {
                    const std::int32_t count = te_record_count(d->chunks);
                    const TeTextChunk* chunk = chunkAt(d, static_cast<std::int32_t>(random() % count));
                    const std::int32_t length = chunk->end - chunk->begin;
                    const std::int32_t at =
                        chunk->begin + (length > 0 ? static_cast<std::int32_t>(random() % (length + 1)) : 0);
                    // Through the editing core, without laying the lines out, as it edits with draw mode 0.
                    if (random() % 3 == 0 && at < chunk->end) {
                        const std::int32_t end = std::min(chunk->end, at + 1 + static_cast<std::int32_t>(random() % 6));
                        te_delete_range(d, at, end, nullptr);
                    } else {
                        const std::string& word = words[random() % std::size(words)];
                        const auto bytes = static_cast<std::int32_t>(word.size());
                        te_insert_bytes(d, word.data(), bytes, at, kTeInsertPlain, nullptr);
                    }
                }
                const std::vector<DocMark> incremental = allMarks(d);
                const std::string difference = firstDifference(incremental, fullRebuild(d));
                EXPECT_EQ(difference, "") << "incremental | full";
                if (!difference.empty()) {
                    break;  // the document goes on from a wrong layout: its next steps show nothing new
                }
            }
            dispose(d);
        }
    }
}

// Edits made one after another without the lines laid out between them (as a replace or a paste
// makes them before one redraw), on a text laid over several containers, lay the lines out as a
// fresh layout does: the lines after the later edit stay in the container the earlier lines left
// them in. Each edit alone, or with a layout after each, was laid out right.
TEST_F(TeLineBuilderTest, EditsLaidOutTogetherOnSeveralContainersLayOutAsAFreshLayout)
{
    // "one" at top 0, "two" at 20; "three" at 60 and "four" at 80 in the second container, or at
    // 50 and 70 on the second page.
    const std::vector<TeRect> twoContainers{TeRect{0, 0, 50, 200}, TeRect{60, 0, 110, 200}};
    const std::vector<TeRect> pages{TeRect{0, 0, 50, 200}};
    const auto remove = [](std::int32_t from, std::int32_t to) {
        return [from, to](TeDocument* d) {
            const TeRange r{from, to};
            te_delete_text(d->self, &r, 1, 0);
        };
    };
    const auto insert = [](std::int32_t at, std::string bytes) {
        return [at, bytes](TeDocument* d) {
            te_insert_text(d->self, bytes.data(), static_cast<std::int32_t>(bytes.size()), at, kTeInsertPlain, 0, 0);
        };
    };
    const auto replace = [](std::int32_t from, std::int32_t to, std::string bytes) {
        return [from, to, bytes](TeDocument* d) {
            te_set_selection(d->self, from, to, 0, 0);
            te_insert_text(d->self, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1, kTeInsertPlain, 0, 0);
        };
    };
    struct Row {
        const char* name;
        std::vector<TeRect> containers;
        std::uint32_t layout;
        std::vector<std::function<void(TeDocument*)>> edits;
        std::int32_t lastTop;  // where the last line stands after the edits
    };
    const Row rows[] = {
        {"two deletions", twoContainers, 0x40, {remove(0, 1), remove(15, 16)}, 80},
        {"two insertions", twoContainers, 0x40, {insert(0, "x"), insert(17, "x")}, 80},
        {"two replacements", twoContainers, 0x40, {replace(0, 1, "O"), replace(15, 16, "U")}, 80},
        {"a deletion and a paragraph end typed in the last line", twoContainers, 0x40,
         {remove(0, 1), insert(16, "\r")}, 100},
        {"two deletions on repeated pages", pages, 1 | 0x40, {remove(0, 1), remove(15, 16)}, 70},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = laidOutDocument("one\rtwo\rthree\rfour", r.containers, r.layout);
        ASSERT_EQ(lineHeight(d), 20);
        for (const auto& edit : r.edits) {
            edit(d);
        }
        const std::vector<DocMark> edited = allMarks(d);
        EXPECT_EQ(edited.back().rect.top, r.lastTop);
        EXPECT_EQ(firstDifference(edited, fullRebuild(d)), "") << "edited | laid out afresh";
        dispose(d);
    }
}

} // namespace
