// Tests of fonts and measuring: the metrics of the script faces, shared logical fonts, sizes, case and widths.
#include "TeLayoutAndFormatFlags.h"
#include "TeLayoutFixture.h"

#include "DeviceContext.h"
#include "MulDiv.h"
#include "TeColors.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TePageDrawing.h"

#include <gtest/gtest.h>

namespace {

// Checks the metrics and widths worked out for formats against fixed numbers, the device's own
// widths, or other measurements of the same text. A test lays out a document, usually lets
// formatOf add a font and a character format to it, and alters its own copy of the stored format.
// positionsOf then turns a format and a text into running positions that can be compared as whole
// vectors. The document has to come first, because fonts, formats and measuring all go through it.
class TeFontsTest : public TeLayoutTest {
protected:
    // A format of the face at the size, its metrics filled in for the document.
    TeCharFormat formatOf(TeDocument* d, const char* face, std::int32_t points)
    {
        // Taken by value, so that changing the name and flags below leaves the document's first
        // font as it was.
        TeFontEntry font = *te_font_record(d, 0);
        // Cleared first so that no bytes of the old name remain behind a shorter new one.
        std::memset(font.name, 0, sizeof(font.name));
        te_store_font_name(font.name, face);
        font.flags &= static_cast<std::uint16_t>(~0x04);
        TeCharFormat format = globals.defaultCharFormat;
        format.fontIndex = static_cast<std::int16_t>(te_add_font(d, &font));
        // Sizes are fixed point with 16 fraction bits: 12 points is stored as 0xC0000.
        format.metrics[kTeMetricPointSize] = points << 16;
        const std::int32_t index = te_add_char_format(d, nullptr, 0, &format);
        // The stored record is returned, not the local format, because the callers read the ascent
        // and descent worked out for the document.
        return *te_char_format_record(d, index);
    }

    std::vector<std::int32_t> positionsOf(TeDocument* d, const TeCharFormat& format, const std::string& text)
    {
        // One position more than there are characters: entry i is where character i starts and the
        // last is where the text ends, so "abc" gives four.
        std::vector<std::int32_t> positions(text.size() + 1);
        te_measure_positions(d, &format, kTeMeasurePositions, reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<std::int32_t>(text.size()), 0, 0, positions.data());
        return positions;
    }
};

TEST_F(TeFontsTest, LineHeightsOfTheScriptFacesAreThoseOfWindows)
{
    // 12 points at 96 dots per inch is a 16-pixel em: each face's ascent and descent rounded up.
    struct Row {
        const char* face;
        std::int16_t ascent;
        std::int16_t descent;
    };
    // Arial's ascent is about 0.905 of the em and its descent about 0.212, so 16 pixels give 14.5
    // and 3.4, which round up to 15 and 4.
    const Row rows[] = {{"Arial", 15, 4}, {"Times New Roman", 15, 4}, {"Courier New", 14, 5}};
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    // Both halves of the resolution must be 96, one in the upper 16 bits and one in the lower. The
    // rows hold only at that resolution, so the test stops here otherwise.
    ASSERT_EQ(d->resolution, 96 << 16 | 96);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.face);
        const TeCharFormat format = formatOf(d, r.face, 12);
        EXPECT_EQ(format.ascent, r.ascent);
        EXPECT_EQ(format.descent, r.descent);
    }
}

TEST_F(TeFontsTest, AnEmptyLineInTheDefaultFontIsFifteenPointsHigh)
{
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    EXPECT_EQ(te_font_name_text(te_font_record(d, 0)->name, false), "Arial");
    const std::vector<DocMark> marks = allMarks(d);
    // Even an empty text has one mark, that of its only line; without it the read of marks[0]
    // below would be out of range.
    ASSERT_EQ(marks.size(), 1u);
    const std::int32_t height = marks[0].rect.bottom - marks[0].rect.top;
    // Cross-multiplied so that no division can round a wrong height into a right one: 20 * 72 and
    // 15 * 96 are both 1440.
    EXPECT_EQ(height * 72, 15 * 96) << "20 units at 96 dots per inch";
}

TEST_F(TeFontsTest, FormatsSharingALogicalFontShareItsRecord)
{
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    TeCharFormat red = formatOf(d, "Arial", 12);
    TeCharFormat blue = red;
    te_rgb_to_color(255, 0, 0, &red.textColor);
    te_rgb_to_color(0, 0, 255, &blue.textColor);
    // Both formats are looked up again after their colours differ, since blue started with the
    // index copied from red.
    te_make_format_font(d, &red, te_font_record(d, red.fontIndex));
    te_make_format_font(d, &blue, te_font_record(d, blue.fontIndex));
    EXPECT_EQ(red.fontTableIndex, blue.fontTableIndex) << "colour is no part of the logical font";

    struct Row {
        const char* name;
        std::int32_t points;
        std::int16_t twelfths;
        std::int32_t wantHeight;
    };
    // A negative height asks for an em of that many pixels. 12 points are 12 * 96 / 72 = 16
    // pixels; 8 twelfths of 12 points are 8 points, or 10.67 pixels, rounded to 11. Twelfths of 0
    // leave the size whole.
    const Row rows[] = {
        {"point size 0 is 12 points", 0, 0, -16},
        {"12 points at 96 dots per inch", 12, 0, -16},
        {"twelfths of the point size: 8 of 12", 12, 8, -11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeCharFormat format = globals.defaultCharFormat;
        format.metrics[kTeMetricPointSize] = r.points << 16;
        format.styles[kTeStyleTwelfths] = r.twelfths;
        te_make_format_font(d, &format, te_font_record(d, 0));
        EXPECT_EQ(te_font_table_record(&globals, format.fontTableIndex)->logFont.height, r.wantHeight);
    }
}

TEST_F(TeFontsTest, MeasuringRuns)
{
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    const TeCharFormat plain = formatOf(d, "Arial", 12);
    // Widths are those of the device for the same font.
    gdi::DeviceContext* dc = globals.memoryDC;
    gdi::LogFont lf;
    // The em of 12 points at 96 dots per inch, so the device is asked about the same font that the
    // plain format uses.
    lf.height = -16;
    lf.faceName = "Arial";
    dc->SelectFont(gdi::Font::Create(lf));
    int widths[256] = {};
    // Both ends of the range count, so 0 to 255 fills all 256 entries.
    dc->GetCharWidth(0, 255, widths);
    const std::vector<std::int32_t> abc = positionsOf(d, plain, "abc");
    EXPECT_EQ(abc, (std::vector<std::int32_t>{0, widths['a'], widths['a'] + widths['b'],
                                              widths['a'] + widths['b'] + widths['c']}));
    const std::int32_t a = widths['a'];
    // The two breaks are characters 1 and 2: the positions after them repeat the one before, and
    // "b" starts where "a" ended.
    EXPECT_EQ(positionsOf(d, plain, "a\r\nb"), (std::vector<std::int32_t>{0, a, a, a, a + widths['b']}))
        << "a carriage return and a line feed take no room";

    TeCharFormat spaced = plain;
    spaced.metrics[kTeMetricSpacing] = 2 << 16;
    // Three characters with 2 units each make 6, so the last character gets its spacing too.
    EXPECT_EQ(positionsOf(d, spaced, "abc")[3], abc[3] + 6) << "character spacing is added to every character";

    // All capitals measure the capitals; flag 0x2000 keeps the case as typed.
    TeCharFormat capitals = plain;
    capitals.styles[kTeStyleAllCaps] = 1;
    // The context points at capitals and does not copy it, so the flag set further down is seen by
    // the second measurement without building a new context.
    TeDrawContext context{nullptr, &capitals, te_font_record(d, 0), nullptr, 0, 0, 0, 0, 0};
    std::vector<std::int32_t> measured(4, 0);
    te_default_measure(d, &context, reinterpret_cast<const unsigned char*>("abc"), 3, 0, measured.data(), nullptr, -1);
    EXPECT_EQ(measured, positionsOf(d, plain, "ABC"));
    capitals.flags |= 0x2000;
    te_default_measure(d, &context, reinterpret_cast<const unsigned char*>("abc"), 3, 0, measured.data(), nullptr, -1);
    EXPECT_EQ(measured, abc);

    // A hidden format, while the document hides hidden text: every position equals the first, no
    // class words. While it shows hidden text, the format measures as any other.
    TeCharFormat hidden = plain;
    hidden.flags |= kTeFormatHidden;
    context.format = &hidden;
    // The first entry is an input, the position the run starts at. The zeros after it and the
    // nines in classes differ from the expected results, so an entry left unwritten would show.
    std::vector<std::int32_t> flat{7, 0, 0, 0};
    std::vector<std::uint16_t> classes{9, 9, 9};
    d->attributes |= kTeAttrHideHidden;
    te_default_measure(d, &context, reinterpret_cast<const unsigned char*>("a b"), 3, 0, flat.data(), classes.data(), -1);
    EXPECT_EQ(flat, (std::vector<std::int32_t>{7, 7, 7, 7}));
    EXPECT_EQ(classes, (std::vector<std::uint16_t>{0, 0, 0}));
    // The same context and format are measured again with only the document's attribute changed,
    // which shows that hiding depends on both.
    d->attributes &= ~kTeAttrHideHidden;
    measured.assign(4, 0);
    te_default_measure(d, &context, reinterpret_cast<const unsigned char*>("abc"), 3, 0, measured.data(), nullptr, -1);
    EXPECT_EQ(measured, abc);
}

// A justified line's extra width lands on the same blanks (or characters, in a line without blanks)
// however the line is split into pieces: measured whole, and measured in two parts split at every
// place, each part given its share as the line adjustment gives it, the positions are the same.
TEST_F(TeFontsTest, ExtraWidthIsSpreadAlikeHoweverARunIsSplit)
{
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    const TeCharFormat plain = formatOf(d, "Arial", 12);
    const auto measure = [&](const std::string& text, std::int32_t extra, std::int32_t blanks) {
        std::vector<std::int32_t> positions(text.size() + 1);
        te_measure_positions(d, &plain, kTeMeasurePositions, reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<std::int32_t>(text.size()), extra, blanks, positions.data());
        return positions;
    };
    // The first text has four blanks and shares by blanks; the second has none and shares by its
    // seven characters.
    for (const std::string text : {"a bb c dd e", "abcdefg"}) {
        const auto length = static_cast<std::int32_t>(text.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const std::int32_t blanks = te_count_blanks(bytes, length);
        // Shares by blanks, or by characters where there are none.
        const std::int32_t places = blanks > 0 ? blanks : length;
        const auto placesIn = [&](std::int32_t from, std::int32_t to) {
            return blanks > 0 ? te_count_blanks(bytes + from, to - from) : to - from;
        };
        // For four blanks these are fewer units than places, exactly one each, uneven amounts, and
        // a large one; -3 narrows the line instead.
        for (const std::int32_t extra : {1, 3, 4, 5, 7, 13, 100, -3}) {
            SCOPED_TRACE(text + ", extra " + std::to_string(extra));
            const std::vector<std::int32_t> whole = measure(text, extra, blanks);
            EXPECT_EQ(whole.back(), measure(text, 0, blanks).back() + extra) << "the whole extra width is spread";
            // Stops before the length so that neither part is ever empty.
            for (std::int32_t split = 1; split < length; ++split) {
                // The first part's share comes from the places it holds: at split 2, "a " has one
                // blank of four. The second part gets what is left, so the two shares add up to
                // the extra width whatever the rounding.
                const std::int32_t firstShare = te_spread_extra(extra, places, placesIn(0, split));
                const auto at = static_cast<std::size_t>(split);
                const std::vector<std::int32_t> first = measure(text.substr(0, at), firstShare, te_count_blanks(bytes, split));
                const std::vector<std::int32_t> second =
                    measure(text.substr(at), extra - firstShare, te_count_blanks(bytes + split, length - split));
                std::vector<std::int32_t> joined = first;
                // Starts at 1 because the second part's first position is the point where the
                // first part ends, already in joined. Eleven characters split at 2 give 3 + 9 = 12
                // positions, as many as the whole.
                for (std::size_t i = 1; i < second.size(); ++i) {
                    joined.push_back(first.back() + second[i]);
                }
                EXPECT_EQ(joined, whole) << "split at " << split;
            }
        }
    }
}

TEST_F(TeFontsTest, AFormatWithAFontOfNoTableIsGivenItsOwn)
{
    // As formats read from a file carry them: a font handle and a table index of another run.
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    TeCharFormat stale = formatOf(d, "Arial", 12);
    // Measured before the handle and index are overwritten, while the format still has those the
    // document gave it.
    const std::vector<std::int32_t> want = positionsOf(d, stale, "abc");
    stale.fontHandle = 12345;
    stale.fontTableIndex = 9999;
    EXPECT_EQ(positionsOf(d, stale, "abc"), want);
}

TEST_F(TeFontsTest, SpaceAboveAsAPercentageOfTheLine)
{
    TeDocument* d = laidOutDocument("", {TeRect{0, 0, 100, 100}});
    const TeCharFormat plain = formatOf(d, "Arial", 12);
    TeCharFormat spaced = plain;
    // With spacingUnit at 1 the 50 counts as a percentage of ascent plus descent.
    spaced.styles[12] = 50;
    spaced.spacingUnit = 1;
    TeFontEntry font = *te_font_record(d, 0);
    te_default_format_setup(d, &spaced, &font);
    // With Arial's 15 and 4 the line is 19 high; half of it is 9.5, which MulDiv rounds to 10, so
    // the ascent becomes 25.
    EXPECT_EQ(spaced.ascent, plain.ascent + MulDiv(plain.ascent + plain.descent, 50, 100)) << "rounded as MulDiv";
}

TEST_F(TeFontsTest, PrintingWithTheFlushSwitchLeavesNoFontAlive)
{
    TeDocument* d = laidOutDocument("Some text\rto print", {TeRect{0, 0, 1000, 300}});
    // Set before the page is drawn, because the checks below are about what that drawing leaves
    // behind.
    te_set_flush_fonts_on_print(&globals, true);
    auto page = gdi::DeviceContext::CreateMemory();
    page->SelectBitmap(gdi::Bitmap::Create(400, 400));
    TeDrawTarget target{};
    te_init_draw_target(&globals, nullptr, page.get(), &target);
    const TeRect destination{0, 0, 400, 400};
    EXPECT_EQ(te_draw_page_to(d, &target, 0, &destination, 1), 0);
    // The list must be empty and the mode back at 0 once the call returns, before the target is
    // disposed of.
    EXPECT_EQ(te_record_count(globals.fontFlushList), 0);
    EXPECT_EQ(globals.fontFlushMode, 0);
    te_dispose_draw_target(&globals, &target);
}

} // namespace
