// Where the chunk boundaries fall changes nothing a writer meets: random styled texts laid out in
// one chunk and in chunks cut at chosen places give the same lines, carets, clicks, Up and Down,
// hilites and range bounds, and stay alike through the same typing, deleting and undoing, each
// edit drawn in place as a fresh drawing draws it and laid out as a fresh layout lays it out.
#include "TeEditingFixture.h"

#include "DoubleByteFont.h"
#include "TeCharPosCache.h"
#include "TeDisplayLine.h"
#include "TeFormats.h"
#include "TeNamedStyles.h"
#include "TeScrap.h"
#include "TeRects.h"
#include "TeUndo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kFonts[] = {"Arial", "Times New Roman", "Courier New"};
const std::int32_t kSizes[] = {9, 12, 12, 14, 18, 24};
const std::string kWords[] = {"the ",  "harbour ",  "wakes ", "before ", "town ",     "does; ", "well-known ",
                              "a ",    "caf\xe9 ",  "na\xefve ", "r\xe9sum\xe9 ", "x ", "  ",      "\t",
                              "\r",    "extraordinarilylongwordwithoutanybreak ", "nobody ", "The ",
                              "\r\r",  "  \n",    "Name:\t"};

// How a text is set: its character runs and the alignment of each paragraph. A right-to-left run
// is set in a font of a right-to-left character set.
struct CharRun {
    TeRange range;
    int font;
    std::int32_t size;
    bool bold;
    bool hidden;
    bool rightToLeft = false;
    bool smallCaps = false;
};

constexpr std::int32_t kHebrewCharSet = 177;

struct Styled {
    std::string text;
    std::vector<CharRun> runs;
    std::vector<std::int16_t> alignments;  // by paragraph, repeating
    std::int32_t width;
    bool stops = false;  // a centre stop in the middle and a right stop at the edge, as a page header has them
};

// What a check found different, the first few of it.
class Differences {
public:
    void add(const std::string& what)
    {
        if (++count <= 8) {
            text += "\n  " + what;
        }
    }
    std::string str() const { return count > 8 ? text + "\n  and " + std::to_string(count - 8) + " more" : text; }

private:
    std::string text;
    int count = 0;
};

bool same(const TeRect& a, const TeRect& b)
{
    return te_rects_equal(&a, &b);
}

class TeChunkBoundariesTest : public TeEditingTest {
protected:
    static constexpr int kHeight = 640;

    // A document of the styled text on a window of its width.
    TeDocument* styledOnWindow(TeTestWindow& window, const Styled& s)
    {
        TeDocument* d = onWindow(window, s.text, kTeAttrHideHidden);
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        for (const CharRun& r : s.runs) {
            te_set_font_name(d, kFonts[r.font], &r.range, 0);
            TeCharFormat values{};
            TeCharFormat mask{};
            values.metrics[kTeMetricPointSize] = r.size << 16;
            mask.metrics[kTeMetricPointSize] = -1;
            values.styles[kTeStyleBold] = r.bold ? 1 : 0;
            mask.styles[kTeStyleBold] = -1;
            values.styles[kTeStyleHidden] = r.hidden ? 1 : 0;
            mask.styles[kTeStyleHidden] = -1;
            values.styles[kTeStyleSmallCaps] = r.smallCaps ? 1 : 0;
            mask.styles[kTeStyleSmallCaps] = -1;
            te_set_char_format(d, &r.range, &values, &mask, 0);
            if (r.rightToLeft) {
                testsupport::UseDoubleByteFont(d, r.range, kHebrewCharSet);
            }
        }
        if (s.stops) {
            const TeTab centre{2, 0, s.width / 2, 0};
            const TeTab right{3, 0, s.width - 3, 0};
            te_set_tabs(d, &all, &centre, 0);
            te_set_tabs(d, &all, &right, 0);
        }
        std::int32_t start = 0;
        for (std::size_t p = 0; start <= d->textLength; ++p) {
            const std::size_t end = s.text.find('\r', static_cast<std::size_t>(start));
            const std::int32_t stop = end == std::string::npos ? d->textLength : static_cast<std::int32_t>(end) + 1;
            setAlignment(d, TeRange{start, std::max(stop, start + 1)}, s.alignments[p % s.alignments.size()]);
            if (end == std::string::npos) {
                break;
            }
            start = stop;
        }
        return d;
    }

    // A pair of documents on windows, one holding the text in one chunk and one in chunks cut at the offsets.
    struct Pair {
        TeTestWindow chunkedWindow;
        TeTestWindow oneWindow;
        TeDocument* chunked = nullptr;
        TeDocument* one = nullptr;
        explicit Pair(std::int32_t width) : chunkedWindow(width, kHeight), oneWindow(width, kHeight) {}
    };

    void open(Pair& p, const Styled& s, const std::vector<std::int32_t>& cuts)
    {
        p.one = styledOnWindow(p.oneWindow, s);
        p.chunked = styledOnWindow(p.chunkedWindow, s);
        cutIntoChunks(p.chunked, cuts);
        for (TeDocument* d : {p.one, p.chunked}) {
            allMarks(d);
            te_set_selection(d->self, 0, 0, 0, 0);
            te_redraw_all(d, 1);
        }
        ASSERT_EQ(te_record_count(p.one->chunks), 1);
    }

    // The pair's documents laid over containers instead of their window, and drawn again.
    void layOver(Pair& p, const std::vector<TeRect>& containers, std::uint32_t layout)
    {
        for (TeDocument* d : {p.chunked, p.one}) {
            TeRectSet page = shapeOf(&pool, containers);
            te_set_areas(d->self, kTeNullHandle, page, kTeNullHandle);
            te_dispose_rect_set(page);
            TeLayoutInfo info = d->layout;
            info.flags = layout;
            te_set_layout_info(d->self, &info, true, 0);
            te_forget_measures(d);
            te_mark_chunks_changed(d, 0, -1);
            allMarks(d);
            te_redraw_all(d, 1);
        }
    }

    // Two columns side by side across a width, the first as high as given, and a third container
    // below the first that the text reaches only after the second. (The containers cover the
    // window: what a glyph reaches past the page area is never erased, in one chunk as in many.)
    static std::vector<TeRect> sideBySide(std::int32_t width, std::int32_t firstHeight)
    {
        return {{0, 0, firstHeight, width / 2}, {0, width / 2, kHeight, width}, {firstHeight, 0, kHeight, width / 2}};
    }

    void close(Pair& p)
    {
        dispose(p.chunked);
        dispose(p.one);
    }

    // Every display line through the engine's own walk.
    static std::vector<TeDisplayLine> lines(TeDocument* d)
    {
        std::vector<TeDisplayLine> out{te_display_line_at(d, 0)};
        TeDisplayLine next;
        while (te_next_display_line(d, out.back(), &next)) {
            out.push_back(next);
        }
        return out;
    }

    static TeRect rangeBounds(TeDocument* d, TeRange r)
    {
        TeRect out{};
        te_range_bounds(d->self, &r, 1, false, false, &out);
        return out;
    }

    // A click at a point, then Down; the same click, then Shift+Down. The caret must be drawn where
    // the click's hit put it and both keys must reach the same place; what is wrong, and where Down went.
    struct ClickThenDown {
        std::string wrong;
        std::int32_t down;
    };
    static ClickThenDown clickThenDown(TeDocument* d, TePoint p)
    {
        const TePoint window = te_document_to_window(d, p);
        const auto click = [&] {
            te_track_mouse(d->self, &window, kTeTrackPress, 0, 0, false);
            te_track_mouse(d->self, &window, kTeTrackRelease, 0, 0, false);
        };
        const std::string what = "a click at (" + std::to_string(p.v) + ", " + std::to_string(p.h) + ")";
        click();
        const TeSelectionEnd end = *te_selection_end(d, 0);
        TeRect caret{};
        te_caret_rect(d->self, -1, &caret);
        const TeSelectionEnd hit = hitEnd(d, p);
        const TeLineMark piece = te_chunk_marks(te_end_chunk(d, hit, nullptr))[hit.lineIndex];
        const TePoint at = te_document_to_window(d, TePoint{piece.rect.top, piece.rect.left + hit.caretX});
        ClickThenDown out;
        if (end.offset == hit.offset && caret.left != at.h) {
            out.wrong = what + " puts the caret at " + std::to_string(end.offset) + " drawn at " +
                        std::to_string(caret.left) + ", hit at " + std::to_string(at.h);
        }
        type(d, std::string(1, static_cast<char>(d->globals->codes.down)));
        out.down = selection(d).start;
        click();
        type(d, std::string(1, static_cast<char>(d->globals->codes.down)), kTeKeyExtend);
        const TeRange extended = selection(d);
        if (extended.end != out.down && extended.start != out.down) {
            out.wrong += (out.wrong.empty() ? "" : "; ") + what + " then Down goes to " + std::to_string(out.down) +
                         ", Shift+Down selects " + std::to_string(extended.start) + "-" + std::to_string(extended.end);
        }
        te_set_selection(d->self, 0, 0, 0, 0);
        return out;
    }

    // Lines, carets, clicks on, beside and past every line, Up and Down from every caret and from a
    // click right of every line, hilites and range bounds of the chunked document against the one in
    // one chunk.
    std::string compare(TeDocument* a, TeDocument* b, bool keys)
    {
        Differences out;
        if (text(a) != text(b)) {
            return "\n  the texts differ";
        }
        for (std::int32_t at = 0; at <= a->textLength; ++at) {
            if (std::memcmp(te_char_format_at(a, at), te_char_format_at(b, at), kTeCharCompareBytes) != 0) {
                return "\n  the character formats at " + std::to_string(at) + " differ";
            }
            if (std::memcmp(te_para_format_at(a, at), te_para_format_at(b, at), kTeParaCompareBytes) != 0) {
                return "\n  the paragraph formats at " + std::to_string(at) + " differ";
            }
        }
        const std::string lineDifference = firstDifference(displayLines(a), displayLines(b));
        if (!lineDifference.empty()) {
            return "\n  display lines (chunked | one chunk):" + lineDifference;
        }
        const std::int32_t length = a->textLength;
        for (std::int32_t at = 0; at <= length; ++at) {
            const TeRect x = caretRect(a, at);
            const TeRect y = caretRect(b, at);
            if (!same(x, y)) {
                out.add("caret of " + std::to_string(at) + ": " + rectText(x) + ", in one chunk " + rectText(y));
            }
        }
        const std::vector<TeDisplayLine> bands = lines(b);
        TeRect page{};
        te_rect_set_bounds(b->pageArea, &page);
        std::vector<TePoint> points{{-6, 5}, {b->bounds.bottom + 30, 5}, {b->bounds.bottom + 30, page.right - 2}};
        for (const TeDisplayLine& line : bands) {
            const TeRect& r = line.band;
            for (std::int32_t v : {r.top + 1, (r.top + r.bottom) / 2, r.bottom - 1}) {
                for (std::int32_t h : {page.left - 20, page.left, page.left + 1, (page.left + r.left) / 2, r.left + 1,
                                       (r.left + r.right) / 2, r.right - 1, r.right + 2, (r.right + page.right) / 2,
                                       page.right - 2, page.right + 20}) {
                    points.push_back(TePoint{v, h});
                }
            }
        }
        for (const TePoint& p : points) {
            const TeSelectionEnd x = hitEnd(a, p);
            const TeSelectionEnd y = hitEnd(b, p);
            const bool lineEndX = (x.flags & kTeEndAtLineEnd) != 0;
            const bool lineEndY = (y.flags & kTeEndAtLineEnd) != 0;
            if (x.offset != y.offset || lineEndX != lineEndY) {
                out.add("a click at (" + std::to_string(p.v) + ", " + std::to_string(p.h) + ") gives " +
                        std::to_string(x.offset) + (lineEndX ? " at a line end" : "") + ", in one chunk " +
                        std::to_string(y.offset) + (lineEndY ? " at a line end" : ""));
            }
        }
        if (keys) {
            // A click right of each line, then Down or Shift+Down from there (a caret after a tab
            // that ends a wrapped line stands at the line's end).
            for (const TeDisplayLine& line : bands) {
                const TePoint right{(line.band.top + line.band.bottom) / 2, page.right - 2};
                const ClickThenDown x = clickThenDown(a, right);
                const ClickThenDown y = clickThenDown(b, right);
                for (const std::string& wrong : {x.wrong, y.wrong}) {
                    if (!wrong.empty()) {
                        out.add(wrong);
                    }
                }
                if (x.down != y.down) {
                    out.add("Down after a click at (" + std::to_string(right.v) + ", " + std::to_string(right.h) +
                            ") gives " + std::to_string(x.down) + ", in one chunk " + std::to_string(y.down));
                }
            }
            for (std::int32_t at = 0; at <= length; ++at) {
                for (auto code : {&TeCharCodes::down, &TeCharCodes::up}) {
                    const std::int32_t x = caretAfterKey(a, at, code);
                    const std::int32_t y = caretAfterKey(b, at, code);
                    if (x != y) {
                        out.add(std::string(code == &TeCharCodes::down ? "Down" : "Up") + " from " + std::to_string(at) +
                                " gives " + std::to_string(x) + ", in one chunk " + std::to_string(y));
                    }
                }
            }
        }
        std::vector<TeRange> ranges{{0, length}};
        for (std::int32_t boundary : boundaries(a)) {
            ranges.push_back(TeRange{std::max(boundary - 3, 0), std::min(boundary + 2, length)});
        }
        for (std::size_t i = 1; i < bands.size(); ++i) {
            ranges.push_back(TeRange{std::max(bands[i].start() - 2, 0), std::min(bands[i].start() + 1, length)});
        }
        for (const TeRange& r : ranges) {
            const std::vector<TeRect> x = hilite(a, r.start, r.end);
            const std::vector<TeRect> y = hilite(b, r.start, r.end);
            bool alike = x.size() == y.size();
            for (std::size_t i = 0; alike && i < x.size(); ++i) {
                alike = same(x[i], y[i]);
            }
            if (!alike) {
                out.add("the hilite of " + std::to_string(r.start) + "-" + std::to_string(r.end) + ": " + describe(x) +
                        ", in one chunk " + describe(y));
            }
            const TeRect bx = rangeBounds(a, r);
            const TeRect by = rangeBounds(b, r);
            if (!same(bx, by)) {
                out.add("the bounds of " + std::to_string(r.start) + "-" + std::to_string(r.end) + ": " + rectText(bx) +
                        ", in one chunk " + rectText(by));
            }
        }
        te_set_selection(a->self, 0, 0, 0, 0);
        te_set_selection(b->self, 0, 0, 0, 0);
        return out.str();
    }

    // The document laid out afresh keeps the lines and carets its edits left.
    std::string freshLayout(TeDocument* d)
    {
        const std::vector<std::string> edited = displayLines(d);
        std::vector<TeRect> carets;
        for (std::int32_t at = 0; at <= d->textLength; ++at) {
            carets.push_back(caretRect(d, at));
        }
        te_forget_measures(d);
        te_mark_chunks_changed(d, 0, -1);
        const std::string lineDifference = firstDifference(edited, displayLines(d));
        if (!lineDifference.empty()) {
            return "\n  display lines (edited | laid out afresh):" + lineDifference;
        }
        Differences out;
        for (std::int32_t at = 0; at <= d->textLength; ++at) {
            const TeRect r = caretRect(d, at);
            if (!same(r, carets[static_cast<std::size_t>(at)])) {
                out.add("caret of " + std::to_string(at) + ": " + rectText(carets[static_cast<std::size_t>(at)]) +
                        ", laid out afresh " + rectText(r));
            }
        }
        return out.str();
    }

    // What the window shows after the edits drawn in place, against the whole text drawn afresh.
    static std::string freshDrawing(TeDocument* d, TeTestWindow& window)
    {
        const std::vector<gdi::ColorRef> edited = window.Pixels();
        te_redraw_all(d, 1);
        const std::vector<gdi::ColorRef> fresh = window.Pixels();
        const int count = differing(edited, fresh);
        if (count == 0) {
            return "";
        }
        const auto first = std::mismatch(edited.begin(), edited.end(), fresh.begin()).first - edited.begin();
        return "\n  " + std::to_string(count) + " pixels differ from a fresh drawing, from row " +
               std::to_string(first / window.buffer.Width());
    }

    // Where two paragraph ends follow each other: an empty paragraph after a paragraph end.
    static std::vector<std::int32_t> emptyParagraphRuns(const std::string& t)
    {
        std::vector<std::int32_t> out;
        for (std::size_t at = t.find("\r\r"); at != std::string::npos; at = t.find("\r\r", at + 1)) {
            out.push_back(static_cast<std::int32_t>(at));
        }
        return out;
    }

    // Each paragraph's alignment, for an undo to give back.
    static std::vector<std::int16_t> alignments(TeDocument* d)
    {
        std::vector<std::int16_t> out;
        const std::string t = text(d);
        for (std::size_t start = 0;;) {
            out.push_back(te_para_format_at(d, static_cast<std::int32_t>(start))->alignment);
            const std::size_t end = t.find('\r', start);
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return out;
    }

    // What the random texts and edits hold besides words, blanks, paragraph ends, accented letters,
    // fonts, sizes, bold and the four alignments.
    struct Mix {
        bool hidden;      // runs of hidden text, some of them right before a break
        bool tabs;
        bool selections;  // selections deleted (some across a chunk boundary and on to the text's
                          // end, then a Return), besides typing, Backspace, Delete, Undo and Redo
        bool scripts = true;  // right-to-left runs and runs of small capitals
    };

    // A random styled text: words, blanks, tabs, long words, paragraph ends and accented letters,
    // in runs of fonts, sizes, bold, hidden text, right-to-left text and small capitals, its
    // paragraphs in the four alignments, with or without centre and right tab stops.
    static Styled randomText(std::mt19937& random, const Mix& mix)
    {
        Styled s;
        const std::size_t length = 120 + random() % 160;
        while (s.text.size() < length) {
            const std::string& w = kWords[random() % std::size(kWords)];
            if (w.find('\t') == std::string::npos || mix.tabs) {
                s.text += w;
            }
        }
        const auto size = static_cast<std::int32_t>(s.text.size());
        for (std::int32_t at = 0; at < size;) {
            const std::int32_t end = std::min(size, at + 3 + static_cast<std::int32_t>(random() % 40));
            if (random() % 3 != 0) {
                CharRun run{{at, end}, static_cast<int>(random() % std::size(kFonts)), kSizes[random() % std::size(kSizes)],
                            random() % 4 == 0, mix.hidden && random() % 7 == 0};
                if (mix.scripts) {
                    run.rightToLeft = random() % 5 == 0;
                    run.smallCaps = random() % 5 == 0;
                }
                s.runs.push_back(run);
            }
            at = end;
        }
        // Hidden text between a line's last blank and the break that ends it.
        for (std::int32_t at = 1; mix.hidden && at < size; ++at) {
            const char c = s.text[static_cast<std::size_t>(at)];
            if ((c == '\r' || c == '\n') && random() % 4 == 0) {
                const std::int32_t from = std::max(at - 1 - static_cast<std::int32_t>(random() % 4), 0);
                s.runs.push_back(CharRun{{from, at}, 0, 12, false, true});
            }
        }
        for (int i = 0; i < 4; ++i) {
            s.alignments.push_back(static_cast<std::int16_t>(random() % 4));
        }
        s.width = 110 + static_cast<std::int32_t>(random() % 200);
        s.stops = mix.tabs && random() % 2 == 0;
        return s;
    }

    // Chunk boundaries at line ends, at blanks, inside words, at run changes and at or just before
    // paragraph ends and line breaks, some of them one to three characters apart.
    static std::vector<std::int32_t> randomCuts(std::mt19937& random, const Styled& s, const std::vector<std::int32_t>& lineStarts)
    {
        const auto size = static_cast<std::int32_t>(s.text.size());
        std::vector<std::int32_t> cuts;
        const int count = 2 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            std::int32_t at = 1 + static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(size - 1));
            switch (random() % 5) {
            case 0:
                at = lineStarts[random() % lineStarts.size()];
                break;
            case 1:
                while (at < size && s.text[static_cast<std::size_t>(at)] != ' ') {
                    ++at;
                }
                at += static_cast<std::int32_t>(random() % 2);
                break;
            case 2:
                if (!s.runs.empty()) {
                    const CharRun& r = s.runs[random() % s.runs.size()];
                    at = random() % 2 ? r.range.start : r.range.end;
                }
                break;
            case 3: {
                std::vector<std::int32_t> breaks;
                for (std::int32_t k = 0; k < size; ++k) {
                    const char c = s.text[static_cast<std::size_t>(k)];
                    if (c == '\r' || c == '\n') {
                        breaks.push_back(k);
                    }
                }
                if (!breaks.empty()) {
                    at = std::max(breaks[random() % breaks.size()] - static_cast<std::int32_t>(random() % 3), 1);
                }
                break;
            }
            default:
                break;  // anywhere, inside a word as often as not
            }
            cuts.push_back(at);
            if (random() % 2 == 0) {
                for (int more = 1 + static_cast<int>(random() % 3); more > 0; --more) {
                    at += 1 + static_cast<std::int32_t>(random() % 3);
                    cuts.push_back(at);
                }
            }
        }
        return cuts;
    }

    // The seed of a random test: TAVRIN_TEST_SEED when given, else the test's own; printed either way.
    static std::uint32_t testSeed(std::uint32_t own)
    {
        const char* given = std::getenv("TAVRIN_TEST_SEED");
        const std::uint32_t seed = given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : own;
        std::printf("seed %u\n", seed);
        return seed;
    }

    // Random cuts of a text at places its layout in one chunk, on the pair's window, suggests.
    std::vector<std::int32_t> cutsOf(std::mt19937& random, Pair& p, const Styled& s)
    {
        p.one = styledOnWindow(p.oneWindow, s);
        allMarks(p.one);
        std::vector<std::int32_t> cuts = randomCuts(random, s, lineStarts(p.one));
        dispose(p.one);
        return cuts;
    }

    // One edit made on both documents as the writer makes it, drawn in place; answers the undo
    // step it recorded, or null. Kinds: typing, Backspaces, Deletes, a selection deleted.
    static TeMemHandle edit(TeDocument* d, int kind, std::int32_t at, std::int32_t extent, const std::string& typed)
    {
        const std::int32_t length = d->textLength;
        TeMemHandle step = kTeNullHandle;
        switch (kind) {
        case 0:
            te_set_selection(d->self, at, at, 0, 1);
            for (const char c : typed) {
                step = te_prepare_undo(d->self, kTeUndoTyping, static_cast<std::intptr_t>(step));
                type(d, std::string(1, c), 0, 1);
            }
            break;
        case 1:
        case 2:
            te_set_selection(d->self, at, at, 0, 1);
            for (std::int32_t i = 0; i < extent; ++i) {
                // Nothing left to erase records nothing: the step so far stays.
                const TeMemHandle more =
                    te_prepare_undo(d->self, kind == 1 ? kTeUndoBackspace : kTeUndoDelete, static_cast<std::intptr_t>(step));
                step = more ? more : step;
                type(d, std::string(1, static_cast<char>(kind == 1 ? d->globals->codes.backspace : d->globals->codes.del)), 0, 1);
            }
            break;
        default: {
            // A selection at the text's end reaches back: an empty one is no selection to delete.
            const TeRange r{at < length ? at : std::max(length - extent, 0), std::min(length, at + extent)};
            te_set_selection(d->self, r.start, r.end, 0, 1);
            step = te_prepare_undo(d->self, kTeUndoClear, reinterpret_cast<std::intptr_t>(&r));
            type(d, std::string(1, static_cast<char>(d->globals->codes.backspace)), 0, 1);
            break;
        }
        }
        return step;
    }

    // A drag of the mouse from one point of the document to another, as the writer makes it.
    static void drag(TeDocument* d, TePoint from, TePoint to)
    {
        te_set_selection(d->self, 0, 0, 0, 0);
        const TePoint a = te_document_to_window(d, from);
        const TePoint b = te_document_to_window(d, to);
        te_track_mouse(d->self, &a, kTeTrackPress, 0, 0, false);
        te_track_mouse(d->self, &b, kTeTrackDrag, 0, 0, false);
        te_track_mouse(d->self, &b, kTeTrackRelease, 0, 0, false);
    }

    // Points left of, on, right of and past every display line, and above and below the text.
    static std::vector<TePoint> pointsAround(TeDocument* d)
    {
        TeRect page{};
        te_rect_set_bounds(d->pageArea, &page);
        std::vector<TePoint> points{{-6, 5}, {d->bounds.bottom + 30, 5}};
        for (const TeDisplayLine& line : lines(d)) {
            const TeRect& r = line.band;
            for (std::int32_t h : {page.left - 20, r.left + 1, (r.left + r.right) / 2, r.right - 1, r.right + 2,
                                   page.right - 2, page.right + 20}) {
                points.push_back(TePoint{(r.top + r.bottom) / 2, h});
            }
        }
        return points;
    }

    // The same drag on both documents: the same range selected, hilited alike, and a caret drawn
    // alike.
    std::string compareDrag(Pair& p, TePoint from, TePoint to)
    {
        drag(p.chunked, from, to);
        drag(p.one, from, to);
        const TeRange x = selection(p.chunked);
        const TeRange y = selection(p.one);
        const std::string what = "a drag from (" + std::to_string(from.v) + ", " + std::to_string(from.h) + ") to (" +
                                 std::to_string(to.v) + ", " + std::to_string(to.h) + ")";
        if (x.start != y.start || x.end != y.end) {
            return what + " selects " + std::to_string(x.start) + "-" + std::to_string(x.end) + ", in one chunk " +
                   std::to_string(y.start) + "-" + std::to_string(y.end);
        }
        if (x.start == x.end) {
            TeRect a{};
            TeRect b{};
            te_caret_rect(p.chunked->self, -1, &a);
            te_caret_rect(p.one->self, -1, &b);
            if (!same(a, b) ||
                te_caret_ends_previous_line(p.chunked->self) != te_caret_ends_previous_line(p.one->self)) {
                return what + " puts the caret at " + rectText(a) + ", in one chunk " + rectText(b);
            }
            return "";
        }
        const std::vector<TeRect> hx = currentHilite(p.chunked);
        const std::vector<TeRect> hy = currentHilite(p.one);
        bool alike = hx.size() == hy.size();
        for (std::size_t i = 0; alike && i < hx.size(); ++i) {
            alike = same(hx[i], hy[i]);
        }
        return alike ? "" : what + " hilites " + describe(hx) + ", in one chunk " + describe(hy);
    }

    // After an edit: the two documents alike, each window as a fresh drawing, and now and then each
    // document as a fresh layout.
    void expectAlike(Pair& p, const std::string& where, bool keys, bool relayout)
    {
        EXPECT_EQ(freshDrawing(p.chunked, p.chunkedWindow), "") << where << ", chunked";
        EXPECT_EQ(freshDrawing(p.one, p.oneWindow), "") << where << ", in one chunk";
        EXPECT_EQ(compare(p.chunked, p.one, keys), "") << where;
        if (relayout) {
            EXPECT_EQ(freshLayout(p.chunked), "") << where << ", chunked";
            EXPECT_EQ(freshLayout(p.one), "") << where << ", in one chunk";
        }
    }
};

// The cases a review found, each with the one edit or look-up that showed it.
TEST_F(TeChunkBoundariesTest, ReportedCasesActAsInOneChunk)
{
    struct Row {
        const char* name;
        std::string text;
        std::int16_t alignment;
        std::int32_t width;
        std::vector<std::int32_t> cuts;
        std::function<void(TeDocument*)> change;  // on both documents
        std::vector<TeRange> hidden{};            // runs of hidden text
        std::vector<std::int16_t> later{};        // the alignments of the paragraphs after the first
        std::vector<CharRun> runs{};              // runs in other fonts and sizes
    };
    const auto typeAt = [](std::int32_t at, std::string typed) {
        return [at, typed](TeDocument* d) {
            te_set_selection(d->self, at, at, 0, 1);
            type(d, typed, 0, 1);
        };
    };
    const auto nothing = [](TeDocument*) {};
    // Pastes a copy of the text in 24-point type at the offset, drawn in place.
    const auto pasteLarge = [this](std::int32_t at, std::string pasted) {
        return [this, at, pasted](TeDocument* d) {
            TeDocument* source = editable(pasted);
            const TeRange all{0, source->textLength};
            setSize(source, all, 24);
            const TeMemHandle scrap = te_copy_selection(source->self, &all);
            te_paste_document(d->self, scrap, at, false, 1);
            te_dispose_document(scrap);
            dispose(source);
        };
    };
    const Row rows[] = {
        {"a click beside a line or Down lands on the line of a neighbouring chunk",
         "The harbour wakes before the town does, and nobody notices the boats.\rThe end", 1, 200, {70}, nothing},
        {"a click left of a right-aligned title lands on the paragraph after it",
         "Title\rThe harbour wakes before the town does.", 2, 200, {6}, nothing},
        {"an edit in a later chunk of a line that starts a chunk leaves the line before as it was",
         "The harbour wakesbeforethetown", 0, 140, {12, 14}, typeAt(17, " ")},
        {"the same, centred", "The harbour wakesbeforethetown", 1, 140, {12, 14}, typeAt(17, " ")},
        {"the same, right-aligned", "The harbour wakesbeforethetown", 2, 140, {12, 14}, typeAt(17, " ")},
        {"the same, justified", "The harbour wakesbeforethetown", 3, 140, {12, 14}, typeAt(17, " ")},
        {"typing redraws too few lines when the re-wrap runs through two more chunks",
         "the harbour before does; The town harbour well-known The wakes x town harbour T", 0, 250, {3, 47, 53},
         typeAt(0, "h")},
        {"a click past a line whose hanging blank begins the next chunk puts the caret before the blank",
         "The harbour wakes before the town", 1, 100, {11},
         [](TeDocument* d) {
             const TeRect first = caretRect(d, 0);
             const TePoint p{first.top + 2, 98};
             te_track_mouse(d->self, &p, kTeTrackPress, 0, 0, false);
             te_track_mouse(d->self, &p, kTeTrackRelease, 0, 0, false);
             type(d, "X", 0, 1);
         }},
        {"emptying the last chunk leaves it shown as an extra line", "The harbour wakes\rbefore the town", 1, 190, {25},
         typeAt(33, "\b\b\b\b\b\b\b\b")},
        {"a justified line whose hanging blanks a boundary splits spreads their share over the blanks inside it",
         "The harbour wakes before   the town does", 3, 120, {18, 26}, nothing},
        {"joining two paragraphs in a chunk that the line before runs into leaves that line's first part in place",
         "town The \rx na\xefve extra long words here", 1, 219, {8, 9},
         [](TeDocument* d) {
             te_set_selection(d->self, 9, 9, 0, 1);
             type(d, std::string(1, static_cast<char>(d->globals->codes.del)), 0, 1);
         },
         {}, {0}},
        {"a centred line that ends at a tab after a blank keeps the blank's room before the tab",
         "The harbour town \textraordinarilylong words", 1, 100, {17}, nothing},
        {"pasted text in another size is laid out in its own widths",
         "The harbour wakes before the town does", 0, 140, {12}, pasteLarge(4, "large ")},
        {"a chunk of hidden text that begins a line shows as an empty line of its own",
         "The harbour wakes before the town", 0, 100, {12, 18}, nothing, {{12, 18}}},
        {"a caret in hidden text that begins a chunk is drawn on the next line", "The harbour\rsecret", 0, 200, {12},
         nothing, {{12, 18}}},
        {"the same, a line of shown text after the hidden text", "The harbour\rsecret\rwakes", 0, 200, {12, 19}, nothing,
         {{12, 19}}},
        {"a hilite from shown text into hidden text that a chunk boundary splits", "The harbour wakes before the town", 0,
         300, {15}, nothing, {{12, 18}}},
        // A descender of 24-point bold Times reaches a pixel past its line's band.
        {"typing on a line drawn again over the ink that the line above reaches into it", "long\rx", 0, 200, {5},
         typeAt(6, "y"), {}, {}, {{{0, 5}, 1, 24, true, false}}},
        {"the ink past the last line, below the page area that follows the text", "long", 0, 200, {2}, nothing, {}, {},
         {{{0, 4}, 1, 24, true, false}}},
        {"joining a paragraph draws its lines in the chunks after the edited one with the alignment it keeps",
         "nobody \rextraordinarilylongwordwithoutanybreak", 1, 132, {15, 18, 21},
         typeAt(8, "\b"), {}, {2}},
        // The blanks take no room: the carets among them stand at the column's edge, and a click
        // right of the line lands after them, before the break.
        {"blanks before a line break that begins a chunk, right-aligned", "abc  \ndef", 2, 100, {5}, nothing},
        {"blanks before a line break with a chunk boundary between them", "abc  \ndef", 2, 100, {4}, nothing},
        {"blanks before a line break that begins a chunk, centred", "abc  \ndef", 1, 100, {5}, nothing},
        {"blanks before a paragraph end that begins a chunk", "abc  \rdef", 2, 100, {5}, nothing},
        {"blanks before a paragraph end with a chunk boundary between them", "abc  \rdef", 2, 100, {4}, nothing},
        {"typing over a selection across a chunk boundary takes the format of its first character",
         "The harbour wakes before the town", 0, 200, {10},
         [](TeDocument* d) {
             te_set_selection(d->self, 5, 15, 0, 1);
             type(d, "X", 0, 1);
         },
         {}, {}, {{{0, 10}, 1, 18, true, false}}},
        // One chunk holds the run as one piece, its characters laid out from left to right; split
        // by a chunk boundary, its pieces must not come in reverse order.
        {"a right-to-left run split by a chunk boundary", "abc defgh ijk", 0, 300, {7}, nothing, {}, {},
         {{{4, 10}, 0, 12, false, false, true}}},
        {"a right-to-left run split before the blanks that end a right-aligned line", "abc \xE0\xE1  \rdef ghi", 2,
         300, {6}, nothing, {}, {}, {{{4, 8}, 0, 12, false, false, true}}},
        // The empty last paragraph, left-aligned, goes with the cleared text: the Return after it
        // makes a paragraph of the right-aligned one's format.
        {"clearing to the text's end across a chunk boundary, then a Return", "abc\rdef\r", 2, 200, {6},
         [](TeDocument* d) {
             te_set_selection(d->self, 6, 8, 0, 1);
             type(d, std::string(1, static_cast<char>(d->globals->codes.backspace)), 0, 1);
             type(d, "\r", 0, 1);
         },
         {}, {2, 0}},
        {"small capitals in a justified line without blanks, split by a chunk boundary", "anwdz    Ov", 3, 86, {3},
         nothing, {}, {}, {{{0, 11}, 0, 12, false, false, false, true}}},
        // Found by the differential: each of the pieces one chunk holds whole is one piece to the
        // caret, the hilite and the click.
        {"a right-to-left run split by a chunk boundary near its end, hilited on into the text after it",
         "abc defgh ijk", 0, 300, {9}, nothing, {}, {}, {{{4, 10}, 0, 12, false, false, true}}},
        {"a click beside where the pieces of a right-to-left run meet, a tab ending the first", "ab cd\tef gh ijk", 0,
         300, {2}, nothing, {}, {}, {{{0, 9}, 0, 12, false, false, true}}},
        // A right-to-left piece of a left-aligned line leaves out the blanks a line break ends it
        // with: they take no room there either.
        {"blanks of right-to-left text before a line break that begins a chunk", "abc  \ndef", 0, 200, {5}, nothing, {}, {},
         {{{0, 6}, 0, 12, false, false, true}}},
        {"the same, the line break ending the text", "abc  \n", 0, 200, {5}, nothing, {}, {},
         {{{0, 6}, 0, 12, false, false, true}}},
        // All of the text hidden lays every chunk out as an empty line of its own; text shown again
        // lays them out as pieces of its lines.
        {"all of the text hidden in two chunks, then a paragraph end shown after it", "weX", 0, 200, {1},
         [](TeDocument* d) {
             te_set_selection(d->self, 3, 3, 0, 1);
             type(d, std::string(1, static_cast<char>(d->globals->codes.backspace)), 0, 1);
             allMarks(d);
             type(d, "\r", 0, 1);
         },
         {{0, 2}}},
        // The blanks before hidden text that ends a justified line hang, as the blanks at its end do.
        {"a justified line whose last blanks hidden text follows, a chunk boundary after its first word",
         "aaaa bbbb  HID  cccccccccc", 3, 100, {5}, nothing, {{11, 14}}},
        // A right tab is measured with the text after it up to the next tab or line end, whatever
        // chunks hold that text: with a stop past the line's end, the text read only as far as the
        // line holds it moved the tab.
        {"a right stop past the line's end, the text after the tab wider than the line and cut by a boundary",
         "ab\tcccc dddd eeee ffff gggg hhhh", 0, 100, {6, 9, 12, 15, 18, 21},
         [](TeDocument* d) {
             const TeRange all{0, d->textLength};
             const TeTab right{3, 0, 180, 0};
             te_set_tabs(d, &all, &right, 1);
         }},
        // The tab's place depends on the text after it, on the lines after its own: an edit three
        // lines below lays the tab's line out again.
        {"an edit in the text after a right tab, lines below the tab's", "ab\tcc dd ee ff gg hh ii", 0, 40, {9},
         [](TeDocument* d) {
             const TeRange all{0, d->textLength};
             const TeTab right{3, 0, 180, 0};
             te_set_tabs(d, &all, &right, 1);
             allMarks(d);
             const TeRange word{15, 18};
             te_delete_text(d->self, &word, 1, 1);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Styled s{r.text, {{{0, static_cast<std::int32_t>(r.text.size())}, 0, 12, false, false}}, {r.alignment}, r.width};
        for (const TeRange& h : r.hidden) {
            s.runs.push_back(CharRun{h, 0, 12, false, true});
        }
        s.runs.insert(s.runs.end(), r.runs.begin(), r.runs.end());
        s.alignments.insert(s.alignments.end(), r.later.begin(), r.later.end());
        Pair p(r.width);
        open(p, s, r.cuts);
        ASSERT_EQ(boundaries(p.chunked), r.cuts);
        r.change(p.chunked);
        r.change(p.one);
        expectAlike(p, "after the change", true, true);
        close(p);
    }
}

// Text in two columns side by side, in one chunk and in three or more: a click in a column lands on
// a line of that column, a click in the gap between them on the line level with it, a click beside
// neither on the nearest line however far the text goes on, and Up and Down go from one column's
// last line to the next one's first and back.
TEST_F(TeChunkBoundariesTest, ColumnsSideBySideAreClickedAndWalkedAsLaidOut)
{
    struct Columns {
        std::vector<TeRect> rects;
        std::uint32_t layout;
    };
    // "a" to "e" down the first column, "f" at the top of the second, in a chunk of its own.
    const std::string six = "a\rb\rc\rd\re\rf";
    const std::vector<std::int32_t> sixCuts{2, 4, 10};
    const Columns touching{{{0, 0, 100, 24}, {0, 24, 100, 48}}, kTeLayoutStretchLast};
    const Columns apart{{{0, 0, 100, 24}, {0, 34, 100, 58}}, kTeLayoutStretchLast};
    // Pages of a short column of two lines and a tall one of ten far beside it: "a" and "b", "c" to
    // "l", then "m" at the top of the second page, a chunk beginning at "k" and one at "m".
    const std::string thirteen = "a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl\rm";
    const std::vector<std::int32_t> thirteenCuts{20, 24};
    const Columns pages{{{0, 0, 40, 24}, {0, 80, 200, 104}}, kTeLayoutRepeatDown | kTeLayoutStretchLast};
    // A tall first column and an empty one beside it: "a", then "bb cc" with blanks hanging far
    // past the first column, a chunk beginning inside it and one among the blanks, then "dd".
    const std::string hanging = "a\rbb cc          dd";
    const std::vector<std::int32_t> hangingCuts{4, 10};
    const Columns wide{{{0, 0, 200, 50}, {0, 50, 200, 100}}, kTeLayoutStretchLast};
    struct Row {
        const char* name;
        const std::string& text;
        const std::vector<std::int32_t>& cuts;
        const Columns& columns;
        std::function<std::int32_t(TeDocument*)> act;
        std::int32_t want;
    };
    const auto click = [](std::int32_t v, std::int32_t h) {
        return [v, h](TeDocument* d) { return hit(d, TePoint{v, h}); };
    };
    const auto key = [this](std::int32_t at, std::uint16_t TeCharCodes::*code) {
        return [this, at, code](TeDocument* d) { return caretAfterKey(d, at, code); };
    };
    const Row rows[] = {
        {"a click in the second column level with the first column's first line", six, sixCuts, touching, click(10, 40), 11},
        {"a click in the second column below its text", six, sixCuts, touching, click(50, 30), 11},
        {"a click just inside the second column, left of its line's end", six, sixCuts, touching, click(10, 25), 10},
        {"a click in the first column below the second column's text", six, sixCuts, touching, click(50, 20), 5},
        {"Down from the first column's last line", six, sixCuts, touching, key(8, &TeCharCodes::down), 10},
        {"Down from the end of the first column's last line", six, sixCuts, touching, key(9, &TeCharCodes::down), 11},
        {"Up from the second column's first line", six, sixCuts, touching, key(10, &TeCharCodes::up), 8},
        {"a click in the gap right of a line of the first column", six, sixCuts, apart, click(25, 26), 3},
        {"a click in the gap nearer the second column, level with a line of the first", six, sixCuts, apart,
         click(45, 31), 5},
        {"Down from the first column's last line across the gap", six, sixCuts, apart, key(8, &TeCharCodes::down), 10},
        {"a click below the short column, nearer the next page's first line than the tall column's lines", thirteen,
         thirteenCuts, pages, click(150, 0), 24},
        {"a click in the empty column, nearer a line whose blanks hang towards it than the line level with it",
         hanging, hangingCuts, wide, click(1, 98), 17},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Pair p(200);
        open(p, Styled{r.text, {}, {0}, 200}, r.cuts);
        layOver(p, r.columns.rects, r.columns.layout);
        EXPECT_EQ(r.act(p.chunked), r.want) << "in chunks";
        EXPECT_EQ(r.act(p.one), r.want) << "in one chunk";
        close(p);
    }
}

// An edit in the first of two columns side by side moves text into the second, higher up: the
// window shows what a drawing of the whole text shows, in one chunk and in three.
TEST_F(TeChunkBoundariesTest, AnEditInOneColumnDrawsTheColumnBesideIt)
{
    Pair p(100);
    open(p, Styled{"a\rb\rc\rd\re\rf", {}, {0}, 100}, {2, 4, 10});
    // The containers cover the window, so that what is drawn is all erased again.
    layOver(p, {{0, 0, 60, 50}, {0, 50, kHeight, 100}, {60, 0, kHeight, 50}}, kTeLayoutStretchLast);
    for (TeDocument* d : {p.chunked, p.one}) {
        te_set_selection(d->self, 0, 0, 0, 1);
        type(d, "\r", 0, 1);
    }
    expectAlike(p, "after a paragraph end typed at the text's start", true, true);
    close(p);
}

// A deletion that reaches a chunk's end merges what is left of it into the next chunk: the next
// chunk's measured positions go with its old beginning. Kept, the edits after them moved them on
// until a chunk began and ended where they said, and its line was laid out in another text's
// widths (found by the chunk differential, edits laid out together on pages of columns).
TEST_F(TeChunkBoundariesTest, AChunkMergedIntoTheOneBeforeLeavesNoPositionsOfItsOwn)
{
    TeTestWindow window(300, kHeight);
    TeDocument* d = styledOnWindow(window, Styled{"abc WWW iii", {}, {0}, 300});
    cutIntoChunks(d, {3, 7});
    allMarks(d);
    const TeRange end{2, 3};
    te_delete_text(d->self, &end, 1, 0);
    // Every measurement the cache holds for the document is of a chunk as it stands.
    for (const TeCharPosSlot& slot : globals.charPosCache) {
        if (slot.documentId != static_cast<std::int32_t>(d->memoryId)) {
            continue;
        }
        bool chunk = false;
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            chunk = chunk || (chunkAt(d, i)->begin == slot.key && chunkAt(d, i)->end == slot.end);
        }
        EXPECT_TRUE(chunk) << "the positions measured for " << slot.key << "-" << slot.end;
    }
    dispose(d);
}

// Joining a centred and a right-aligned paragraph by deleting a selection makes one centred
// paragraph: every line of it is laid out centred, as a fresh layout lays it out.
TEST_F(TeChunkBoundariesTest, AJoinedParagraphTakesTheKeptFormatForAllItsLines)
{
    const std::string t = "Centred words of the first paragraph.\rThe right-aligned paragraph that wraps over three "
                          "lines of the window, and more.";
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "in chunks" : "in one chunk");
        Pair p(180);
        open(p, Styled{t, {}, {1, 2}, 180}, chunked ? std::vector<std::int32_t>{40, 90} : std::vector<std::int32_t>{});
        for (TeDocument* d : {p.chunked, p.one}) {
            te_set_selection(d->self, 30, 45, 0, 1);
            type(d, key(&TeCharCodes::backspace), 0, 1);
            EXPECT_EQ(alignments(d), (std::vector<std::int16_t>{1}));
        }
        expectAlike(p, "after the join", false, true);
        close(p);
    }
}

// Random texts in one chunk and in chunks, compared as laid out and through random edits (among
// them Backspaces and Deletes grouped in one step through runs of empty paragraphs) and undos,
// each undo giving every paragraph its alignment back. The seed is printed; TAVRIN_TEST_SEED runs
// another.
TEST_F(TeChunkBoundariesTest, RandomTextsActAlikeInOneChunkAndInChunks)
{
    const Mix mix{true, true, true};
    const std::uint32_t seed = testSeed(1238031283u);
    std::mt19937 random(seed);
    for (int round = 0; round < 2 && !HasFailure(); ++round) {
        const Styled s = randomText(random, mix);
        Pair p(s.width);
        const std::vector<std::int32_t> cuts = cutsOf(random, p, s);
        open(p, s, cuts);
        // Every other text goes into two columns, the first of them short, as a two-column page has them.
        const auto columnHeight = static_cast<std::int32_t>(60 + random() % 120);
        if (round % 2 == 1) {
            layOver(p, sideBySide(s.width, columnHeight), kTeLayoutStretchLast);
        }
        const std::string where = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
        expectAlike(p, where + ", laid out", true, false);
        std::vector<std::pair<TeMemHandle, TeMemHandle>> steps;  // chunked, one chunk
        std::vector<std::pair<std::string, std::vector<std::int16_t>>> before;
        for (int n = 0; n < 8 && !HasFailure(); ++n) {
            const std::string now = text(p.one);
            const auto length = static_cast<std::uint32_t>(now.size());
            const int kind = static_cast<int>(random() % (mix.selections ? 8 : 4));
            const std::string edited = where + ", edit " + std::to_string(n);
            const bool keys = n % 4 == 0;
            const bool relayout = n % 3 == 2;
            const auto undoLast = [&] {
                te_dispose_undo(te_perform_undo(p.chunked->self, steps.back().first, false, 1));
                te_dispose_undo(te_perform_undo(p.one->self, steps.back().second, false, 1));
                te_dispose_undo(steps.back().first);
                te_dispose_undo(steps.back().second);
                steps.pop_back();
                EXPECT_EQ(text(p.one), before.back().first) << edited << ", undone";
                EXPECT_EQ(alignments(p.one), before.back().second) << edited << ", undone";
                before.pop_back();
                expectAlike(p, edited + ", an undo", keys, relayout);
            };
            // The last step undone and redone: the text and every paragraph's format are those the
            // step left, and the step that undoes the redo takes its place.
            const auto undoAndRedo = [&] {
                const std::vector<std::int16_t> made = alignments(p.one);
                TeMemHandle again[2] = {};
                TeDocument* documents[2] = {p.chunked, p.one};
                TeMemHandle* step[2] = {&steps.back().first, &steps.back().second};
                for (int i = 0; i < 2; ++i) {
                    const TeMemHandle redo = te_perform_undo(documents[i]->self, *step[i], true, 1);
                    again[i] = te_perform_undo(documents[i]->self, redo, true, 1);
                    te_dispose_undo(redo);
                    te_dispose_undo(*step[i]);
                    *step[i] = again[i];
                    EXPECT_EQ(text(documents[i]), now) << edited << ", redone";
                    EXPECT_EQ(alignments(documents[i]), made) << edited << ", redone";
                }
                expectAlike(p, edited + ", an undo and a redo", keys, relayout);
            };
            if (kind == 3 || kind == 7) {
                if (!steps.empty()) {
                    kind == 3 ? undoLast() : undoAndRedo();
                }
                continue;
            }
            const auto both = [&](int change, std::int32_t at, std::int32_t extent, const std::string& typed) {
                before.emplace_back(text(p.one), alignments(p.one));
                const TeMemHandle a = edit(p.chunked, change, at, extent, typed);
                const TeMemHandle b = edit(p.one, change, at, extent, typed);
                EXPECT_EQ(a == kTeNullHandle, b == kTeNullHandle) << edited;
                if (a != kTeNullHandle && b != kTeNullHandle) {
                    steps.emplace_back(a, b);
                    return true;
                }
                te_dispose_undo(a);
                te_dispose_undo(b);
                before.pop_back();
                return false;
            };
            if (kind == 6) {
                // A selection from just before a chunk boundary, across it, on to the text's end or
                // a little further, cleared; then a Return where it stood.
                const std::vector<std::int32_t> at = boundaries(p.chunked);
                if (at.empty()) {
                    continue;
                }
                const std::int32_t boundary = at[random() % at.size()];
                const std::int32_t from = std::max(boundary - static_cast<std::int32_t>(random() % 4), 0);
                const std::int32_t to = random() % 2 ? static_cast<std::int32_t>(length)
                                                     : boundary + 1 + static_cast<std::int32_t>(random() % 3);
                const std::string what = edited + ", a clear of " + std::to_string(from) + "-" + std::to_string(to);
                if (both(3, from, std::max(to - from, 1), "")) {
                    expectAlike(p, what, keys, relayout);
                    both(0, std::min(from, p.one->textLength), 1, "\r");
                    expectAlike(p, what + " and a Return", keys, relayout);
                }
                continue;
            }
            int change = kind == 4 ? 3 : kind;  // typing, Backspaces, Deletes, a selection
            auto at = static_cast<std::int32_t>(random() % (length + 1));
            auto extent = static_cast<std::int32_t>(1 + random() % (change == 3 ? 30 : 3));
            if (kind == 5) {
                // Backspaces from after a run of empty paragraphs, or Deletes from before it, through it.
                const std::vector<std::int32_t> runs = emptyParagraphRuns(now);
                change = 1 + static_cast<int>(random() % 2);
                if (!runs.empty()) {
                    const std::int32_t run = runs[random() % runs.size()];
                    at = change == 1 ? run + 2 : run;
                }
                extent = static_cast<std::int32_t>(2 + random() % 3);
            }
            const std::string typed = kWords[random() % std::size(kWords)];
            if (typed == "\t" && !mix.tabs) {
                continue;
            }
            const bool made = both(change, at, extent, typed);
            expectAlike(p, edited + ", change " + std::to_string(change) + " at " + std::to_string(at), keys, relayout);
            if (kind == 5 && made) {
                undoLast();  // at once: the paragraphs joined on the way each take their format back
            }
        }
        for (const auto& [a, b] : steps) {
            te_dispose_undo(a);
            te_dispose_undo(b);
        }
        close(p);
    }
}

// Edits made one after another with draw mode 0 and laid out together (as a replace, a paste or a
// reformat makes them before one redraw), on random texts laid over several containers: in chunks
// the lines, carets, clicks and keys are those of one chunk, and each document's lines are those of
// a fresh layout. The reported case first. The seed is printed; TAVRIN_TEST_SEED runs another.
TEST_F(TeChunkBoundariesTest, EditsLaidOutTogetherOnSeveralContainersActAlike)
{
    struct Row {
        const char* name;
        std::function<std::vector<TeRect>(std::int32_t width)> containers;
        std::uint32_t layout;
    };
    const Row rows[] = {
        {"three containers down the window",
         [](std::int32_t w) {
             return std::vector<TeRect>{{0, 0, 90, w}, {100, 0, 190, w}, {200, 0, kHeight, w}};
         },
         kTeLayoutStretchLast},
        {"pages of one container", [](std::int32_t w) { return std::vector<TeRect>{{0, 0, 90, w}}; },
         kTeLayoutRepeatDown | kTeLayoutStretchLast},
        {"two columns side by side", [](std::int32_t w) { return sideBySide(w, 120); }, kTeLayoutStretchLast},
        {"pages of two columns side by side", [](std::int32_t w) { return sideBySide(w, 90); },
         kTeLayoutRepeatDown | kTeLayoutStretchLast},
    };
    const auto lay = [this](Pair& p, const Row& r, std::int32_t width) { layOver(p, r.containers(width), r.layout); };
    const auto alike = [this](Pair& p, const std::string& where, bool keys) {
        EXPECT_EQ(compare(p.chunked, p.one, keys), "") << where;
        EXPECT_EQ(freshLayout(p.chunked), "") << where << ", chunked";
        EXPECT_EQ(freshLayout(p.one), "") << where << ", in one chunk";
    };
    {
        SCOPED_TRACE("two deletions, \"one\\rtwo\\rthree\\rfour\" on two containers 50 high");
        Pair p(200);
        open(p, Styled{"one\rtwo\rthree\rfour", {}, {0}, 200}, {9});
        const Row two{"", [](std::int32_t w) { return std::vector<TeRect>{{0, 0, 50, w}, {60, 0, 110, w}}; },
                      kTeLayoutStretchLast};
        lay(p, two, 200);
        for (TeDocument* d : {p.chunked, p.one}) {
            for (const TeRange r : {TeRange{0, 1}, TeRange{15, 16}}) {
                te_delete_text(d->self, &r, 1, 0);
            }
        }
        alike(p, "after the deletions", true);
        close(p);
    }
    const Mix mix{true, true, false};
    const std::uint32_t seed = testSeed(2718281828u);
    std::mt19937 random(seed);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int round = 0; round < 3 && !HasFailure(); ++round) {
            const Styled s = randomText(random, mix);
            Pair p(s.width);
            open(p, s, cutsOf(random, p, s));
            lay(p, r, s.width);
            const std::string where = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
            alike(p, where + ", laid out", false);
            for (int n = 0; n < 6 && !HasFailure(); ++n) {
                std::string made;
                for (int e = static_cast<int>(2 + random() % 4); e > 0; --e) {
                    const auto length = static_cast<std::uint32_t>(p.one->textLength);
                    const auto at = static_cast<std::int32_t>(random() % (length + 1));
                    const TeRange range{at,
                                        std::min(at + static_cast<std::int32_t>(1 + random() % 12), p.one->textLength)};
                    const std::string& word = kWords[random() % std::size(kWords)];
                    const auto bytes = static_cast<std::int32_t>(word.size());
                    const int kind = static_cast<int>(random() % 3);
                    made += " " + std::string(kind == 0 ? "insert at " : kind == 1 ? "delete " : "replace ") +
                            std::to_string(range.start) + (kind == 0 ? "" : "-" + std::to_string(range.end));
                    for (TeDocument* d : {p.chunked, p.one}) {
                        if (kind == 0) {
                            te_insert_text(d->self, word.data(), bytes, at, kTeInsertPlain, 0, 0);
                        } else if (kind == 1) {
                            te_delete_text(d->self, &range, 1, 0);
                        } else {
                            te_set_selection(d->self, range.start, range.end, 0, 0);
                            te_insert_text(d->self, word.data(), bytes, -1, kTeInsertPlain, 0, 0);
                        }
                    }
                }
                alike(p, where + ", edits" + made, n % 3 == 0);
            }
            close(p);
        }
    }
}

// Selections made with the mouse select and hilite as in one chunk: the reported drags, each named,
// then drags between random points of random texts. The seed is printed; TAVRIN_TEST_SEED runs another.
TEST_F(TeChunkBoundariesTest, MouseMadeSelectionsHiliteAsInOneChunk)
{
    // A drag from the middle of one display line to right of another (a click when they are one line).
    struct Row {
        const char* name;
        std::string text;
        std::int32_t width;
        std::vector<std::int32_t> cuts;
        std::int32_t fromLine;
        std::int32_t toLine;
        std::int16_t alignment = 0;
        TeRange hidden{0, 0};
    };
    const std::string paragraphs = "Some words\rThe harbour wakes\rbefore the town\rend";
    const std::string secret = "The harbour wakes SECRET before the town does";
    const Row rows[] = {
        {"down to right of a line whose paragraph end begins the next chunk", paragraphs, 300, {28}, 0, 1},
        {"up to right of a line whose paragraph end begins the next chunk", paragraphs, 300, {28}, 2, 1},
        {"onto an empty line whose break begins a chunk", "The harbour wakes\r\rbefore the town", 300, {18}, 0, 1},
        {"up from an empty line to right of a wrapped line", "The harbour wakes before the town\r\rend", 120, {18, 34},
         2, 0},
        // The click lands in the hidden text and is moved out of it, to the next line's start.
        {"a click past a line that hidden text ending at a chunk boundary follows", secret, 137, {24}, 0, 0, 1, {18, 24}},
        {"the same, right-aligned", secret, 140, {24}, 0, 0, 2, {18, 24}},
        {"the same, justified", secret, 137, {24}, 0, 0, 3, {18, 24}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Pair p(r.width);
        Styled s{r.text, {}, {r.alignment}, r.width};
        if (r.hidden.end > r.hidden.start) {
            s.runs.push_back(CharRun{r.hidden, 0, 12, false, true});
        }
        open(p, s, r.cuts);
        const std::vector<TeDisplayLine> shown = lines(p.one);
        const TeRect a = shown[static_cast<std::size_t>(r.fromLine)].band;
        const TeRect b = shown[static_cast<std::size_t>(r.toLine)].band;
        const TePoint from{(a.top + a.bottom) / 2, r.fromLine == r.toLine ? r.width - 2 : (a.left + a.right) / 2};
        const TePoint to{(b.top + b.bottom) / 2, r.width - 2};
        EXPECT_EQ(compareDrag(p, from, to), "");
        EXPECT_EQ(compareDrag(p, to, from), "");
        close(p);
    }
    const Mix mix{true, true, false};
    const std::uint32_t seed = testSeed(2024121701u);
    std::mt19937 random(seed);
    for (int round = 0; round < 30 && !HasFailure(); ++round) {
        const Styled s = randomText(random, mix);
        Pair p(s.width);
        std::vector<std::int32_t> cuts = cutsOf(random, p, s);
        // A chunk that begins at a paragraph end, where a line's end and a chunk's start meet.
        for (std::size_t at = s.text.find('\r'); at != std::string::npos; at = s.text.find('\r', at + 1)) {
            if (random() % 3 == 0) {
                cuts.push_back(static_cast<std::int32_t>(at));
            }
        }
        open(p, s, cuts);
        const std::vector<TePoint> points = pointsAround(p.one);
        Differences out;
        for (int n = 0; n < 40; ++n) {
            const TePoint from = points[random() % points.size()];
            const TePoint to = points[random() % points.size()];
            const std::string found = compareDrag(p, from, to);
            if (!found.empty()) {
                out.add(found);
            }
        }
        EXPECT_EQ(out.str(), "") << "seed " << seed << ", round " << round;
        close(p);
    }
}

// Lines laid out after the page area moved stand where a document made at the new place has
// them, through edits in any chunk: the reported case, then random texts and edits.
TEST_F(TeChunkBoundariesTest, EditsAfterThePageAreaMovedLayOutAsAtTheNewPlace)
{
    constexpr std::int32_t kDown = 80;
    // The pair's chunked document is laid out, then its page area moved; its other document is made
    // on a page area already there, in the same chunks.
    const auto make = [this](Pair& p, const Styled& s, const std::vector<std::int32_t>& cuts) {
        open(p, s, cuts);
        te_offset_areas(p.chunked->self, 0, kDown, true, false, false);
        TeRect page{};
        te_rect_set_bounds(p.one->pageArea, &page);
        te_shift_rect(&page, 0, kDown);
        const TeRectSet moved = te_new_rect_set(&pool, &page);
        te_set_areas(p.one->self, kTeNullHandle, moved, kTeNullHandle);
        te_dispose_rect_set(moved);
        cutIntoChunks(p.one, cuts);
        allMarks(p.one);
    };
    // The moved text against the one made there: lines, carets, and where the text ends.
    const auto alike = [this](Pair& p) {
        const std::string lineDifference = firstDifference(displayLines(p.chunked), displayLines(p.one));
        if (!lineDifference.empty()) {
            return "\n  display lines (moved | made there):" + lineDifference;
        }
        Differences out;
        for (std::int32_t at = 0; at <= p.one->textLength; ++at) {
            const TeRect x = caretRect(p.chunked, at);
            const TeRect y = caretRect(p.one, at);
            if (!same(x, y)) {
                out.add("caret of " + std::to_string(at) + ": " + rectText(x) + ", made there " + rectText(y));
            }
        }
        te_document_height(p.chunked->self, true);
        te_document_height(p.one->self, true);
        if (p.chunked->lastLineBottom != p.one->lastLineBottom || p.chunked->bounds.top != p.one->bounds.top ||
            p.chunked->bounds.bottom != p.one->bounds.bottom) {
            out.add("the text ends at " + std::to_string(p.chunked->lastLineBottom) + ", made there at " +
                    std::to_string(p.one->lastLineBottom));
        }
        return out.str();
    };
    {
        SCOPED_TRACE("typing in the second chunk");
        Pair p(300);
        make(p, Styled{"The harbour\rwakes before the town\rdoes", {}, {0}, 300}, {12});
        for (TeDocument* d : {p.chunked, p.one}) {
            te_set_selection(d->self, 14, 14, 0, 1);
            type(d, "X", 0, 1);
        }
        EXPECT_EQ(alike(p), "");
        close(p);
    }
    const Mix mix{true, true, true};
    const std::uint32_t seed = testSeed(3141592653u);
    std::mt19937 random(seed);
    for (int round = 0; round < 4 && !HasFailure(); ++round) {
        const Styled s = randomText(random, mix);
        Pair p(s.width);
        const std::vector<std::int32_t> cuts = cutsOf(random, p, s);
        make(p, s, cuts);
        const std::string where = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
        EXPECT_EQ(alike(p), "") << where << ", moved";
        for (int n = 0; n < 8 && !HasFailure(); ++n) {
            const auto length = static_cast<std::uint32_t>(p.one->textLength);
            const int change = static_cast<int>(random() % 4);
            const auto at = static_cast<std::int32_t>(random() % (length + 1));
            const auto extent = static_cast<std::int32_t>(1 + random() % (change == 3 ? 30 : 3));
            const std::string typed = kWords[random() % std::size(kWords)];
            const TeMemHandle a = edit(p.chunked, change, at, extent, typed);
            const TeMemHandle b = edit(p.one, change, at, extent, typed);
            te_dispose_undo(a);
            te_dispose_undo(b);
            EXPECT_EQ(alike(p), "") << where << ", edit " << n << ", change " << change << " at " << at;
        }
        close(p);
    }
}

} // namespace
