// Tests of character and paragraph formats, fonts and runs: applying, reading back and cleaning up.
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "TeFormats.h"
#include "TeRectSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TeFormatsTest = TeEngineTest;
using Runs = std::vector<std::pair<std::int32_t, int>>;

// Exercises the format engine from applying a change to reading it back. A change is a pair, a
// format with the values and a mask whose nonzero fields say which values count. Runs hold a start
// offset and an index into a table of shared, use-counted formats, and the run lists compared here
// end with an extra entry two past the text length. The later tests cover cursors, selections and
// searches, then install hooks that record what they hear in one shared list, which has to be
// cleared before each use.
TeCharFormat boldFormat(std::int16_t on)
{
    TeCharFormat format{};
    format.styles[kTeStyleBold] = on;
    return format;
}

// A field of -1 in the mask takes the value from the format, and a field of 0 leaves the
// document's value alone. With this mask boldFormat(0) therefore turns bold off and touches
// nothing else.
TeCharFormat boldMask()
{
    TeCharFormat mask{};
    mask.styles[kTeStyleBold] = -1;
    return mask;
}

TEST_F(TeFormatsTest, BoldInTheMiddleMakesThreeRunsAndPlainAgainMergesThemBack)
{
    // The text has 16 characters, so the closing entry of the run list stands at 18.
    TeDocument* d = documentWithText("plain bold plain");
    const TeRange middle{6, 10};
    const TeCharFormat bold = boldFormat(1);
    const TeCharFormat mask = boldMask();
    te_set_char_format(d, &middle, &bold, &mask, 0);
    // The runs at 0 and 10 share format 0, and only the bold one between them needs a new record.
    EXPECT_EQ(runs(d->charRuns), (Runs{{0, 0}, {6, 1}, {10, 0}, {18, 0}}));
    ASSERT_EQ(te_record_count(d->charFormats), 2);
    EXPECT_EQ(te_char_format_record(d, 1)->styles[kTeStyleBold], 1);
    EXPECT_EQ(te_char_format_record(d, 1)->useCount, 1);
    EXPECT_EQ(te_char_format_record(d, 0)->useCount, 3) << "two runs and the insertion format";
    EXPECT_TRUE(d->attributes & kTeAttrFormatsPending);

    const TeCharFormat plain = boldFormat(0);
    te_set_char_format(d, &middle, &plain, &mask, 0);
    EXPECT_EQ(runs(d->charRuns), (Runs{{0, 0}, {18, 0}}));
    EXPECT_EQ(te_record_count(d->charFormats), 1) << "the bold format has no use left";
    // The uses fall from 3 to 2: the merged run and the insertion format. The closing entry counts
    // as no use.
    EXPECT_EQ(te_char_format_record(d, 0)->useCount, 2);
}

TEST_F(TeFormatsTest, RangesAtTheEdgesOfTheText)
{
    struct Row {
        const char* name;
        TeRange range;
        Runs want;
    };
    // The text length is 10, so each list closes at 12, and the closing entry repeats the index of
    // the last run. Bold over the whole text still has index 1, because the insertion format keeps
    // the plain record 0 in use.
    const Row rows[] = {
        {"from the start", {0, 4}, {{0, 1}, {4, 0}, {12, 0}}},
        {"to the end: no run at the text length", {4, 10}, {{0, 0}, {4, 1}, {12, 1}}},
        {"the whole text", {0, 10}, {{0, 1}, {12, 1}}},
        {"an empty range changes nothing", {5, 5}, {{0, 0}, {12, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText("0123456789");
        const TeCharFormat bold = boldFormat(1);
        const TeCharFormat mask = boldMask();
        te_set_char_format(d, &r.range, &bold, &mask, 0);
        EXPECT_EQ(runs(d->charRuns), r.want);
    }
}

TEST_F(TeFormatsTest, OverlappingChangesKeepRunsMinimal)
{
    TeDocument* d = documentWithText("0123456789");
    const TeCharFormat mask = boldMask();
    const TeCharFormat bold = boldFormat(1);
    const TeRange first{2, 5};
    const TeRange second{4, 8};
    // The two ranges overlap at offset 4. Bold over 2 to 5 and then over 4 to 8 must end as one
    // run from 2 to 8, with no boundary left at 4 or 5.
    te_set_char_format(d, &first, &bold, &mask, 0);
    te_set_char_format(d, &second, &bold, &mask, 0);
    EXPECT_EQ(runs(d->charRuns), (Runs{{0, 0}, {2, 1}, {8, 0}, {12, 0}}));
    TeCharFormat italic{};
    italic.styles[kTeStyleItalic] = 1;
    TeCharFormat italicMask{};
    italicMask.styles[kTeStyleItalic] = -1;
    const TeRange inner{3, 6};
    te_set_char_format(d, &inner, &italic, &italicMask, 0);
    // Italic over 3 to 6 cuts the bold run in three. The middle part gets a new record with both
    // styles, and the part from 6 goes back to sharing index 1.
    EXPECT_EQ(runs(d->charRuns), (Runs{{0, 0}, {2, 1}, {3, 2}, {6, 1}, {8, 0}, {12, 0}}));
    const TeCharFormat* both = te_char_format_record(d, 2);
    EXPECT_EQ(both->styles[kTeStyleBold], 1);
    EXPECT_EQ(both->styles[kTeStyleItalic], 1);
}

TEST_F(TeFormatsTest, FormatAtTheCaret)
{
    // An empty document: run 0 takes the format at once.
    TeDocument* empty = te_lock_document(newDocument());
    te_unlock_document(empty->self);
    const TeCharFormat bold = boldFormat(1);
    const TeCharFormat mask = boldMask();
    // A null range means the caret.
    te_set_char_format(empty, nullptr, &bold, &mask, 0);
    // The index is looked up through the run, since the change may replace the record the run used
    // before.
    EXPECT_EQ(te_char_format_record(empty, runs(empty->charRuns)[0].second)->styles[kTeStyleBold], 1);
    EXPECT_EQ(te_char_format_record(empty, empty->insertionFormat)->styles[kTeStyleBold], 1);

    // Text already there: only the insertion format changes.
    TeDocument* d = documentWithText("text");
    te_set_char_format(d, nullptr, &bold, &mask, 0);
    EXPECT_EQ(runs(d->charRuns), (Runs{{0, 0}, {6, 0}}));
    EXPECT_EQ(te_char_format_record(d, d->insertionFormat)->styles[kTeStyleBold], 1);
    // Record 0 itself must stay plain: the text's run still uses it, so the insertion format has
    // to move to a record of its own.
    EXPECT_EQ(te_char_format_record(d, 0)->styles[kTeStyleBold], 0);

    TeCharFormat got{};
    TeCharFormat gotMask{};
    te_get_char_format(d, nullptr, false, &got, &gotMask);
    EXPECT_EQ(got.styles[kTeStyleBold], 1) << "with only a caret the insertion format is read";
}

TEST_F(TeFormatsTest, ReadingARangeOverDifferentSizesClearsTheSizeMask)
{
    TeDocument* d = documentWithText("small LARGE");
    TeCharFormat large{};
    // Sizes are 16.16 fixed point. The other fields of this format are zero but do no harm,
    // because the mask picks out the size alone.
    large.metrics[kTeMetricPointSize] = 24 << 16;
    TeCharFormat sizeMask{};
    sizeMask.metrics[kTeMetricPointSize] = -1;
    const TeRange tail{6, 11};
    te_set_char_format(d, &tail, &large, &sizeMask, 0);

    struct Row {
        const char* name;
        TeRange range;
        std::int32_t wantSize;
        bool wantSizeSame;
    };
    // The large run begins at 6. A range from 2 to 8 starts in the small run, so its 12 points are
    // returned with a size mask of 0, while 7 to 9 lies wholly in the large run and keeps the mask
    // set.
    const Row rows[] = {
        {"over both runs: the first run's format, the size differs", {2, 8}, 12 << 16, false},
        {"inside the large run", {7, 9}, 24 << 16, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeCharFormat got{};
        TeCharFormat mask{};
        // The return value is the offset at which the range begins.
        EXPECT_EQ(te_get_char_format(d, &r.range, false, &got, &mask), r.range.start);
        EXPECT_EQ(got.metrics[kTeMetricPointSize], r.wantSize);
        EXPECT_EQ(mask.metrics[kTeMetricPointSize] != 0, r.wantSizeSame);
        EXPECT_NE(mask.styles[kTeStyleBold], 0) << "bold is the same everywhere";
    }
}

TEST_F(TeFormatsTest, FontsAreSharedAndNamesCut)
{
    TeDocument* d = documentWithText("abc");
    TeFontEntry empty{};
    // 0xFFFF is the answer when no font was added, so a caller must not use it as an index.
    EXPECT_EQ(te_add_font(d, &empty), 0xFFFF) << "a font with no name is never added";

    TeFontEntry courier{};
    // The flag marks the name as ending in a zero byte. Names read back from a document begin with
    // a length byte instead, as the end of this test shows.
    courier.flags = kTeFontNameTerminated;
    std::strcpy(reinterpret_cast<char*>(courier.name), "Courier New");
    const std::int32_t index = te_add_font(d, &courier);
    // Index 0 is the font the document already has.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(te_add_font(d, &courier), index) << "the same names find the same entry";

    // Merging at the caret compares with the insertion format's font and keeps the caller's font.
    TeFontEntry merged = *te_font_record(d, 0);
    std::memset(merged.name, 0, sizeof(merged.name));
    merged.flags |= kTeFontNameTerminated;
    std::strcpy(reinterpret_cast<char*>(merged.name), "Courier New");
    TeFontEntry mergedMask{};
    te_get_font(d, nullptr, true, &merged, &mergedMask);
    EXPECT_STREQ(reinterpret_cast<const char*>(merged.name), "Courier New");
    EXPECT_EQ(mergedMask.name[0], 0) << "the insertion format's font has another name";
    EXPECT_NE(mergedMask.encoding, 0) << "fields equal in both stay counted";

    // Of the 70 characters 63 are kept, with the length in the byte before them.
    const std::string longName(70, 'n');
    const TeRange all{0, 3};
    te_set_font_name(d, longName.c_str(), &all, 0);
    TeFontEntry got{};
    TeFontEntry mask{};
    te_get_font(d, &all, false, &got, &mask);
    EXPECT_EQ(got.name[0], 63);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.name + 1), 63), longName.substr(0, 63));
}

TEST_F(TeFormatsTest, ParagraphFormatsCoverWholeParagraphs)
{
    TeDocument* d = documentWithText("one\rtwo\rthree");
    TeParaFormat centred{};
    centred.alignment = 1;
    TeParaFormat mask{};
    mask.alignment = -1;
    // The paragraph "two" with its return covers 4 to 8. The range from 5 to 6 is widened to that,
    // so the run starts at 4 and the next one at 8.
    const TeRange insideTwo{5, 6};
    te_set_para_format(d, &insideTwo, &centred, &mask, 0);
    EXPECT_EQ(runs(d->paraRuns), (Runs{{0, 0}, {4, 1}, {8, 0}, {15, 0}}));
    // An empty range still stands for the paragraph around it, 8 to 13 here, whereas an empty
    // range changes no character format.
    const TeRange insideThree{10, 10};
    te_set_para_format(d, &insideThree, &centred, &mask, 0);
    // The third paragraph now equals the second, so the run at 8 merges into the one at 4.
    EXPECT_EQ(runs(d->paraRuns), (Runs{{0, 0}, {4, 1}, {15, 1}})) << "no para run begins at the text length";

    TeParaFormat got{};
    TeParaFormat gotMask{};
    const TeRange all{0, 13};
    te_get_para_format(d, &all, false, &got, &gotMask);
    EXPECT_EQ(gotMask.alignment, 0) << "alignment differs over the text";
}

TEST_F(TeFormatsTest, TheEmptyLastParagraphTakesItsFormatWhereARunMayBeginAtTheEnd)
{
    TeParaFormat centred{};
    centred.alignment = 1;
    TeParaFormat mask{};
    mask.alignment = -1;
    struct Row {
        const char* name;
        std::uint32_t attributes;
        Runs want;
    };
    // The text "one" and its return have length 4, so the empty last paragraph starts at 4,
    // exactly the text length. A run may begin there only with the attribute; without it the
    // change has no place to go and the list stays as it was.
    const Row rows[] = {
        {"a run at the end is allowed", kTeAttrParaRunAtEnd, Runs{{0, 0}, {4, 1}, {6, 1}}},
        {"no run begins at the end", 0, Runs{{0, 0}, {6, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText("one\r");
        // The attribute has to be set before the format is applied, as it decides whether the run
        // can be inserted.
        d->attributes |= r.attributes;
        // The run list has no spare room, so the run inserted at the end moves it.
        te_compact_memory(d->paraRuns);
        const TeRange end{4, 4};
        te_set_para_format(d, &end, &centred, &mask, 0);
        EXPECT_EQ(runs(d->paraRuns), r.want);
        EXPECT_EQ(te_para_format_at(d, 4)->alignment, r.attributes ? 1 : 0);
        EXPECT_EQ(te_para_format_at(d, 0)->alignment, 0) << "the paragraph before keeps its format";
    }
}

TEST_F(TeFormatsTest, TheDefaultParagraphFormatIsDroppedOnceNoRunUsesIt)
{
    TeDocument* d = documentWithText("one\rtwo");
    // Character format 0 also has the insertion format as a user, but the paragraph default has
    // only its run, so replacing that run's format frees it.
    EXPECT_EQ(te_para_format_record(d, 0)->useCount, 1) << "run 0 is its only user";
    TeParaFormat centred{};
    centred.alignment = 1;
    TeParaFormat mask{};
    mask.alignment = -1;
    const TeRange all{0, 7};
    te_set_para_format(d, &all, &centred, &mask, 0);
    // With the default gone the centred format is the only record left, and it is found at index
    // 0.
    ASSERT_EQ(te_record_count(d->paraFormats), 1);
    EXPECT_EQ(te_para_format_record(d, 0)->alignment, 1);
    EXPECT_EQ(te_para_format_record(d, 0)->useCount, 1);
}

TEST_F(TeFormatsTest, IndentsAreNeverNegative)
{
    struct Row {
        const char* name;
        TeIndents given;
        TeIndents want;
    };
    // The first-line indent is relative to the left one. With left 10 and first -30 the line would
    // begin at -20, so first is raised to -10, which puts it at 0. With left 30 and first -10 it
    // begins at 20, and nothing changes.
    const Row rows[] = {
        {"negative left becomes 0", {-20, 5, 0}, {0, 5, 0}},
        {"negative right becomes 0", {10, -5, 0}, {10, 0, 0}},
        {"first line left of 0 is raised", {10, 0, -30}, {10, 0, -10}},
        {"hanging indent inside the left is kept", {30, 0, -10}, {30, 0, -10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText("para");
        // The order is top, left, bottom, right, so the page runs from 72 to 540 across.
        const TeRect page{0, 72, 720, 540};
        const TeRectSet pages = te_new_rect_set(&pool, &page);
        te_set_areas(d->self, kTeNullHandle, pages, kTeNullHandle);
        // The test gives up its own rectangle set at once, and the page edges read below must
        // still come out as 72 and 540.
        te_dispose_rect_set(pages);
        const TeRange all{0, 4};
        te_set_indents(d, &all, &r.given, nullptr, 0);
        TeIndents got{};
        // Starting at -1, which is neither page edge, shows that the call really fills both values
        // in.
        std::int32_t pageLeft = -1;
        std::int32_t pageRight = -1;
        te_get_indents(d, &all, &got, nullptr, &pageLeft, &pageRight);
        EXPECT_EQ(pageLeft, 72) << "the page container of the paragraph";
        EXPECT_EQ(pageRight, 540);
        EXPECT_EQ(got.left, r.want.left);
        EXPECT_EQ(got.right, r.want.right);
        EXPECT_EQ(got.first, r.want.first);
    }
}

TEST_F(TeFormatsTest, SmallCapitalsGetARelatedScaledFormat)
{
    TeDocument* d = documentWithText("Small Caps");
    TeCharFormat smallCaps{};
    smallCaps.styles[kTeStyleSmallCaps] = -1;
    TeCharFormat mask{};
    mask.styles[kTeStyleSmallCaps] = -1;
    const TeRange all{0, 10};
    te_set_char_format(d, &all, &smallCaps, &mask, 0);
    // The index comes from the run, since more than one record is made by the change.
    const TeCharFormat* format = te_char_format_record(d, runs(d->charRuns)[0].second);
    // The format refers to its scaled partner by index, so the partner stays in the table although
    // no run names it.
    ASSERT_GT(format->relatedIndex, 0);
    const TeCharFormat* related = te_char_format_record(d, format->relatedIndex);
    // The size is 12 * 0.75 = 9 points, in 16.16 fixed point.
    EXPECT_EQ(related->metrics[kTeMetricPointSize], 9 << 16) << "75 percent of 12 points";
    // The partner has the style turned off; it already carries the smaller size.
    EXPECT_EQ(related->styles[kTeStyleSmallCaps], 0);
    EXPECT_EQ(related->useCount, 1) << "one use for each use of the format that refers to it";
    // Back to plain: both go.
    const TeCharFormat plain{};
    // Dropping the small capitals format must also release the use it holds on its partner, or two
    // records would remain.
    te_set_char_format(d, &all, &plain, &mask, 0);
    EXPECT_EQ(te_record_count(d->charFormats), 1);
}

TEST_F(TeFormatsTest, MasksMergeAndApplyByField)
{
    TeCharFormat a{};
    TeCharFormat b{};
    b.styles[kTeStyleItalic] = 1;
    b.flags = 0x200;
    TeCharFormat mask{};
    // Merging in mode 0 only clears fields that differ, so the mask has to start full.
    te_fill_char_mask(&mask, 0xFF);
    te_merge_mask(&a, &b, &mask, kTeMaskChar, 0);
    EXPECT_EQ(mask.styles[kTeStyleItalic], 0);
    EXPECT_EQ(mask.flags, 0u);
    EXPECT_EQ(mask.styles[kTeStyleBold], -1);
    // Mode 1 works the other way: it starts from an empty mask and sets the fields that are equal.
    TeCharFormat none{};
    te_merge_mask(&a, &b, &none, kTeMaskChar, 1);
    EXPECT_EQ(none.styles[kTeStyleBold], -1) << "mode 1 marks what is equal";
    EXPECT_EQ(none.styles[kTeStyleItalic], 0);
    TeCharFormat target{};
    TeCharFormat italicOnly{};
    italicOnly.styles[kTeStyleItalic] = -1;
    // The result says whether anything changed. The flags of b stay behind, because their mask is
    // 0.
    EXPECT_TRUE(te_apply_masked(&target, &b, &italicOnly, sizeof(TeCharFormat)));
    EXPECT_EQ(target.styles[kTeStyleItalic], 1);
    EXPECT_EQ(target.flags, 0u);
    // The values are equal by now, so the same call reports no change.
    EXPECT_FALSE(te_apply_masked(&target, &b, &italicOnly, sizeof(TeCharFormat)));
}

// The mask is read in pairs of bytes, and where it is empty, eight bytes at a time: every lone mask
// byte, near every end of a block and of an odd or even count, copies its pair and only that pair.
TEST(TeApplyMasked, EachMaskedByteCopiesItsPairAlone)
{
    // The counts lie on and beside the multiples of eight, where reading in blocks gives way to
    // reading in pairs.
    for (std::int32_t count : {1, 2, 7, 8, 9, 15, 16, 17, 23, 24, 25}) {
        for (std::int32_t at = 0; at < count; ++at) {
            SCOPED_TRACE(testing::Message() << "count " << count << ", mask byte " << at);
            // The buffers are longer than the largest count, so a write past the count shows up
            // when the whole buffer is compared.
            std::vector<unsigned char> to(32, 0x11);
            std::vector<unsigned char> from(32, 0x22);
            std::vector<unsigned char> mask(32, 0);
            // One bit is enough: the bytes are copied whole, 0x22 in both places, and not combined
            // with the mask bit by bit.
            mask[at] = 0x01;
            std::vector<unsigned char> want = to;
            // Rounds down to the even start of the pair, so mask bytes 4 and 5 both give 4.
            const std::int32_t pair = at / 2 * 2;
            // A last single byte has no partner and is not copied: with count 7 and mask byte 6
            // the pair would need 8 bytes.
            const bool copies = pair + 2 <= count;
            if (copies)
                want[pair] = want[pair + 1] = 0x22;
            EXPECT_EQ(te_apply_masked(to.data(), from.data(), mask.data(), count), copies);
            EXPECT_EQ(to, want);
            EXPECT_FALSE(te_apply_masked(to.data(), from.data(), mask.data(), count)) << "equal pairs are no change";
        }
    }
}

TEST_F(TeFormatsTest, FindRunAndCursor)
{
    TeDocument* d = documentWithText("aaBBcc");
    const TeRange middle{2, 4};
    const TeCharFormat bold = boldFormat(1);
    const TeCharFormat mask = boldMask();
    te_set_char_format(d, &middle, &bold, &mask, 0);
    struct Row {
        std::int32_t offset;
        std::int32_t wantRun;
    };
    // Bold covers 2 to 4, so the runs begin at 0, 2 and 4. The text length 6 and anything beyond
    // it belong to the last real run, never to the closing entry, and negative offsets go to run
    // 0.
    const Row rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {100, 2}, {-5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        std::int32_t index = -1;
        te_char_run_at(d, r.offset, &index);
        EXPECT_EQ(index, r.wantRun);
    }
    TeFormatCursor cursor{};
    te_cursor_at(d, 0, &cursor, true);
    EXPECT_EQ(cursor.charFormat->styles[kTeStyleBold], 0);
    // The result tells whether the cursor entered another run: the move from 0 to 2 does, and the
    // step from 2 to 3 does not.
    EXPECT_TRUE(te_cursor_move(&cursor, 2));
    EXPECT_EQ(cursor.charFormat->styles[kTeStyleBold], 1);
    EXPECT_FALSE(te_cursor_move(&cursor, 1));
    EXPECT_TRUE(te_cursor_next_run(&cursor));
    EXPECT_EQ(cursor.offset, 4);
    EXPECT_FALSE(te_cursor_next_run(&cursor)) << "the sentinel lies beyond the text";
    // A move before the start stops at offset 0.
    te_cursor_move(&cursor, -100);
    EXPECT_EQ(cursor.offset, 0);
    // The call without a cursor ends the cursor's use, and the formats must then have no lock
    // left.
    te_cursor_at(d, 0, nullptr, false);
    EXPECT_EQ(te_lock_count(d->charFormats), 0);
    TeRange span{};
    // The span receives the whole run around the offset, 2 to 4, and not just the offset asked
    // about.
    EXPECT_EQ(te_format_flags_at(d, 3, &span), 0u);
    EXPECT_EQ(span.start, 2);
    EXPECT_EQ(span.end, 4);
}

TEST_F(TeFormatsTest, FormatMessagesReachEveryFormatWhenDropped)
{
    // The hook is a lambda without captures, so the list it writes to must be static, and it is
    // cleared because it outlives a single run of the test.
    static std::vector<int> messages;
    messages.clear();
    TeDocument* d = documentWithText("abcdef");
    TeCharFormat bold = boldFormat(1);
    // The full mask copies the hooks along with everything else, so the defaults are taken first
    // and just one is replaced. Otherwise the empty hooks of the new format would overwrite the
    // document's.
    bold.hooks = globals.defaultCharFormat.hooks;
    bold.hooks.formatMessage = [](TeDocument*, TeGlobals*, int message, TeMemHandle, TeCharFormat*) {
        messages.push_back(message);
    };
    TeCharFormat mask{};
    te_fill_char_mask(&mask, 0xFF);
    const TeRange some{1, 3};
    te_set_char_format(d, &some, &bold, &mask, 0);
    // The record is copied by value, because the next call changes the table it lies in.
    const TeCharFormat plain = te_char_format_record(d, 0)[0];
    te_set_char_format(d, &some, &plain, &mask, 0);
    // Applying the format sends this hook nothing. The single message comes when the last use of
    // the bold format goes.
    EXPECT_EQ(messages, std::vector<int>{kTeMessageDropped});
}


TEST_F(TeFormatsTest, FindingARunByItsFormat)
{
    TeDocument* d = documentWithText("aa bold bold cc");
    const TeCharFormat bold = boldFormat(1);
    const TeCharFormat mask = boldMask();
    const TeRange first{3, 7};
    const TeRange second{7, 12};
    te_set_char_format(d, &first, &bold, &mask, 0);
    TeCharFormat italic{};
    italic.styles[kTeStyleItalic] = 1;
    TeCharFormat italicMask{};
    italicMask.styles[kTeStyleItalic] = -1;
    // The range already has plain text, so it becomes italic first; the next call adds bold, which
    // leaves a run that differs from the first one in italic only.
    te_set_char_format(d, &second, &italic, &italicMask, 0);  // bold and italic: still bold
    te_set_char_format(d, &second, &bold, &mask, 0);
    // The offset goes in as the place to search from and comes back as the start of the match.
    std::int32_t offset = 0;
    std::int32_t end = 0;
    ASSERT_TRUE(te_find_format_run(d, &offset, &end, &bold, &mask));
    EXPECT_EQ(offset, 3);
    // The runs 3 to 7 and 7 to 12 have different formats, but the mask looks at bold alone, so
    // both match and the end is 12.
    EXPECT_EQ(end, 12) << "consecutive matching runs count as one";
    // Searching from the end of the match finds nothing, as the rest of the text is plain.
    offset = 12;
    EXPECT_FALSE(te_find_format_run(d, &offset, &end, &bold, &mask));
    std::int32_t charIndex = -1;
    std::int32_t paraIndex = -1;
    // This call adds a use to the formats at the offset, so the count becomes 2 with the run's
    // own. Each index returned must be released again, as done below, or its record could never be
    // dropped.
    te_format_usage_add(d, 4, &charIndex, &paraIndex, true);
    EXPECT_EQ(te_char_format_record(d, charIndex)->styles[kTeStyleBold], 1);
    EXPECT_EQ(te_char_format_record(d, charIndex)->useCount, 2);
    EXPECT_EQ(paraIndex, 0);
    te_release_char_format(d, charIndex);
    te_release_para_format(d, paraIndex);
}

TEST_F(TeFormatsTest, SelectedRangesAreOrderedSortedAndTrimmed)
{
    TeDocument* d = documentWithText("one two   three");
    // Each range takes two ends, so two ranges need four records. The pointer is taken after
    // resizing, which may move the list.
    te_set_record_count(d->selectionEnds, 4);
    auto* ends = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    ends[0].offset = 15;  // the later range first, its ends reversed
    ends[1].offset = 11;
    ends[2].offset = 4;
    ends[3].offset = 10;
    // Only this range asks for trimming: "two" with its three blanks, 4 to 10, shrinks to 4 to 7.
    ends[3].flags = kTeEndTrimBlanks;
    d->selectedRanges = 2;
    struct Row {
        const char* name;
        bool trim;
        bool paragraphs;
        std::vector<std::pair<std::int32_t, std::int32_t>> want;
    };
    // The whole text is one paragraph, so both ranges widen to 0 to 15. The second one's start is
    // then raised to 15, which leaves it empty but still in the list.
    const Row rows[] = {
        {"ordered and sorted", false, false, {{4, 10}, {11, 15}}},
        {"trailing blanks left out", true, false, {{4, 7}, {11, 15}}},
        {"widened to the paragraph, each begin raised to the previous end", false, true, {{0, 15}, {15, 15}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (const TeRange& range : te_selection_ranges(d, nullptr, r.paragraphs, r.trim)) {
            got.emplace_back(range.start, range.end);
        }
        EXPECT_EQ(got, r.want);
    }
    // The attribute overrides the request to trim, so the end stays at 10 even though trimming is
    // asked for.
    d->attributes |= kTeAttrKeepTrailingBlanks;
    EXPECT_EQ(te_selection_ranges(d, nullptr, false, true).front().end, 10);
    d->selectedRanges = 0;
    EXPECT_TRUE(te_selection_ranges(d, nullptr, false, false).empty()) << "only a caret";
}

// What the run-message hooks heard.
struct HeardRun {
    // The number 10, 11 or 14 tells which of the three functions below was called.
    int hook;
    int message;
    std::int32_t offset;
    std::string text;
    // Only the activation notice gives an end; the two text hooks leave it 0.
    std::int32_t end;
    std::int32_t values;
};
// The hooks are plain functions with no test object, so they write to this common list. A test
// must clear it before the call it checks.
std::vector<HeardRun> heardRuns;

void hearTextMessage(TeDocument*, TeDocument*, int message, TeCharFormat*, const unsigned char* text,
                     std::int32_t length, std::int32_t offset, std::int32_t value)
{
    // The text is built from the pointer and the length, since the bytes point at a part of the
    // text and need not end in a zero.
    heardRuns.push_back({10, message, offset, std::string(reinterpret_cast<const char*>(text), length), 0, value});
}

void hearMessage(TeDocument*, int message, TeCharFormat*, const unsigned char* text, std::int32_t length,
                 std::int32_t offset, std::int32_t value)
{
    heardRuns.push_back({11, message, offset, std::string(reinterpret_cast<const char*>(text), length), 0, value});
}

void hearActivation(TeDocument*, TeCharFormat*, std::int32_t begin, std::int32_t end, std::int32_t a, std::int32_t b,
                    std::int32_t c)
{
    // The three values are packed as decimal digits, so 7, 8 and 9 give 789 and a swapped order
    // would show. They must stay below 10 for this to hold.
    heardRuns.push_back({14, 0, begin, "", end, a * 100 + b * 10 + c});
}

// Gives [begin, end) a format with the flags and the three run hooks.
void flagRange(TeDocument* d, TeGlobals* globals, TeRange range, std::uint32_t flags)
{
    TeCharFormat format{};
    format.flags = flags;
    // The default hooks are copied before three are replaced, because the mask below covers the
    // whole hook structure.
    format.hooks = globals->defaultCharFormat.hooks;
    format.hooks.runTextMessage = hearTextMessage;
    format.hooks.runMessage = hearMessage;
    format.hooks.activationNotice = hearActivation;
    // Only the flags and the hooks are masked in, so the styles, size and font of the range stay
    // as they are.
    TeCharFormat mask{};
    std::memset(&mask.flags, 0xFF, sizeof(mask.flags));
    std::memset(static_cast<void*>(&mask.hooks), 0xFF, sizeof(mask.hooks));
    te_set_char_format(d, &range, &format, &mask, 0);
}

std::string documentText(TeDocument* d, std::int32_t begin, std::int32_t end)
{
    std::string text;
    // Reading byte by byte through the document works across chunk boundaries; the end is
    // exclusive.
    for (std::int32_t at = begin; at < end; ++at) {
        text += static_cast<char>(te_text_byte(d, at));
    }
    return text;
}

TEST_F(TeFormatsTest, RunMessagesReachOnlyFlaggedRunsWithTheTextInsideTheRange)
{
    TeDocument* d = documentWithText("aaTOLDbbACTIVEcc");
    flagRange(d, &globals, TeRange{2, 6}, kTeFormatRunMessages);
    flagRange(d, &globals, TeRange{8, 14}, kTeFormatActivation);
    struct Row {
        const char* name;
        std::int32_t begin;
        std::int32_t length;
        int kind;
        std::vector<HeardRun> want;
    };
    // "TOLD" covers 2 to 6 and "ACTIVE" 8 to 14. A start of 3 with length 2 is cut to "OL". The
    // range from 6 covers all of "ACTIVE" but hears nothing, as that run carries the other flag.
    // An activation notice is not cut: asking for one character at 10 gives the whole span 8 to
    // 14.
    const Row rows[] = {
        {"kind 0: the flagged run's text", 0, 16, kTeRunTextMessage, {{10, 5, 2, "TOLD", 0, 7}}},
        {"kind 1: cut to the range", 3, 2, kTeRunMessage, {{11, 5, 3, "OL", 0, 7}}},
        {"a range beside the run hears nothing", 6, 10, kTeRunMessage, {}},
        {"an empty range hears nothing", 3, 0, kTeRunTextMessage, {}},
        {"a range past the text is cut to it", 4, 1000, kTeRunTextMessage, {{10, 5, 4, "LD", 0, 7}}},
        {"kind 2: the activation run's span and the values", 10, 1, kTeRunActivation, {{14, 0, 8, "", 14, 789}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        heardRuns.clear();
        // The text hooks receive only the first of the three values, 7, and the activation notice
        // receives all of them.
        te_run_messages(d, nullptr, kTeRunCopied, r.begin, r.length, r.kind, 7, 8, 9);
        // The count is asserted because the loop below indexes both lists by it.
        ASSERT_EQ(heardRuns.size(), r.want.size());
        for (std::size_t i = 0; i < r.want.size(); ++i) {
            EXPECT_EQ(heardRuns[i].hook, r.want[i].hook);
            EXPECT_EQ(heardRuns[i].message, r.want[i].message);
            EXPECT_EQ(heardRuns[i].offset, r.want[i].offset);
            EXPECT_EQ(heardRuns[i].text, r.want[i].text);
            EXPECT_EQ(heardRuns[i].end, r.want[i].end);
            EXPECT_EQ(heardRuns[i].values, r.want[i].values);
        }
    }
}

TEST_F(TeFormatsTest, ARunCrossingChunksIsToldOncePerChunk)
{
    std::string text;
    for (int i = 0; text.size() < 9000; ++i) {
        // The numbered words make each stretch of text different, so a piece taken from the wrong
        // place would not compare equal.
        text += "word" + std::to_string(i) + " ";
    }
    TeDocument* d = documentWithText(text);
    // The call is repeated until it reports nothing more to do, so the chunk boundary read below
    // is a settled one.
    while (te_balance_chunks(d)) {
    }
    ASSERT_GT(te_chunk_count(d), 1);
    const auto* chunks = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    // The first chunk starts at offset 0, so its end is also the document offset at which the
    // second begins.
    const std::int32_t boundary = chunks[0].end;
    // The run reaches 100 bytes to each side of the boundary, so one run has to be told in two
    // pieces of 100.
    const TeRange flagged{boundary - 100, boundary + 100};
    flagRange(d, &globals, flagged, kTeFormatRunMessages);
    heardRuns.clear();
    te_run_messages(d, nullptr, kTeRunPasted, 0, d->textLength, kTeRunTextMessage, 0, 0, 0);
    ASSERT_EQ(heardRuns.size(), 2u) << "no piece reaches past the end of its chunk";
    EXPECT_EQ(heardRuns[0].offset, flagged.start);
    EXPECT_EQ(heardRuns[0].text.size(), 100u);
    EXPECT_EQ(heardRuns[1].offset, boundary);
    // Joined together, the pieces must give the flagged text exactly, with nothing lost or
    // repeated at the boundary.
    EXPECT_EQ(heardRuns[0].text + heardRuns[1].text, documentText(d, flagged.start, flagged.end));
}

} // namespace
