// Tests of named styles and tab stops.
#include "TeTestEngine.h"

#include "TeNamedStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TeNamedStylesTest = TeEngineTest;

// Named character and paragraph styles are defined on a document, applied to ranges and changed,
// and the tests then read which formats the text ends up with. Sizes go in through sized() and
// come back through sizeAt(), both in whole points over a 16.16 field. A style reaches the text in
// two ways, by applying it and by changing its definition later, and in both cases fields that
// differ from the old style count as set by hand and stay. The tests of tabs at the end merge tab
// records into paragraph formats and read back those that several paragraphs share.
TeCharFormat sized(std::int32_t points)
{
    TeCharFormat format{};
    // Sizes are 16.16 fixed point, so 18 points is stored as 18 << 16.
    format.metrics[kTeMetricPointSize] = points << 16;
    return format;
}

// The shift drops the fraction, so a stored size of 14.5 points would read as 14.
std::int32_t sizeAt(TeDocument* d, std::int32_t offset)
{
    return te_char_format_at(d, offset)->metrics[kTeMetricPointSize] >> 16;
}

// The same format is added twice on purpose: equal definitions are not shared, the second still
// gets key 2.
TEST_F(TeNamedStylesTest, NewStylesTakeTheNextKeys)
{
    TeDocument* d = documentWithText("text");
    const TeCharFormat heading = sized(18);
    EXPECT_EQ(te_add_named_style(d, &heading, nullptr), 1);
    EXPECT_EQ(te_add_named_style(d, &heading, nullptr), 2);
    std::int32_t highest = 0;
    EXPECT_EQ(te_count_named_styles(d, &highest), 2);
    EXPECT_EQ(highest, 2);
    std::int32_t index = 0;
    const TeCharFormat* style = te_find_named_style(d, 2, &index);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->useCount, 1) << "a definition holds a use of itself";
    te_clean_formats(d, 0);
    EXPECT_NE(te_find_named_style(d, 1, nullptr), nullptr) << "clean-up never drops a definition";
    // Keys start at 1, which leaves 0 free to mean no style.
    EXPECT_EQ(te_find_named_style(d, 0, nullptr), nullptr);
}

TEST_F(TeNamedStylesTest, ChangingAStyleReachesItsTextExceptWhatWasSetByHand)
{
    TeDocument* d = documentWithText("styled hand-sized plain");
    const TeCharFormat body = sized(10);
    const std::int32_t key = te_add_named_style(d, &body, nullptr);
    // Characters 0 to 17 are "styled hand-sized", so offset 20 lies in "plain" and keeps the
    // document's own 12 points.
    const TeRange styled{0, 17};
    te_apply_named_style(d, &styled, key, 0);
    // Text carries the key of its style negated.
    EXPECT_EQ(te_char_format_at(d, 0)->namedStyleKey, -key);
    EXPECT_EQ(sizeAt(d, 0), 10);
    EXPECT_EQ(sizeAt(d, 20), 12);
    const TeCharFormat hand = sized(30);
    TeCharFormat sizeMask{};
    // A nonzero mask field selects what is taken from the values. Here that is the size alone, so
    // the rest of the style stays on the hand-sized words.
    sizeMask.metrics[kTeMetricPointSize] = -1;
    const TeRange handSized{7, 17};
    te_set_char_format(d, &handSized, &hand, &sizeMask, 0);
    // The bit must not outlast the calls above, or it would still be set when the style is changed
    // below.
    EXPECT_EQ(d->attributes2 & kTeAttr2ApplyingStyle, 0u);

    TeCharFormat bigger = sized(14);
    bigger.styles[kTeStyleItalic] = 1;
    te_change_named_style(d, key, &bigger, nullptr, 0);
    struct Row {
        const char* name;
        std::int32_t offset;
        std::int32_t wantSize;
        std::int16_t wantItalic;
    };
    // The style goes from 10 to 14 points and gains italic. Offset 2 still had the style's 10 and
    // follows. Offset 10 had 30, which differs from the old 10, so the size stays, while its
    // italic still equalled the old style's 0 and becomes 1.
    const Row rows[] = {
        {"text from the style follows it", 2, 14, 1},
        {"a size set by hand stays, other fields follow", 10, 30, 1},
        {"text never styled is untouched", 20, 12, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sizeAt(d, r.offset), r.wantSize);
        EXPECT_EQ(te_char_format_at(d, r.offset)->styles[kTeStyleItalic], r.wantItalic);
    }
    TeRange span{};
    // The span takes in both formats made from the style, so the hand-sized run still belongs to
    // it and the end is 17 rather than 7.
    te_named_style_span(&span, d, false, key);
    EXPECT_EQ(span.start, 0);
    EXPECT_EQ(span.end, 17);
}

// Every small-capitals format names a related format of the right size, which counts one use for
// each use of the formats that name it.
void expectRelatedFormatsRight(TeDocument* d)
{
    const std::int32_t count = te_record_count(d->charFormats);
    // Holds the uses each format should have as a related format, added up over the small-capitals
    // formats that name it.
    std::vector<std::int32_t> wantUses(static_cast<std::size_t>(count), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeCharFormat* f = te_char_format_record(d, i);
        if (f->styles[kTeStyleSmallCaps] == 0) {
            continue;
        }
        SCOPED_TRACE("format " + std::to_string(i));
        // Index 0 means no related format, so a small-capitals format must name a higher one. A
        // failed ASSERT leaves this function only; the calling test goes on.
        ASSERT_GT(f->relatedIndex, 0);
        ASSERT_LT(f->relatedIndex, count);
        // A value of -1 means small capitals at the usual 75 percent, other nonzero values are the
        // percentage itself: 40 points with -1 needs 30, 20 points with 50 needs 10.
        const std::int32_t percent = f->styles[kTeStyleSmallCaps] == -1 ? 75 : f->styles[kTeStyleSmallCaps];
        // The product is formed in 64 bits because a 16.16 size times 75 passes 32 bits from 437
        // points on.
        EXPECT_EQ(te_char_format_record(d, f->relatedIndex)->metrics[kTeMetricPointSize],
                  static_cast<std::int32_t>(std::int64_t{f->metrics[kTeMetricPointSize]} * percent / 100));
        wantUses[static_cast<std::size_t>(f->relatedIndex)] += f->useCount;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // Formats that no small-capitals format names are passed over, since their uses come from
        // elsewhere. A related format that a run also used directly would count higher and fail
        // here, so the documents checked must not contain one.
        if (wantUses[static_cast<std::size_t>(i)] > 0) {
            EXPECT_EQ(te_char_format_record(d, i)->useCount, wantUses[static_cast<std::size_t>(i)]) << "format " << i;
        }
    }
}

TEST_F(TeNamedStylesTest, ChangingASmallCapitalsStyleGivesItsTextTheRightRelatedFormat)
{
    struct Row {
        const char* name;
        std::int32_t points;
        std::int16_t smallCaps;
        std::int32_t wantRelatedPoints;  // 0: no related format
    };
    const Row rows[] = {
        {"a bigger size", 40, -1, 30},
        {"another percent", 20, 50, 10},
        {"small capitals dropped", 24, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText("small capitals and plain");
        TeCharFormat style = sized(20);
        // 75 percent of 20 points gives the old related format 15 points, the size looked for
        // after the change.
        style.styles[kTeStyleSmallCaps] = -1;
        const std::int32_t key = te_add_named_style(d, &style, nullptr);
        // Two runs of one format: its related format holds a use for each.
        const TeRange styled[] = {{0, 5}, {9, 14}};
        for (const TeRange& range : styled) {
            te_apply_named_style(d, &range, key, 0);
        }
        // The pointers are compared, not the contents: both runs must share a single format
        // record, or the count of two uses would not be tested.
        ASSERT_EQ(te_char_format_at(d, 3), te_char_format_at(d, 11));
        expectRelatedFormatsRight(d);

        TeCharFormat changed = sized(r.points);
        changed.styles[kTeStyleSmallCaps] = r.smallCaps;
        te_change_named_style(d, key, &changed, nullptr, 0);
        // Formats without uses go here, so that the loop below can tell whether the old related
        // format was really given back.
        te_clean_formats(d, 0);
        expectRelatedFormatsRight(d);
        const TeCharFormat* text = te_char_format_at(d, 3);
        EXPECT_EQ(text->metrics[kTeMetricPointSize], r.points << 16);
        if (r.wantRelatedPoints) {
            EXPECT_EQ(te_char_format_record(d, text->relatedIndex)->metrics[kTeMetricPointSize], r.wantRelatedPoints << 16);
        } else {
            EXPECT_EQ(text->relatedIndex, 0);
        }
        // None of the rows has 15 points as its own or its related size, so a format of that size
        // can only be the old one.
        for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
            EXPECT_NE(te_char_format_record(d, i)->metrics[kTeMetricPointSize], 15 << 16)
                << "the old related format is given back and dropped";
        }

        // Taking the text back to plain leaves no format that nothing uses.
        TeCharFormat plain = *te_char_format_record(d, 0);
        TeCharFormat all{};
        // With the whole mask set, every field comes from format 0, small capitals and style key
        // included.
        te_fill_char_mask(&all, 0xFF);
        for (const TeRange& range : styled) {
            te_set_char_format(d, &range, &plain, &all, 0);
        }
        expectRelatedFormatsRight(d);
        // No clean-up is called after the text is set back, so setting the format must itself have
        // dropped the formats it left without uses.
        for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
            EXPECT_GT(te_char_format_record(d, i)->useCount, 0) << "format " << i;
        }
    }
}

TEST_F(TeNamedStylesTest, ApplyingAStyleOverTextOfAnotherStyleKeepsItsOwnChanges)
{
    TeDocument* d = documentWithText("abcdef");
    TeCharFormat first = sized(10);
    first.styles[kTeStyleBold] = 1;
    const std::int32_t one = te_add_named_style(d, &first, nullptr);
    const TeCharFormat second = sized(20);
    const std::int32_t two = te_add_named_style(d, &second, nullptr);
    const TeRange all{0, 6};
    te_apply_named_style(d, &all, one, 0);
    // By hand: italic on the second half, which the first style does not set.
    TeCharFormat italic{};
    italic.styles[kTeStyleItalic] = 1;
    TeCharFormat italicMask{};
    italicMask.styles[kTeStyleItalic] = -1;
    const TeRange half{3, 6};
    te_set_char_format(d, &half, &italic, &italicMask, 0);
    // Each field is compared with the style being left. Bold is 1 in both the text and the first
    // style, so it becomes the second style's 0. Italic on the second half is 1 against the first
    // style's 0, so it is kept.
    te_apply_named_style(d, &all, two, 0);
    EXPECT_EQ(te_char_format_at(d, 0)->namedStyleKey, -two);
    EXPECT_EQ(sizeAt(d, 0), 20);
    EXPECT_EQ(te_char_format_at(d, 0)->styles[kTeStyleBold], 0) << "fields still equal to the old style are replaced";
    EXPECT_EQ(te_char_format_at(d, 4)->styles[kTeStyleItalic], 1) << "a change made by hand survives";
}

TEST_F(TeNamedStylesTest, FindMatchingStyleIgnoresTheSize)
{
    TeDocument* d = documentWithText("x");
    TeCharFormat bold = sized(10);
    bold.styles[kTeStyleBold] = 1;
    const std::int32_t key = te_add_named_style(d, &bold, nullptr);
    // Starting from a copy of the definition makes the probe equal in all fields, so the edits
    // that follow are the only differences.
    TeCharFormat probe = *te_find_named_style(d, key, nullptr);
    probe.metrics[kTeMetricPointSize] = 40 << 16;
    // The key is cleared so that the match has to come from the fields and not from a key already
    // in the probe.
    probe.namedStyleKey = 0;
    EXPECT_EQ(te_find_matching_named_style(d, &probe, nullptr), key);
    probe.styles[kTeStyleItalic] = 1;
    // One differing field other than the size is enough to fail, and 0 reports that no style
    // matches.
    EXPECT_EQ(te_find_matching_named_style(d, &probe, nullptr), 0);
}

TEST_F(TeNamedStylesTest, ResolvingAFormatUnderItsStyle)
{
    TeDocument* d = documentWithText("x");
    TeCharFormat style = sized(16);
    style.styles[kTeStyleBold] = 1;
    style.styles[kTeStyleItalic] = -1;  // toggles
    const std::int32_t key = te_add_named_style(d, &style, nullptr);
    TeCharFormat format = sized(11);
    format.styles[kTeStyleItalic] = 1;
    // The format names its style by key in a 16-bit style field, hence the narrowing.
    format.styles[kTeStyleBasedOn] = static_cast<std::int16_t>(key);
    TeCharFormat out{};
    // Set fields of the style win over the format: 16 points replaces 11 and bold is added. The
    // style's italic of -1 turns the format's own over, so 1 becomes 0.
    te_resolve_named_style(d, &format, &out, nullptr, 0);
    EXPECT_EQ(out.metrics[kTeMetricPointSize], 16 << 16);
    EXPECT_EQ(out.styles[kTeStyleBold], 1);
    EXPECT_EQ(out.styles[kTeStyleItalic], 0);
    // The result no longer refers to a style, since what the style gives is already worked in.
    EXPECT_EQ(out.styles[kTeStyleBasedOn], 0);
}

TEST_F(TeNamedStylesTest, ParagraphStyles)
{
    TeDocument* d = documentWithText("one\rtwo");
    TeParaFormat quote{};
    quote.leftIndent = 36;
    const std::int32_t key = te_add_named_para_style(d, &quote);
    EXPECT_EQ(key, 1);
    // An empty range still stands for its whole paragraph: "two" begins at 4, so offset 5 is
    // inside it and the first paragraph is left alone.
    const TeRange second{5, 5};
    te_apply_named_para_style(d, &second, key, 0);
    EXPECT_EQ(te_para_format_at(d, 5)->leftIndent, 36);
    EXPECT_EQ(te_para_format_at(d, 0)->leftIndent, 0);
    quote.leftIndent = 72;
    // The change must reach both the definition and the paragraphs that use it, which is why both
    // are read back.
    te_change_named_para_style(d, key, &quote, 0);
    EXPECT_EQ(te_para_format_at(d, 5)->leftIndent, 72);
    EXPECT_EQ(te_find_named_para_style(d, key)->leftIndent, 72);
}

// ---------------------------------------------------------------- tabs

TeTab tabAt(std::int32_t position, std::int32_t kind = 1)
{
    // Kind comes first in the record and position third. Kind 0 asks for the tab at that position
    // to be removed.
    return TeTab{kind, 0, position, 0};
}

TEST_F(TeNamedStylesTest, MergingOneTab)
{
    struct Row {
        const char* name;
        std::vector<std::int32_t> start;
        TeTab tab;
        bool maskZero;
        bool wantChanged;
        std::vector<std::int32_t> want;
    };
    const Row rows[] = {
        {"a new position is appended", {36}, tabAt(72), false, true, {36, 72}},
        {"kind 0 at an existing position removes it", {36, 72}, tabAt(36, 0), false, true, {72}},
        {"kind 0 at a new position does nothing", {36}, tabAt(50, 0), false, false, {36}},
        {"the same tab again changes nothing", {36}, tabAt(36), false, false, {36}},
        {"another kind at the same position replaces it", {36}, tabAt(36, 3), false, true, {36}},
        {"a zero mask word changes nothing", {36}, tabAt(72), true, false, {36}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeParaFormat format{};
        for (std::int32_t p : r.start) {
            format.tabs[format.tabCount++] = tabAt(p);
        }
        const std::int32_t zero = 0;
        // A null mask takes the tab as it is, while a mask pointing at zero turns the whole call
        // into nothing.
        EXPECT_EQ(te_merge_tab(r.maskZero ? &zero : nullptr, &format, &r.tab), r.wantChanged);
        std::vector<std::int32_t> positions;
        for (int i = 0; i < format.tabCount; ++i) {
            positions.push_back(format.tabs[i].position);
        }
        EXPECT_EQ(positions, r.want);
        // Removing 36 from {36, 72} moves 72 down to record 0, and record 1 must then be cleared
        // instead of keeping the old 72.
        EXPECT_EQ(format.tabs[format.tabCount].kind, 0) << "records past the count are clear";
    }
    TeParaFormat full{};
    for (int i = 0; i < kTeMaxTabs; ++i) {
        full.tabs[full.tabCount++] = tabAt(10 * (i + 1));
    }
    const TeTab removeFirst = tabAt(10, 0);
    EXPECT_FALSE(te_merge_tab(nullptr, &full, &removeFirst)) << "a paragraph with 32 tabs accepts no change";
    // A count beyond the array must be refused before it is used as an index.
    full.tabCount = 500;  // from a damaged file
    EXPECT_FALSE(te_merge_tab(nullptr, &full, &removeFirst));
}

TEST_F(TeNamedStylesTest, SettingAndReadingTabsOverParagraphs)
{
    TeDocument* d = documentWithText("one\rtwo\rthree");
    const TeRange first{0, 0};
    const TeTab tabs[] = {tabAt(36), tabAt(72)};
    te_set_tabs_list(d, &first, tabs, nullptr, 2, 0);
    const TeRange second{5, 5};
    // The second paragraph gets 36 alone, so that 36 is common to both paragraphs and 72 is not.
    te_set_tabs(d, &second, &tabs[0], 0);
    TeMemHandle tabList = te_new_memory(&pool, 1, 0, 0, true);
    TeMemHandle maskList = te_new_memory(&pool, 1, 0, 0, true);
    const TeRange both{0, 6};
    // Starts at -1 so that the 0 expected below shows the call really wrote it.
    std::int32_t left = -1;
    te_get_tabs(d, &both, tabList, maskList, &left);
    ASSERT_EQ(te_record_count(tabList), 2);
    const auto* got = static_cast<const TeTab*>(te_record_pointer(tabList, 0, false));
    const auto* masks = static_cast<const std::int32_t*>(te_record_pointer(maskList, 0, false));
    EXPECT_EQ(got[0].position, 36);
    EXPECT_EQ(masks[0], -1) << "36 is in both paragraphs";
    EXPECT_EQ(got[1].position, 72);
    EXPECT_EQ(masks[1], 0) << "72 only in the first";
    EXPECT_EQ(left, 0);
    // The third paragraph has none.
    const TeRange third{10, 10};
    // The mask list and the left indent may be left out. The list still holds two tabs from the
    // call before, so a count of 0 shows that it is emptied first.
    te_get_tabs(d, &third, tabList, kTeNullHandle, nullptr);
    EXPECT_EQ(te_record_count(tabList), 0);
    te_dispose_memory(tabList);
    te_dispose_memory(maskList);
}

} // namespace
