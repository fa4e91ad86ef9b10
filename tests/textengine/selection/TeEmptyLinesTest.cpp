// Tests that the caret reaches every line of a text with empty lines in it: Up and Down step line by
// line, a click on a line puts the caret on that line, and only a caret at a wrap stands at the end
// of the line before its offset. The lines are known from the text itself (no line is long enough
// to wrap), in every alignment, in one chunk and with chunk boundaries at the lines' starts and breaks.
#include "TeEditingFixture.h"

#include "TeFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kWidth = 300;
const char* const kAlignments[] = {"left", "centred", "right", "justified"};

class TeEmptyLinesTest : public TeEditingTest {
protected:
    // A line as the text has it: its first offset and the offset of the break that ends it (the
    // text's length for the last).
    struct Line {
        std::int32_t start;
        std::int32_t end;
    };

    static std::vector<Line> linesOf(const std::string& text)
    {
        std::vector<Line> lines;
        std::int32_t start = 0;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size()); ++i) {
            if (text[static_cast<std::size_t>(i)] == '\r' || text[static_cast<std::size_t>(i)] == '\n') {
                lines.push_back(Line{start, i});
                start = i + 1;
            }
        }
        lines.push_back(Line{start, static_cast<std::int32_t>(text.size())});
        return lines;
    }

    static std::int32_t lineHolding(const std::vector<Line>& lines, std::int32_t offset)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (offset >= lines[i].start && offset <= lines[i].end) {
                return static_cast<std::int32_t>(i);
            }
        }
        return -1;
    }

    TeDocument* document(const std::string& text, std::int16_t alignment, const std::vector<std::int32_t>& cuts)
    {
        TeDocument* d = editable(text, kWidth);
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        setSize(d, all, 12);
        setAlignment(d, all, alignment);
        if (!cuts.empty()) {
            cutIntoChunks(d, cuts);
        }
        allMarks(d);
        return d;
    }

    // The caret as the writer sees it: its rectangle, and whether it stands at the end of the line
    // before its offset.
    struct Seen {
        std::int32_t offset;
        TeRect rect;
        bool endsPreviousLine;
    };

    static Seen seen(TeDocument* d)
    {
        Seen s{selection(d).start, {}, te_caret_ends_previous_line(d->self)};
        te_caret_rect(d->self, -1, &s.rect);
        return s;
    }

    static void click(TeDocument* d, TePoint p)
    {
        te_track_mouse(d->self, &p, kTeTrackPress, 0, 0, false);
        te_track_mouse(d->self, &p, kTeTrackRelease, 0, 0, false);
    }

    // What is wrong with a caret that should stand on the line, or nothing.
    static std::string onLine(const std::vector<Line>& lines, const std::vector<std::int32_t>& tops, const Seen& s,
                              std::int32_t line)
    {
        if (lineHolding(lines, s.offset) != line) {
            return "the caret at " + std::to_string(s.offset) + " is not on line " + std::to_string(line);
        }
        if (s.rect.top != tops[static_cast<std::size_t>(line)]) {
            return "the caret at " + std::to_string(s.offset) + " is drawn at " + std::to_string(s.rect.top) +
                   ", line " + std::to_string(line) + " stands at " + std::to_string(tops[static_cast<std::size_t>(line)]);
        }
        if (s.endsPreviousLine) {
            return "the caret at " + std::to_string(s.offset) + " is said to end the line before";
        }
        return "";
    }
};

TEST_F(TeEmptyLinesTest, UpDownAndClicksReachEveryLine)
{
    const std::string texts[] = {
        "The harbour wakes\r\rbefore the town",
        "The harbour wakes\n\nbefore the town",
        "Title\r\r\rThe harbour wakes",
        "\r\rAlpha\r",
        "Alpha\r\n\rBeta",
        // Down from the first line's end reaches the end of a short line, before a break that may begin a chunk.
        "The harbour wakes\rend\r\rbefore the town",
    };
    for (const std::string& text : texts) {
        const std::vector<Line> lines = linesOf(text);
        // One chunk, and chunks beginning at each line's start or at each break.
        std::vector<std::vector<std::int32_t>> layouts{{}};
        std::vector<std::int32_t> starts;
        std::vector<std::int32_t> breaks;
        for (const Line& l : lines) {
            starts.push_back(l.start);
            breaks.push_back(l.end);
        }
        layouts.push_back(starts);
        layouts.push_back(breaks);
        for (std::int16_t alignment = 0; alignment < 4; ++alignment) {
            for (const std::vector<std::int32_t>& cuts : layouts) {
                SCOPED_TRACE(::testing::PrintToString(text) + ", " + kAlignments[alignment] + ", " +
                             std::to_string(cuts.size()) + " cuts");
                TeDocument* d = document(text, alignment, cuts);
                std::vector<std::int32_t> tops;
                for (const Line& l : lines) {
                    tops.push_back(caretRect(d, l.start).top);
                }
                for (std::size_t i = 1; i < tops.size(); ++i) {
                    ASSERT_GT(tops[i], tops[i - 1]) << "every line has a band of its own";
                }
                const auto count = static_cast<std::int32_t>(lines.size());
                for (std::int32_t at = 0; at <= d->textLength; ++at) {
                    const std::int32_t line = lineHolding(lines, at);
                    for (const bool down : {true, false}) {
                        te_set_selection(d->self, at, at, 0, 0);
                        type(d, key(down ? &TeCharCodes::down : &TeCharCodes::up));
                        const std::int32_t want = std::clamp(line + (down ? 1 : -1), 0, count - 1);
                        if (want != line) {
                            EXPECT_EQ(onLine(lines, tops, seen(d), want), "")
                                << (down ? "Down" : "Up") << " from " << at;
                        }
                    }
                }
                // Down from the first line, and Up back from the last, through every line.
                te_set_selection(d->self, 0, 0, 0, 0);
                for (std::int32_t line = 1; line < count; ++line) {
                    type(d, key(&TeCharCodes::down));
                    EXPECT_EQ(onLine(lines, tops, seen(d), line), "") << "Down " << line << " times";
                }
                for (std::int32_t line = count - 2; line >= 0; --line) {
                    type(d, key(&TeCharCodes::up));
                    EXPECT_EQ(onLine(lines, tops, seen(d), line), "") << "then Up to line " << line;
                }
                // Clicks left of, on and right of each line put the caret on it.
                for (std::int32_t line = 0; line < count; ++line) {
                    const TeRect first = caretRect(d, lines[static_cast<std::size_t>(line)].start);
                    for (const std::int32_t h : {-20, first.left, kWidth / 2, kWidth - 2, kWidth + 40}) {
                        click(d, TePoint{first.top + 2, h});
                        EXPECT_EQ(onLine(lines, tops, seen(d), line), "") << "a click at " << h << " on line " << line;
                    }
                }
                dispose(d);
            }
        }
    }
}

// A caret at a wrap keeps standing at the end of the line before, as a click past that line's end
// puts it; a line ending at a break never claims the offset after the break.
TEST_F(TeEmptyLinesTest, OnlyAWrapEndsTheLineBefore)
{
    const std::string text = "The harbour wakes before the town does\r\rend";
    for (std::int16_t alignment = 0; alignment < 4; ++alignment) {
        SCOPED_TRACE(kAlignments[alignment]);
        // Narrow enough to wrap the first paragraph once.
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, 2000, 150}});
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        setSize(d, all, 12);
        setAlignment(d, all, alignment);
        const std::vector<std::int32_t> wrapped = lineStarts(d);
        ASSERT_EQ(wrapped.size(), 4u) << "two lines, an empty one and the last";
        const std::int32_t wrap = wrapped[1];
        const TeRect first = caretRect(d, 0);
        click(d, TePoint{first.top + 2, 149});
        EXPECT_EQ(selection(d).start, wrap);
        EXPECT_TRUE(te_caret_ends_previous_line(d->self));
        TeRect caret{};
        te_caret_rect(d->self, -1, &caret);
        EXPECT_EQ(caret.top, first.top);
        // Past the second line's end: before its paragraph end, not after it.
        const TeRect second = caretRect(d, wrap);
        click(d, TePoint{second.top + 2, 149});
        EXPECT_EQ(selection(d).start, wrapped[2] - 1);
        EXPECT_FALSE(te_caret_ends_previous_line(d->self));
        // Asked for, the line end is refused where the line before ends at a break.
        te_set_selection(d->self, wrapped[2], wrapped[2], kTeSelAtLineEnd, 0);
        EXPECT_FALSE(te_caret_ends_previous_line(d->self));
        te_caret_rect(d->self, -1, &caret);
        EXPECT_EQ(caret.top, caretRect(d, wrapped[2]).top) << "on the empty line";
        dispose(d);
    }
}

// The empty line after a paragraph end that ends the text is the empty last paragraph's own: it
// stands where that paragraph's alignment puts it, whatever the paragraph before it has, and
// typing there goes on in the same alignment (the caret neither jumps nor leaves the typed text).
TEST_F(TeEmptyLinesTest, TheEmptyLastLineStandsInItsOwnParagraphsAlignment)
{
    constexpr std::int32_t kColumn = 100;
    struct Row {
        const char* name;
        std::int16_t before;  // the alignment of the paragraph with text
        std::int16_t last;    // that of the empty last paragraph
    };
    const Row rows[] = {
        {"right-aligned text, the last paragraph left", 2, 0},
        {"left-aligned text, the last paragraph right", 0, 2},
        {"centred text, the last paragraph right", 1, 2},
        {"right-aligned text, the last paragraph centred", 2, 1},
        {"justified text, the last paragraph right", 3, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeTestWindow window(kColumn, 100);
        TeDocument* d = onWindow(window, "abc\r");
        setAlignment(d, TeRange{0, 4}, r.before);
        setAlignment(d, TeRange{4, 5}, r.last);
        ASSERT_EQ(te_para_format_at(d, 4)->alignment, r.last);
        // Where an empty line of the alignment stands: the left edge, the middle or the right edge.
        const std::int32_t want = r.last == 1 ? kColumn / 2 : r.last == 2 ? kColumn : 0;
        EXPECT_EQ(caretRect(d, 4).left, want);
        te_set_selection(d->self, 4, 4, 0, 0);
        type(d, "X");
        ASSERT_EQ(te_para_format_at(d, 4)->alignment, r.last);
        const std::int32_t before = caretRect(d, 4).left;
        const std::int32_t after = caretRect(d, 5).left;
        EXPECT_LE(before, want) << "the typed text stands where the caret stood";
        EXPECT_GE(after, want);
        EXPECT_EQ(r.last == 0 ? before : r.last == 2 ? after : (before + after + 1) / 2, want);
        dispose(d);
    }
}

} // namespace
