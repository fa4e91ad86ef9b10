// Tests that every part of the engine agrees on which text is hidden: hidden text is measured, laid
// out, drawn, hit-tested and hilited as if it were not there at all, and text that some part might
// take for hidden is shown by all of them alike.
#include "TeEditingFixture.h"

#include "GdiCanvas.h"
#include "TeDrawTarget.h"
#include "TeFormats.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;
// The run is much larger than the text around it, so a line that counted its height would be taller.
constexpr std::int32_t kRunPointSize = 30 << 16;

// One way of formatting a run, and whether the document then hides it.
struct Way {
    const char* name;
    bool hiddenStyle;
    std::uint32_t formatFlags;
    bool documentHidesHiddenText;
    bool hidden;
};

const Way kWays[] = {
    {"the hidden style, the document hiding hidden text", true, 0, true, true},
    {"the hidden format flag, the document hiding hidden text", false, kTeFormatHidden, true, true},
    {"the hidden style, the document showing hidden text", true, 0, false, false},
    {"the hidden format flag, the document showing hidden text", false, kTeFormatHidden, false, false},
    {"the units flag, the document hiding hidden text", false, kTeFormatUnits, true, false},
};

// A text with the run to hide in it, in a paragraph of the alignment.
struct Shape {
    const char* name;
    std::string before;
    std::string run;
    std::string after;
    std::int16_t alignment = 0;
};

const Shape kShapes[] = {
    {"a run inside a line", "Fade in. ", "QUIET ", "The room."},
    {"a whole paragraph between two others", "Fade in.\r", "QUIET ROOM\r", "The hero sits."},
    // The blank before the run ends the line's text as it ends the twin's: it does not count for alignment.
    {"a run at the end of a centred line", "Fade in. ", "QUIET", "\rThe room.", 1},
    {"a run at the end of a right-aligned line", "Fade in. ", "QUIET", "\rThe room.", 2},
    {"a run at the end of a right-aligned text", "Fade in. ", "QUIET", "", 2},
};

class TeHiddenTextTest : public TeEditingTest {
protected:
    // The shape's text with the run formatted the given way (hiding bits and a large size), or,
    // as the twin that shows what the text must look like, only with the large size.
    TeDocument* document(const Shape& s, const Way& w, bool twin)
    {
        const bool runLeftOut = twin && w.hidden;
        const std::string text = s.before + (runLeftOut ? "" : s.run) + s.after;
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, kHeight, kWidth}}, kTeLayoutStretchLast,
                                        w.documentHidesHiddenText ? kTeAttrHideHidden : 0);
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        setAlignment(d, all, s.alignment);
        if (!runLeftOut) {
            TeCharFormat values{};
            TeCharFormat mask{};
            values.metrics[kTeMetricPointSize] = kRunPointSize;
            mask.metrics[kTeMetricPointSize] = -1;
            if (!twin) {
                values.styles[kTeStyleHidden] = w.hiddenStyle ? 1 : 0;
                mask.styles[kTeStyleHidden] = -1;
                values.flags = w.formatFlags;
                mask.flags = 0xFFFFFFFF;
            }
            const TeRange run{runStart(s), runEnd(s)};
            te_set_char_format(d, &run, &values, &mask, 0);
        }
        allMarks(d);
        return d;
    }

    static std::int32_t runStart(const Shape& s) { return static_cast<std::int32_t>(s.before.size()); }
    static std::int32_t runEnd(const Shape& s) { return static_cast<std::int32_t>(s.before.size() + s.run.size()); }

    // The twin's offset for an offset of the document: the hidden run collapses to where it starts.
    static std::int32_t twinOffset(const Shape& s, const Way& w, std::int32_t offset)
    {
        if (!w.hidden || offset <= runStart(s)) {
            return offset;
        }
        return offset >= runEnd(s) ? offset - static_cast<std::int32_t>(s.run.size()) : runStart(s);
    }

    // The carets that stand elsewhere than the twin's, hidden offsets left out.
    static std::string caretsApart(TeDocument* d, TeDocument* twin, const Shape& s, const Way& w)
    {
        std::string wrong;
        for (std::int32_t at = 0; at <= d->textLength; ++at) {
            if (at > runStart(s) && at < runEnd(s)) {
                continue;
            }
            const TeRect got = caretRect(d, at);
            const TeRect want = caretRect(twin, twinOffset(s, w, at));
            if (got.left != want.left || got.top != want.top) {
                wrong += "\n  offset " + std::to_string(at) + ": " + describe({got}) + "wanted " + describe({want});
            }
        }
        return wrong;
    }

    void draw(TeDocument* d, testsupport::GdiCanvas& canvas)
    {
        TeDrawTarget target{};
        te_init_draw_target(&globals, nullptr, canvas.dc.get(), &target);
        te_set_draw_target(d->self, &target);
        te_draw_text_range(d, 0, -1, 1);
    }

    // Every shape with every way, each document beside its twin: the text without the run when the
    // run is hidden, or with the run in the same size but no hiding bits when it is shown.
    template <typename Check>
    void forEachCase(Check check)
    {
        for (const Shape& s : kShapes) {
            for (const Way& w : kWays) {
                SCOPED_TRACE(std::string(s.name) + ", " + w.name);
                TeDocument* d = document(s, w, false);
                TeDocument* twin = document(s, w, true);
                check(s, w, d, twin);
                dispose(d);
                dispose(twin);
            }
        }
    }
};

TEST_F(TeHiddenTextTest, HiddenTextIsDrawnAsIfItWereNotThere)
{
    forEachCase([&](const Shape&, const Way& w, TeDocument* d, TeDocument* twin) {
        testsupport::GdiCanvas drawn(kWidth, kHeight);
        draw(d, drawn);
        testsupport::GdiCanvas wanted(kWidth, kHeight);
        draw(twin, wanted);
        ASSERT_GT(wanted.InkCount(), 100) << "the text was drawn";
        // The same pixels: the hidden run neither shows nor takes width or height. Shown text of
        // the hidden style differs only by the grey line drawn through it.
        const bool struck = w.hiddenStyle && !w.hidden;
        int differing = 0;
        int strikeRow = -1;
        int strikePixels = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (drawn.At(x, y) == wanted.At(x, y)) {
                    continue;
                }
                if (struck && drawn.At(x, y) == gdi::Rgb(128, 128, 128) && (strikeRow < 0 || strikeRow == y)) {
                    strikeRow = y;
                    ++strikePixels;
                } else {
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0) << drawn.Picture() << wanted.Picture();
        if (struck) {
            EXPECT_GT(strikePixels, 20) << "shown hidden text is struck through";
        }
    });
}

// Every caret stands where the twin's caret stands, so on the boundaries the drawing advanced to;
// no offset of hidden text is a caret position.
TEST_F(TeHiddenTextTest, HiddenTextIsMeasuredAsIfItWereNotThere)
{
    forEachCase([&](const Shape& s, const Way& w, TeDocument* d, TeDocument* twin) {
        std::string wrong;
        for (std::int32_t at = 0; at <= d->textLength; ++at) {
            if (w.hidden && at >= runStart(s) && at < runEnd(s)) {
                std::int32_t snapped = at;
                te_snap_offset(d, &snapped);
                EXPECT_EQ(snapped, runEnd(s)) << "a caret at " << at << " moves past the hidden text";
                continue;
            }
            const TeRect got = caretRect(d, at);
            const TeRect want = caretRect(twin, twinOffset(s, w, at));
            if (got.left != want.left || got.top != want.top || got.bottom != want.bottom) {
                wrong += "\n  offset " + std::to_string(at) + ": " + describe({got}) + "wanted " + describe({want});
            }
        }
        EXPECT_EQ(wrong, "");
    });
}

// A justified line gives its extra width to its blanks as if a hidden run were not there to split
// it into pieces: every caret stands where the twin's does.
TEST_F(TeHiddenTextTest, AHiddenRunMovesNoTextOfAJustifiedLine)
{
    const Way& w = kWays[0];
    const Shape shapes[] = {
        {"between a long word and short ones", "Fade Supercalifragilistic ", "QUIET ",
         "a b c d Pneumonoultramicroscopicsilicovolcanoconiosis ends the scene.", 3},
        {"after a few words", "Fade in on a quiet ", "QUIET ",
         "room, warm light and the hero walks in, sits down and looks at the window for a long time.", 3},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        TeDocument* d = document(s, w, false);
        TeDocument* twin = document(s, w, true);
        ASSERT_GE(lineStarts(twin).size(), 2u) << "the first line is justified";
        EXPECT_EQ(caretsApart(d, twin, s, w), "");
        dispose(d);
        dispose(twin);
    }
}

// Hidden text between a line's last blank and the break or text end after it, on a line its blank
// fills to the column's edge: it takes no room, so it stays on that line and adds no empty line
// after it, and a justified paragraph's line ended by the break is not spread. Lines and carets are
// those of the text without it.
TEST_F(TeHiddenTextTest, HiddenTextBeforeABreakStaysOnItsLine)
{
    constexpr std::int32_t kColumn = 53;  // "abc def " fills it; "abc def" does not
    const Shape shapes[] = {
        {"before a paragraph end", "abc def ", "HID", "\rxyz"},
        {"before a paragraph end, justified", "abc def ", "HID", "\rxyz", 3},
        {"before a paragraph end, right-aligned", "abc def ", "HID", "\rxyz", 2},
        {"before a line break", "abc def ", "HID", "\nxyz"},
        {"at the text's end", "abc def ", "HID", ""},
    };
    const Way& w = kWays[0];
    const auto laidOut = [&](const Shape& s, bool twin) {
        const std::string text = s.before + (twin ? "" : s.run) + s.after;
        TeDocument* d = laidOutDocument(text, {TeRect{0, 0, kHeight, kColumn}}, kTeLayoutStretchLast, kTeAttrHideHidden);
        const TeRange all{0, d->textLength};
        te_set_font_name(d, "Arial", &all, 0);
        setAlignment(d, all, s.alignment);
        if (!twin) {
            TeCharFormat values{};
            TeCharFormat mask{};
            values.styles[kTeStyleHidden] = 1;
            mask.styles[kTeStyleHidden] = -1;
            const TeRange run{runStart(s), runEnd(s)};
            te_set_char_format(d, &run, &values, &mask, 0);
        }
        allMarks(d);
        return d;
    };
    // Each line's band, wherever it starts.
    const auto bands = [&](TeDocument* d) {
        std::vector<std::string> out;
        for (const std::string& line : displayLines(d)) {
            out.push_back(line.substr(line.find(' ') + 1));
        }
        return out;
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        TeDocument* d = laidOut(s, false);
        TeDocument* twin = laidOut(s, true);
        EXPECT_EQ(firstDifference(bands(d), bands(twin)), "");
        EXPECT_EQ(caretsApart(d, twin, s, w), "");
        dispose(d);
        dispose(twin);
    }
}

// A click anywhere on the lines lands where it lands in the twin, never inside hidden text.
TEST_F(TeHiddenTextTest, ClicksLandAsIfHiddenTextWereNotThere)
{
    forEachCase([&](const Shape& s, const Way& w, TeDocument* d, TeDocument* twin) {
        std::string wrong;
        for (const DocMark& line : allMarks(twin)) {
            const std::int32_t v = (line.rect.top + line.rect.bottom) / 2;
            for (std::int32_t h = -4; h <= kWidth + 4; ++h) {
                const std::int32_t got = hit(d, TePoint{v, h});
                const std::int32_t want = hit(twin, TePoint{v, h});
                const bool inside = w.hidden && got >= runStart(s) && got < runEnd(s);
                if (inside || twinOffset(s, w, got) != want) {
                    wrong += "\n  a click at (" + std::to_string(v) + ", " + std::to_string(h) + ") lands at " +
                             std::to_string(got) + ", in the twin at " + std::to_string(want);
                }
            }
        }
        EXPECT_EQ(wrong, "");
    });
}

// A range across the run, and ranges that begin or end at its edges, hilite what the same range
// of the twin hilites.
TEST_F(TeHiddenTextTest, HiddenTextIsHilitedAsIfItWereNotThere)
{
    forEachCase([&](const Shape& s, const Way& w, TeDocument* d, TeDocument* twin) {
        const std::pair<std::int32_t, std::int32_t> ranges[] = {
            {1, d->textLength - 1}, {runStart(s) - 2, runEnd(s) + 2}, {runStart(s), runEnd(s) + 3}};
        for (const auto& [from, to] : ranges) {
            const std::vector<TeRect> got = hilite(d, from, to);
            const std::vector<TeRect> want = hilite(twin, twinOffset(s, w, from), twinOffset(s, w, to));
            EXPECT_EQ(describe(got), describe(want)) << "the range " << from << " to " << to;
        }
    });
}

// Backspace after hidden text and Delete before it erase nothing, and undoing the key gives
// nothing back: the undo step records only what the key erased.
TEST_F(TeHiddenTextTest, KeysAtHiddenTextEraseNothingAndTheirUndoGivesNothingBack)
{
    for (const Way& w : kWays) {
        if (!w.hidden) {
            continue;
        }
        SCOPED_TRACE(w.name);
        const Shape& s = kShapes[0];
        struct Key {
            const char* name;
            int verb;
            std::uint16_t TeCharCodes::*code;
            std::int32_t caret;
        };
        const Key keys[] = {
            {"Backspace after it", kTeUndoBackspace, &TeCharCodes::backspace, runEnd(s)},
            {"Delete before it", kTeUndoDelete, &TeCharCodes::del, runStart(s)},
        };
        for (const Key& k : keys) {
            SCOPED_TRACE(k.name);
            TeDocument* d = document(s, w, false);
            const std::string before = text(d);
            te_set_selection(d->self, k.caret, k.caret, 0, 0);
            const TeMemHandle step = te_prepare_undo(d->self, k.verb, 0);
            type(d, key(k.code));
            EXPECT_EQ(text(d), before);
            ASSERT_NE(step, kTeNullHandle);
            te_dispose_undo(te_perform_undo(d->self, step, true, 0));
            EXPECT_EQ(text(d), before) << "undoing the key gives back nothing it did not erase";
            te_dispose_undo(step);
            dispose(d);
        }
    }
}

} // namespace
