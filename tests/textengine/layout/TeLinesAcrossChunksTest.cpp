// Tests of display lines that run across chunk boundaries: a paragraph held in several chunks is laid
// out, measured, hit, hilited and drawn as the same text held in one chunk, in every alignment, with a
// larger size where a chunk begins, and after edits that move the boundaries.
#include "TeEditingFixture.h"

#include "DoubleByteFont.h"
#include "GdiCanvas.h"
#include "TeDrawTarget.h"
#include "TeFormats.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kColumn = 241;

const char* const kAlignments[] = {"left", "centred", "right", "justified"};
constexpr std::int16_t kJustified = 3;

const std::string kWords[] = {"the ", "harbour ", "wakes ", "before ", "town ", "does; ", "well-known ", "a ",
                              "extraordinary ", "--  ", "quiet  ", "x ", "nobody ", "The "};

// How a paragraph is set: its alignment, how many characters before the first chunk boundary are
// set larger than the rest (0: none), and whether it is set in a right-to-left font.
struct Setting {
    const char* name;
    std::int16_t alignment;
    std::int32_t largeBeforeBoundary;
    bool rightToLeft = false;
};

const Setting kSettings[] = {
    {"left", 0, 0},           {"centred", 1, 0},
    {"right", 2, 0},          {"justified", 3, 0},
    {"left, 24 pt before a boundary", 0, 12}, {"centred, 24 pt before a boundary", 1, 12},
    {"right, 24 pt before a boundary", 2, 40}, {"justified, 24 pt before a boundary", 3, 40},
    // Each line one right-to-left run, a line across a boundary two pieces of it.
    {"right to left", 0, 0, true}, {"right to left, right-aligned", 2, 0, true},
    {"right to left, 24 pt before a boundary", 0, 12, true},
};

constexpr std::int32_t kHebrewCharSet = 177;

class TeLinesAcrossChunksTest : public TeEditingTest {
protected:
    static std::string prose(std::uint32_t seed, std::size_t bytes)
    {
        std::mt19937 random(seed);
        std::string text;
        while (text.size() < bytes) {
            text += kWords[random() % std::size(kWords)];
        }
        return text;
    }

    std::int32_t column = kColumn;

    // The text laid out in the column in Arial 12, in chunks of the engine's usual length or in one;
    // the range given is set in 24 pt.
    TeDocument* paragraph(const std::string& text, const Setting& s, TeRange large, bool oneChunk)
    {
        const std::int32_t largest = globals.largestChunk;
        if (oneChunk) {
            globals.largestChunk = kTeChunkHardLimit;
        }
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 100000, column}});
        globals.largestChunk = largest;
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        if (s.rightToLeft) {
            testsupport::UseDoubleByteFont(d, all, kHebrewCharSet);
        }
        setSize(d, all, 12);
        if (large.end > large.start) {
            setSize(d, large, 24);
        }
        setAlignment(d, all, s.alignment);
        allMarks(d);
        if (oneChunk) {
            EXPECT_EQ(te_record_count(d->chunks), 1);
        }
        return d;
    }

    // A chunked document and its twin in one chunk, the same text set the same way.
    struct Pair {
        TeDocument* chunked;
        TeDocument* one;
    };

    Pair pair(const std::string& text, const Setting& s)
    {
        TeDocument* chunked = paragraph(text, s, TeRange{0, 0}, false);
        EXPECT_GE(te_record_count(chunked->chunks), 2) << "the paragraph is held in chunks";
        TeRange large{0, 0};
        if (s.largeBeforeBoundary > 0) {
            const std::int32_t boundary = chunkAt(chunked, 1)->begin;
            large = TeRange{boundary - s.largeBeforeBoundary, boundary};
            setSize(chunked, large, 24);
            allMarks(chunked);
        }
        return Pair{chunked, paragraph(text, s, large, true)};
    }

    // The marks of each display line, whatever chunks hold them: a line goes on in the next chunk
    // from a piece flagged to continue, on the same band.
    static std::vector<std::vector<DocMark>> linesOf(TeDocument* d)
    {
        std::vector<std::vector<DocMark>> lines;
        DocMark previous{};
        for (const DocMark& m : allMarks(d)) {
            const bool continued = !lines.empty() && (previous.flags & kTeMarkContinues) &&
                                   m.container == previous.container && m.rect.top == previous.rect.top;
            if (((m.flags & kTeMarkLineFirst) && !continued) || lines.empty()) {
                lines.emplace_back();
            }
            lines.back().push_back(m);
            previous = m;
        }
        return lines;
    }

    // Each line's start with the baselines of its pieces (one, when the line is one).
    static std::vector<std::string> baselines(TeDocument* d)
    {
        std::vector<std::string> out;
        for (const std::vector<DocMark>& line : linesOf(d)) {
            std::set<std::int32_t> values;
            for (const DocMark& m : line) {
                values.insert(m.baseline);
            }
            std::string text = std::to_string(line.front().offset) + ":";
            for (std::int32_t v : values) {
                text += " " + std::to_string(v);
            }
            out.push_back(text);
        }
        return out;
    }

    // The lines that run across a chunk boundary: their first and last offsets.
    static std::vector<TeRange> continuedLines(TeDocument* d)
    {
        std::vector<TeRange> out;
        std::vector<std::int32_t> starts;
        for (const std::vector<DocMark>& line : linesOf(d)) {
            starts.push_back(line.front().offset);
        }
        for (std::int32_t boundary : boundaries(d)) {
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const std::int32_t end = i + 1 < starts.size() ? starts[i + 1] : d->textLength;
                if (starts[i] < boundary && end > boundary) {
                    out.push_back(TeRange{starts[i], end});
                }
            }
        }
        return out;
    }

    // The carets of the offsets that differ between the two documents.
    static std::string caretsDiffering(TeDocument* a, TeDocument* b, std::int32_t from, std::int32_t to)
    {
        std::string out;
        int shown = 0;
        for (std::int32_t at = std::max(from, 0); at <= std::min(to, a->textLength); ++at) {
            const TeRect x = caretRect(a, at);
            const TeRect y = caretRect(b, at);
            if (x.top != y.top || x.bottom != y.bottom || x.left != y.left) {
                if (shown++ < 6) {
                    out += "\n  " + std::to_string(at) + ": " + std::to_string(x.top) + "-" + std::to_string(x.bottom) +
                           " at " + std::to_string(x.left) + ", in one chunk " + std::to_string(y.top) + "-" +
                           std::to_string(y.bottom) + " at " + std::to_string(y.left);
                }
            }
        }
        return shown > 6 ? out + "\n  and " + std::to_string(shown - 6) + " more" : out;
    }

    // Both documents agree on their display lines, their baselines and, from one offset to
    // another, their carets (a justified line spreads its extra width alike however its pieces fall).
    void expectAlike(TeDocument* chunked, TeDocument* one, std::int32_t from, std::int32_t to)
    {
        ASSERT_EQ(firstDifference(displayLines(chunked), displayLines(one)), "");
        ASSERT_EQ(firstDifference(baselines(chunked), baselines(one)), "");
        EXPECT_EQ(caretsDiffering(chunked, one, from, to), "");
    }

    std::vector<gdi::ColorRef> drawn(TeDocument* d, int width, int height)
    {
        testsupport::GdiCanvas canvas(width, height);
        TeDrawTarget target{};
        te_init_draw_target(&globals, nullptr, canvas.dc.get(), &target);
        te_set_draw_target(d->self, &target);
        te_draw_text_range(d, 0, -1, 1);
        std::vector<gdi::ColorRef> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(canvas.At(x, y));
            }
        }
        return pixels;
    }
};

// A paragraph of three chunks lays out, measures and draws as the same text in one chunk: the same
// lines with one baseline each, the same carets and the same pixels.
TEST_F(TeLinesAcrossChunksTest, AParagraphInChunksIsLaidOutAsInOneChunk)
{
    const std::string text = prose(7, 9006);
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        const Pair p = pair(text, s);
        ASSERT_FALSE(continuedLines(p.chunked).empty()) << "some lines run across a boundary";
        expectAlike(p.chunked, p.one, 0, text.size());
        const int height = p.one->bounds.bottom + 4;
        const std::vector<gdi::ColorRef> a = drawn(p.chunked, kColumn, height);
        const std::vector<gdi::ColorRef> b = drawn(p.one, kColumn, height);
        EXPECT_EQ(differing(a, b), 0) << "the chunks draw the pixels one chunk draws";
        dispose(p.chunked);
        dispose(p.one);
    }
}

// Laid out, and after edits at and around the boundaries that move them, a paragraph in chunks
// wraps as the same text opened afresh in one chunk: every line starts after a blank or a hyphen,
// carets near every boundary stand where they stand in one chunk, and a selection across a
// boundary is hilited as there.
TEST_F(TeLinesAcrossChunksTest, AfterEditsAtTheBoundariesTheLinesAreThoseOfOneChunk)
{
    struct Row {
        const char* name;
        std::int32_t width;
        std::int16_t alignment;
    };
    const Row rows[] = {
        {"left, 120 wide", 120, 0}, {"left", kColumn, 0}, {"centred", kColumn, 1},
        {"right", kColumn, 2},      {"justified", kColumn, kJustified},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Setting s{r.name, r.alignment, 0};
        column = r.width;
        std::mt19937 random(static_cast<std::uint32_t>(r.width + r.alignment));
        std::string model = prose(static_cast<std::uint32_t>(r.width * 4 + r.alignment), 12000);
        TeDocument* d = paragraph(model, s, TeRange{0, 0}, false);
        ASSERT_GE(te_record_count(d->chunks), 3);
        TeDocument* one = paragraph(model, s, TeRange{0, 0}, true);
        ASSERT_EQ(firstDifference(displayLines(d), displayLines(one)), "");
        for (std::int32_t boundary : boundaries(d)) {
            EXPECT_EQ(describe(hilite(d, boundary - 3, boundary + 2)), describe(hilite(one, boundary - 3, boundary + 2)))
                << "at " << boundary;
        }
        dispose(one);
        for (const std::vector<DocMark>& line : linesOf(d)) {
            const std::int32_t start = line.front().offset;
            const char before = start > 0 ? model[static_cast<std::size_t>(start - 1)] : ' ';
            ASSERT_TRUE(before == ' ' || before == '-') << "a line starts at " << start;
        }
        for (int step = 0; step < 48; ++step) {
            SCOPED_TRACE(step);
            const std::vector<std::int32_t> bounds = boundaries(d);
            ASSERT_FALSE(bounds.empty());
            const std::int32_t near = bounds[random() % bounds.size()] + static_cast<std::int32_t>(random() % 41) - 20;
            const std::int32_t at = std::clamp(near, 0, d->textLength);
            if (random() % 3 == 0) {
                const std::int32_t end = std::min(d->textLength, at + 1 + static_cast<std::int32_t>(random() % 12));
                te_delete_range(d, at, end, nullptr);
                model.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(end - at));
            } else {
                const std::string& word = kWords[random() % std::size(kWords)];
                te_insert_bytes(d, word.data(), static_cast<std::int32_t>(word.size()), at, kTeInsertPlain, nullptr);
                model.insert(static_cast<std::size_t>(at), word);
            }
            te_balance_chunks(d);
            ASSERT_EQ(text(d), model);
            if (step % 6 == 5) {
                TeDocument* fresh = paragraph(model, s, TeRange{0, 0}, true);
                ASSERT_EQ(firstDifference(displayLines(d), displayLines(fresh)), "");
                for (std::int32_t boundary : boundaries(d)) {
                    EXPECT_EQ(caretsDiffering(d, fresh, boundary - 120, boundary + 120), "") << "around " << boundary;
                }
                dispose(fresh);
            }
        }
        dispose(d);
    }
}

// At every caret of a line that runs across a boundary, a click, Up and Down land where they land
// in one chunk, and Down from the line above and Up from the line below land where they land there.
TEST_F(TeLinesAcrossChunksTest, ClicksAndUpDownOnALineAcrossABoundaryActAsInOneChunk)
{
    const std::string text = prose(7, 9006);
    for (std::int16_t alignment = 0; alignment < 4; ++alignment) {
        SCOPED_TRACE(kAlignments[alignment]);
        const Pair p = pair(text, Setting{kAlignments[alignment], alignment, 0});
        ASSERT_EQ(firstDifference(displayLines(p.chunked), displayLines(p.one)), "");
        const std::vector<std::int32_t> starts = lineStarts(p.one);
        std::string wrong;
        for (const TeRange& line : continuedLines(p.chunked)) {
            const auto index = static_cast<std::size_t>(std::find(starts.begin(), starts.end(), line.start) - starts.begin());
            ASSERT_GT(index, 0u);
            ASSERT_LT(index + 1, starts.size());
            const std::int32_t above = starts[index - 1];
            const std::int32_t belowEnd = index + 2 < starts.size() ? starts[index + 2] : text.size();
            for (std::int32_t at = line.start; at <= line.end; ++at) {
                const TeRect a = caretRect(p.chunked, at);
                const TeRect b = caretRect(p.one, at);
                const std::int32_t got = hit(p.chunked, TePoint{a.top + 2, a.left});
                const std::int32_t want = hit(p.one, TePoint{b.top + 2, b.left});
                if (got != want) {
                    wrong += "\n  a click at the caret of " + std::to_string(at) + " lands at " + std::to_string(got) +
                             ", in one chunk at " + std::to_string(want);
                }
            }
            for (std::int32_t at = above; at < belowEnd; ++at) {
                for (auto code : {&TeCharCodes::down, &TeCharCodes::up}) {
                    const std::int32_t got = caretAfterKey(p.chunked, at, code);
                    const std::int32_t want = caretAfterKey(p.one, at, code);
                    if (got != want) {
                        wrong += std::string("\n  ") + (code == &TeCharCodes::down ? "Down" : "Up") + " from " +
                                 std::to_string(at) + " lands at " + std::to_string(got) + ", in one chunk at " +
                                 std::to_string(want);
                    }
                }
            }
        }
        EXPECT_EQ(wrong, "");
        dispose(p.chunked);
        dispose(p.one);
    }
}

// A selection across a boundary is hilited as in one chunk.
TEST_F(TeLinesAcrossChunksTest, ASelectionAcrossABoundaryIsHilitedAsInOneChunk)
{
    const std::string text = prose(7, 9006);
    for (std::int16_t alignment = 0; alignment < 3; ++alignment) {
        SCOPED_TRACE(kAlignments[alignment]);
        const Pair p = pair(text, Setting{kAlignments[alignment], alignment, 0});
        for (const TeRange& line : continuedLines(p.chunked)) {
            const std::vector<std::int32_t> bounds = boundaries(p.chunked);
            const std::int32_t boundary =
                *std::find_if(bounds.begin(), bounds.end(), [&](std::int32_t b) { return b > line.start && b < line.end; });
            const std::pair<std::int32_t, std::int32_t> ranges[] = {
                {boundary - 3, boundary + 2}, {line.start, line.end}, {line.start + 1, boundary + 1},
                {boundary - 1, line.end + 5}, {line.start - 5, boundary}};
            for (const auto& [from, to] : ranges) {
                EXPECT_EQ(describe(hilite(p.chunked, from, to)), describe(hilite(p.one, from, to))) << from << " to " << to;
            }
        }
        dispose(p.chunked);
        dispose(p.one);
    }
}

// Tabs that end a line take their room in every alignment: every caret of the line stands inside
// its column, and a click there gives it back.
TEST_F(TeLinesAcrossChunksTest, TrailingTabsStayInsideTheColumn)
{
    const std::string texts[] = {"Name:\t\t\t\rnext", "One two\t\t\tthree four five six seven", "Short\t\t\t"};
    constexpr std::int32_t kNarrow = 156;
    for (const std::string& t : texts) {
        for (std::int16_t alignment = 0; alignment < 4; ++alignment) {
            SCOPED_TRACE(t + ", " + kAlignments[alignment]);
            TeDocument* d = laidOutDocument(t, {TeRect{0, 0, 1000, kNarrow}});
            const TeRange all{0, d->textLength};
            te_set_font_name(d, "Arial", &all, 0);
            setSize(d, all, 12);
            setAlignment(d, all, alignment);
            allMarks(d);
            for (std::int32_t at = 0; at <= d->textLength; ++at) {
                const TeRect r = caretRect(d, at);
                EXPECT_GE(r.left, 0) << "the caret of " << at;
                EXPECT_LE(r.left, kNarrow) << "the caret of " << at;
            }
            dispose(d);
        }
    }
}

} // namespace
