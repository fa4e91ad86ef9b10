// Tests of the editing core: stored offsets kept in step, typing and its keys, the typing buffer, long and plain insertion.
#include "TeEditingFixture.h"

#include "DoubleByteFont.h"

#include "TeCharClass.h"
#include "TeCharPosCache.h"
#include "TeHilite.h"
#include "TeRectSet.h"
#include "TeLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// A snapshot of the offsets a document stores, in plain vectors, so that a row can state the whole
// expected result. The selection ends form one flat list with two entries for each range: [2, 4)
// and [6, 8) are read as {2, 4, 6, 8}.
struct Kept {
    std::vector<std::int32_t> runs;
    std::vector<std::int32_t> ends;
    std::vector<TeRange> links;
    TeRange marked;
    std::vector<std::int32_t> rangeList;
};

// The new record goes in at index 0, ahead of whatever the list already holds. That position
// matters to keptOf, which leaves out the last record.
void addLink(TeDocument* d, TeRange span)
{
    // The record is set to its default value before the two ends are filled in, so no field is
    // left with what the memory held before. The list is unlocked once the record is complete, and
    // the pointer is not used after that.
    auto* link = static_cast<TeLinkSpan*>(te_insert_records(d->linkSources, 0, 1));
    *link = TeLinkSpan{};
    link->begin = span.start;
    link->end = span.end;
    te_unlock_memory(d->linkSources);
}

Kept keptOf(TeDocument* d)
{
    Kept k;
    k.runs = TeEditingTest::runStarts(d->charRuns);
    for (std::int32_t i = 0; i < te_record_count(d->selectionEnds); ++i) {
        k.ends.push_back(te_selection_end(d, i)->offset);
    }
    // The loop stops one short, so the last record is not reported as a link. A list with a single
    // record therefore gives an empty vector, which is what the rows that delete the whole link
    // expect.
    for (std::int32_t i = 0; i + 1 < te_record_count(d->linkSources); ++i) {
        const auto* span = static_cast<const TeLinkSpan*>(te_record_pointer(d->linkSources, i, false));
        k.links.push_back(TeRange{span->begin, span->end});
    }
    k.marked = *static_cast<const TeRange*>(te_record_pointer(d->markedRanges, 0, false));
    for (std::int32_t i = 0; i < te_record_count(d->rangeList); ++i) {
        k.rangeList.push_back(static_cast<const TeRangeKey*>(te_record_pointer(d->rangeList, i, false))->offset);
    }
    return k;
}

// The tests call this directly inside EXPECT_TRUE and stream the two offsets themselves, so a
// failure still shows the range that was found.
bool operator==(const TeRange& a, const TeRange& b)
{
    return a.start == b.start && a.end == b.end;
}

// Every kind of stored offset, each placed on a boundary the edits below meet: runs at 3 and 6,
// selected ranges [2, 4) and [6, 8), a link [3, 6), a marked range [4, 7) and a range-list entry at 5.
TEST_F(TeEditingTest, StoredOffsetsKeepInStepWithInsertsAndDeletes)
{
    // One edit and the offsets expected after it. An empty inserted string selects the deletion
    // branch, so deleteEnd means something only in those rows and is 0 in the others.
    struct Row {
        const char* name;
        std::int32_t at;
        std::string inserted;  // empty: delete [at, deleteEnd)
        std::int32_t deleteEnd;
        Kept want;
    };
    // On an insertion, an offset at the insertion point moves, except the first run's start at 0
    // and a link's end. With "xy" at 6 the run start 6 becomes 8 and the selected range [6, 8)
    // becomes [8, 10), while the link stays [3, 6). On a deletion, offsets inside it fall to its
    // start: deleting [3, 6) turns the marked range [4, 7) into [3, 4). A link or range-list entry
    // wholly inside the deleted text disappears.
    const Row rows[] = {
        {"insert at the start", 0, "xy", 0, {{0, 5, 8}, {4, 6, 8, 10}, {{5, 8}}, {6, 9}, {7}}},
        {"insert at a run start: the text takes the run before", 3, "xy", 0,
         {{0, 5, 8}, {2, 6, 8, 10}, {{5, 8}}, {6, 9}, {7}}},
        {"insert at a link's end and a range's start", 6, "xy", 0, {{0, 3, 8}, {2, 4, 8, 10}, {{3, 6}}, {4, 9}, {5}}},
        {"insert at the text's end", 10, "xy", 0, {{0, 3, 6}, {2, 4, 6, 8}, {{3, 6}}, {4, 7}, {5}}},
        {"delete across a run start", 2, "", 4, {{0, 2, 4}, {2, 2, 4, 6}, {{2, 4}}, {2, 5}, {3}}},
        {"delete a whole run: the text after keeps its format", 3, "", 6, {{0, 3}, {2, 3, 3, 5}, {}, {3, 4}, {}}},
        {"delete everything", 0, "", 10, {{0}, {0, 0, 0, 0}, {}, {0, 0}, {}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = editable("0123456789");
        style(d, TeRange{3, 6}, kTeStyleBold);
        style(d, TeRange{6, 10}, kTeStyleItalic);
        const TeRange ranges[] = {{2, 4}, {6, 8}};
        te_set_selection_list(d->self, ranges, 2, 0, 0);
        addLink(d, TeRange{3, 6});
        d->markedRanges = te_new_memory_with_id(&pool, sizeof(TeRange), 1, 0, d->memoryId);
        *static_cast<TeRange*>(te_record_pointer(d->markedRanges, 0, false)) = TeRange{4, 7};
        *static_cast<TeRangeKey*>(te_append_records(d->rangeList, 1, true)) = TeRangeKey{5, 1, 0};
        te_unlock_memory(d->rangeList);
        // Taken before the edit, from a character in the last run. The same index is expected
        // after the bold run is deleted, so it identifies the format and not the run's place in
        // the list.
        const std::int32_t italic = te_char_run_at(d, 7, nullptr)->index;

        if (r.inserted.empty()) {
            te_delete_range(d, r.at, r.deleteEnd, nullptr);
        } else {
            te_insert_bytes(d, r.inserted.data(), static_cast<std::int32_t>(r.inserted.size()), r.at, kTeInsertPlain,
                            nullptr);
        }
        const Kept k = keptOf(d);
        EXPECT_EQ(k.runs, r.want.runs);
        EXPECT_EQ(k.ends, r.want.ends);
        EXPECT_EQ(k.links.size(), r.want.links.size());
        // The size check above does not end the test, so the loop runs only to the shorter length
        // and cannot index past either list.
        for (std::size_t i = 0; i < std::min(k.links.size(), r.want.links.size()); ++i) {
            EXPECT_TRUE(k.links[i] == r.want.links[i]) << k.links[i].start << "," << k.links[i].end;
        }
        EXPECT_TRUE(k.marked == r.want.marked) << k.marked.start << "," << k.marked.end;
        EXPECT_EQ(k.rangeList, r.want.rangeList);
        // After everything is deleted there is no last character to ask about. In the row that
        // inserts at offset 10 the last character is the new text, which must have taken the
        // italic run before it.
        if (d->textLength > 0) {
            EXPECT_EQ(te_char_run_at(d, d->textLength - 1, nullptr)->index, italic) << "the last text kept its format";
        }
        dispose(d);
    }
}

// The chunks, the position-cache keys of later chunks and the line marks move with an edit in an
// earlier chunk; the lines laid out afterwards equal those of the same text laid out afresh.
TEST_F(TeEditingTest, ChunksCacheKeysAndLineMarksFollowEdits)
{
    // Set before the document is built, so that about 400 bytes of text are split into several
    // chunks. The test needs at least three, because it watches the one at index 2 while editing
    // far ahead of it.
    globals.largestChunk = 64;
    std::string words;
    for (int i = 0; i < 60; ++i) {
        words += "word" + std::to_string(i) + (i % 9 == 8 ? "\r" : " ");
    }
    TeDocument* d = editable(words, 120);
    ASSERT_GE(te_record_count(d->chunks), 3);
    TeTextChunk* third = chunkAt(d, 2);
    TeMemHandle positions = kTeNullHandle;
    TeMemHandle classes = kTeNullHandle;
    // The measurement is released at once, since only its side effect is wanted: it leaves an
    // entry in the position cache for this chunk. The ASSERT on the key below makes sure the entry
    // exists, as the later comparisons would prove little without it.
    te_measure_chunk(d, third, &positions, &classes);
    te_release_measure(d, positions, classes);
    // The cache lives in the globals, so slots are filtered by document, and slots with a negative
    // key are left out. The keys are sorted so that the comparison does not depend on which slot
    // holds which chunk.
    auto slotKeys = [&] {
        std::vector<std::int32_t> keys;
        for (const TeCharPosSlot& slot : globals.charPosCache) {
            if (slot.documentId == static_cast<std::int32_t>(d->memoryId) && slot.key >= 0) {
                keys.push_back(slot.key);
            }
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    // The expected effect of an edit on the keys: those strictly greater than the edit's offset
    // move by the change in length, and a key equal to it stays. It works on a copy, so calls can
    // be nested to describe two edits in turn.
    auto shifted = [](std::vector<std::int32_t> keys, std::int32_t after, std::int32_t by) {
        for (std::int32_t& k : keys) {
            k += k > after ? by : 0;
        }
        return keys;
    };
    const std::int32_t key = chunkAt(d, 2)->begin;
    const std::vector<std::int32_t> before = slotKeys();
    ASSERT_NE(std::find(before.begin(), before.end(), key), before.end());

    te_insert_bytes(d, "abc", 3, 5, kTeInsertPlain, nullptr);
    EXPECT_EQ(chunkAt(d, 2)->begin, key + 3);
    EXPECT_EQ(slotKeys(), shifted(before, 5, 3));
    // Deleting [2, 9) takes out 7 bytes. Together with the 3 inserted before, the watched chunk's
    // start moves by 3 - 7 = -4 from its first value.
    te_delete_range(d, 2, 9, nullptr);
    EXPECT_EQ(chunkAt(d, 2)->begin, key - 4);
    EXPECT_EQ(slotKeys(), shifted(shifted(before, 5, 3), 2, -7));
    expectChunksCover(d);

    // The comparison document gets the same chunk boundaries, so a difference in the lines comes
    // from the incremental layout and not from a different split of the text.
    TeDocument* fresh = sameChunks(d, 120);
    EXPECT_EQ(displayLines(d), displayLines(fresh));
}

// Random edits through the editing core's own operations, laid out now and then, several edits
// often waiting for one layout: after each the chunks cover the text, and the incrementally rebuilt
// lines are those of a fresh layout of the same text in the same chunks. The seeds are those that
// found a line kept from before an earlier edit, a chunk going on with a line whose start moved,
// and a chunk built after one that changed height without being moved first.
TEST_F(TeEditingTest, RandomEditsLayOutAsAFreshDocument)
{
    globals.largestChunk = 96;
    const char* pieces[] = {"a", "bc ", "\r", "longer words here ", "\t", "x y z "};
    for (const std::uint32_t seed : {20261214u, 1u, 3u}) {
        SCOPED_TRACE(seed);
        // The generator's sequence is fixed by the C++ standard, but that of
        // uniform_int_distribution is left to the library, so a seed repeats the same edits only
        // with the same standard library. Adding, removing or moving a draw in the loop also
        // changes every later edit, and the listed seeds would then no longer lead to the cases
        // they were picked for.
        std::mt19937 random(seed);
        // A plain string that receives each edit alongside the document and serves as the
        // reference for its text.
        std::string model = "The quick brown fox\rjumps over the lazy dog.\r";
        TeDocument* d = editable(model, 150);
        for (int step = 0; step < 2000; ++step) {
            const std::int32_t length = d->textLength;
            const std::int32_t at = std::uniform_int_distribution<std::int32_t>(0, length)(random);
            // About two steps in three insert, so the text tends to survive the deletions. An
            // empty text forces an insertion because there is nothing to delete.
            if (random() % 3 != 0 || length == 0) {
                const std::string piece = pieces[random() % std::size(pieces)];
                TeChangedRange changed{};
                // The changed range is passed in about half of the edits and null in the rest, so
                // both ways of calling are exercised. The deletion below does the same.
                te_insert_bytes(d, piece.data(), static_cast<std::int32_t>(piece.size()), at, kTeInsertPlain,
                                random() % 2 ? &changed : nullptr);
                model.insert(static_cast<std::size_t>(at), piece);
            } else {
                // The end is clamped to the text. If the offset drawn is the text's end, this
                // gives an empty deletion, which must leave the document as it was; erasing
                // nothing at the end of the model is valid too.
                const std::int32_t end = std::min(length, at + std::uniform_int_distribution<std::int32_t>(1, 40)(random));
                TeChangedRange changed{};
                te_delete_range(d, at, end, random() % 2 ? &changed : nullptr);
                model.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(end - at));
            }
            if (random() % 4 == 0) {
                te_balance_chunks(d);
            }
            SCOPED_TRACE(step);
            // These are ASSERTs because after the first difference the model and the document no
            // longer match, and later steps would only add noise. The two traces give the seed and
            // the step.
            ASSERT_EQ(text(d), model);
            expectChunksCover(d);
            // Only every fifth step compares lines, so up to five edits and their balancing wait
            // for one layout. Comparing after each step would lay out after each edit and never
            // reach the cases with several edits pending.
            if (step % 5 == 4) {
                TeDocument* fresh = sameChunks(d, 150);
                ASSERT_EQ(displayLines(d), displayLines(fresh));
                dispose(fresh);
            }
        }
        dispose(d);
    }
}

// Two edits before one layout: the lines the first edit left to build again are built, not kept
// from the old layout once the second edit's lines meet old ones again.
TEST_F(TeEditingTest, LinesOfAnEarlierEditAreBuiltAfterALaterOne)
{
    std::string model = "\tl\tger wo\rrd\rs hx y z erlonger words herelonger words here  c";
    TeDocument* d = editable(model, 150);
    // The deletion removes " hx " from the third paragraph, then the tab goes into the first, at
    // 6. The later edit lies earlier in the text, so neither offset needs adjusting. Nothing may
    // ask for the lines between the two calls, as that would lay out the first edit by itself.
    te_delete_range(d, 14, 18, nullptr);
    te_insert_bytes(d, "\t", 1, 6, kTeInsertPlain, nullptr);
    model.erase(14, 4);
    model.insert(6, "\t");
    EXPECT_EQ(displayLines(d), displayLines(editable(model, 150)));
}

// Each row types a whole string with one set of modifiers and checks both the text and the
// selection. Editing and movement keys arrive as characters in the typed string, so their order
// among ordinary characters matters.
TEST_F(TeEditingTest, TypingActsOnItsControlCharacters)
{
    struct Row {
        const char* name;
        std::string start;
        std::int32_t caret;
        std::string typed;
        int modifiers;
        std::string want;
        TeRange selection;
    };
    // One-character strings, so that + can join them to literals. In "ab", backspace, "c", left,
    // "x" the text goes from "ab" to "a" to "ac"; the caret then steps back between the two
    // letters, giving "axc" with the caret at 2.
    const std::string bs(1, '\b');
    const std::string del(1, '\x7f');
    const std::string left(1, '\x1c');
    const std::string right(1, '\x1d');
    const Row rows[] = {
        {"plain typing", "", 0, "abc", 0, "abc", {3, 3}},
        {"backspace removes the character before", "abcd", 2, bs, 0, "acd", {1, 1}},
        {"delete removes the character after", "abcd", 2, del, 0, "abd", {2, 2}},
        {"backspace at the start changes nothing", "abcd", 0, bs, 0, "abcd", {0, 0}},
        {"delete at the end changes nothing", "abcd", 4, del, 0, "abcd", {4, 4}},
        {"keys inside typed text act in order", "", 0, "ab" + bs + "c" + left + "x", 0, "axc", {2, 2}},
        {"arrows move the caret", "abcd", 2, left + left + right, 0, "abcd", {1, 1}},
        {"shift-arrows extend from the caret", "abcd", 1, right + right, kTeKeyExtend, "abcd", {1, 3}},
        {"control-arrow moves to the next word", "one two three", 1, right, kTeKeyWords, "one two three", {4, 4}},
        {"control-arrow back to the word's start", "one two three", 9, left, kTeKeyWords, "one two three", {8, 8}},
        {"control-arrow back from a word's start", "one two three", 8, left, kTeKeyWords, "one two three", {4, 4}},
        {"control-arrow passes a comma and the blank after it", "in, then", 2, right, kTeKeyWords, "in, then", {4, 4}},
        {"control-arrow passes a full stop and its blanks", "out.  (so) now", 3, right, kTeKeyWords, "out.  (so) now",
         {6, 6}},
        {"control-arrow passes a closing bracket and its blank", "(so) now", 3, right, kTeKeyWords, "(so) now", {5, 5}},
        {"control-arrow stops at a paragraph end", "so.\rnow", 2, right, kTeKeyWords, "so.\rnow", {3, 3}},
        {"a run starting with the ignored character is not inserted", "ab", 1, std::string(1, '\0') + "xy", 0, "ab",
         {1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = editable(r.start);
        te_set_selection(d->self, r.caret, r.caret, 0, 0);
        type(d, r.typed, r.modifiers);
        EXPECT_EQ(text(d), r.want);
        const TeRange s = selection(d);
        EXPECT_EQ(s.start, r.selection.start);
        EXPECT_EQ(s.end, r.selection.end);
        expectChunksCover(d);
        dispose(d);
    }
}

// Typing over the ignored character: the step is skipped whole, so the measured chunk, the change
// notices and the count towards balancing stay as they were; plain insertion takes the byte as text.
TEST_F(TeEditingTest, IgnoredCharacterRunSkipsTheWholeInsertionStep)
{
    // Static so that the hook below can count without capturing anything. It keeps its value from
    // one row to the next and is therefore set to 0 for each document.
    static int notices;
    struct Row {
        const char* name;
        int mode;
        std::string want;
        int wantNotices;
    };
    const std::string ignored(1, '\0');
    const Row rows[] = {
        {"typed, it is skipped", kTeInsertTyping, "abcdef", 0},
        {"typed into the buffer's flush, it is skipped", kTeInsertFlush, "abcdef", 0},
        {"inserted plainly, it is text", kTeInsertPlain, "abc" + ignored + "xydef", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = editable("abcdef");
        notices = 0;
        // Installed after the document is built, so notices from setting up its text are not
        // counted.
        d->hooks.textChanged = [](TeDocument*, std::int32_t, std::int32_t) { ++notices; };
        te_set_selection(d->self, 3, 3, 0, 0);
        TeMemHandle positions = kTeNullHandle;
        TeMemHandle classes = kTeNullHandle;
        // Measures the chunk before the insertion so that the position cache holds an entry for
        // it. The check further down is about that entry: it has to match the text whether the
        // insertion was skipped or carried out.
        te_measure_chunk(d, te_chunk_record(d, 0), &positions, &classes);
        te_release_measure(d, positions, classes);
        const std::int32_t counted = d->insertedSinceBalance;
        const std::string bytes = ignored + "xy";
        // The length is passed explicitly as 3, since the first byte is zero and would end a C
        // string at once.
        te_insert_text(d->self, bytes.data(), 3, 3, r.mode, 0, 0);
        EXPECT_EQ(text(d), r.want);
        EXPECT_EQ(notices, r.wantNotices);
        EXPECT_EQ(d->insertedSinceBalance, counted + (r.wantNotices ? 3 : 0));
        // The cached positions still describe the chunk's text, byte for byte.
        const std::int32_t* p = te_measure_chunk(d, te_chunk_record(d, 0), &positions, &classes);
        // Copied out before the release, because the pointer leads into the measured memory.
        const std::vector<std::int32_t> cached(p, p + te_record_count(positions));
        te_release_measure(d, positions, classes);
        // Drops the cached entry so that the next call measures from the text. Without this the
        // cached positions would be compared with themselves.
        te_forget_measures(d);
        p = te_measure_chunk(d, te_chunk_record(d, 0), &positions, &classes);
        EXPECT_EQ(cached, std::vector<std::int32_t>(p, p + te_record_count(positions)));
        te_release_measure(d, positions, classes);
        expectChunksCover(d);
        d->hooks.textChanged = nullptr;
        dispose(d);
    }
}

// The expected bytes are those of Windows code page 1252: 0x93 and 0x94 are the opening and
// closing double quotes, and 0x92 is the closing single quote that serves as an apostrophe. Each
// replaces one typed byte, so offsets are the same as for straight quotes.
TEST_F(TeEditingTest, TypedQuotesBecomeTypographicUnderTheConversionBit)
{
    struct Row {
        const char* name;
        std::uint32_t attributes;
        std::string typed;
        std::string want;
    };
    const Row rows[] = {
        {"double quotes open and close", kTeAttrConvertTyping, "\"word\"", "\x93word\x94"},
        {"an apostrophe closes", kTeAttrConvertTyping, "it's", "it\x92s"},
        {"without the bit they stay straight", 0, "\"it's\"", "\"it's\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = editable("");
        te_set_attributes(d->self, r.attributes);
        type(d, r.typed);
        EXPECT_EQ(text(d), r.want);
        dispose(d);
    }
}

// The typed character takes the place of [4, 7), which leaves the caret at 5. Backspace over a
// selection deletes just the selection: [0, 3) goes and the blank after it stays. A range count of
// 0 afterwards means that only a caret is left.
TEST_F(TeEditingTest, TypingOverASelectionReplacesIt)
{
    TeDocument* d = editable("one two three");
    te_set_selection(d->self, 4, 7, 0, 0);
    type(d, "2");
    EXPECT_EQ(text(d), "one 2 three");
    EXPECT_EQ(selection(d).start, 5);
    te_set_selection(d->self, 0, 3, 0, 0);
    type(d, "\b");
    EXPECT_EQ(text(d), " 2 three");
    EXPECT_EQ(te_selection_range_count(d->self), 0);
}

TEST_F(TeEditingTest, TypedTextTakesTheInsertionStyle)
{
    TeDocument* d = editable("plain");
    te_set_selection(d->self, 5, 5, 0, 0);
    TeCharFormat bold{};
    // The values hold the new setting and the mask, with -1 in the same field, tells which
    // settings to apply. The other fields of the mask stay 0, so they change nothing.
    bold.styles[kTeStyleBold] = 1;
    TeCharFormat mask{};
    mask.styles[kTeStyleBold] = -1;
    // The null range, with only a caret set, changes no existing text: the format waits for what
    // is typed next. The check at offset 2 confirms that "plain" is not bold.
    te_set_char_format(d, nullptr, &bold, &mask, 0);
    type(d, "BOLD");
    EXPECT_EQ(text(d), "plainBOLD");
    EXPECT_EQ(te_char_format_at(d, 2)->styles[kTeStyleBold], 0);
    EXPECT_EQ(te_char_format_at(d, 6)->styles[kTeStyleBold], 1);
    // After a deletion the typing takes the format of what was deleted first.
    te_set_selection(d->self, 5, 9, 0, 0);
    // Backspace removes "BOLD", leaving only plain text before the caret. The next letter must
    // still be bold, so the format has to be remembered from the deleted text and not taken from
    // its neighbour.
    type(d, "\b");
    type(d, "B");
    EXPECT_EQ(te_char_format_at(d, 5)->styles[kTeStyleBold], 1);
}

TEST_F(TeEditingTest, TypingBufferCollectsUntilFlushed)
{
    TeDocument* d = editable("");
    TeDocHooks hooks{};
    // The current hooks are read first and written back with one changed, so the document keeps
    // the others.
    te_get_doc_hooks(d->self, &hooks);
    // With a result of 1 the typed text is held back: the calls that follow leave the text length
    // at 0 until something flushes the buffer.
    hooks.typingBuffer = [](TeDocument*, const char*, std::int32_t) -> std::int32_t { return 1; };
    te_set_doc_hooks(d->self, &hooks, false);

    EXPECT_EQ(te_insert_text(d->self, "ab", 2, -1, kTeInsertTyping, 0, 1), 0);
    EXPECT_EQ(d->textLength, 0) << "buffered";
    te_insert_text(d->self, "c", 1, -1, kTeInsertTyping, 0, 1);
    EXPECT_EQ(d->textLength, 0);
    // Shift or Control typing is never buffered: it flushes what waits and goes in after it.
    te_insert_text(d->self, "D", 1, -1, kTeInsertTyping, kTeKeyExtend, 0);
    EXPECT_EQ(text(d), "abcD");
    // This mode is held back as plain typing is, so the text stays "abcD" until the selection
    // changes.
    te_insert_text(d->self, "ef", 2, -1, kTeInsertBuffered, 0, 1);
    EXPECT_EQ(text(d), "abcD");
    // A selection change puts the waiting text in where it was typed, not where the caret goes.
    te_set_selection(d->self, 0, 0, 0, 0);
    EXPECT_EQ(text(d), "abcDef");
    EXPECT_EQ(selection(d).start, 0);
    // False because the selection change has already emptied the buffer and nothing is waiting.
    EXPECT_FALSE(te_flush_typing(d->self));
}

TEST_F(TeEditingTest, LongInsertionGoesInPiecesAndBalancesChunks)
{
    TeDocument* d = editable("start end");
    std::string big;
    for (int i = 0; big.size() < 10000; ++i) {
        big += "filler " + std::to_string(i) + (i % 11 == 10 ? "\r" : " ");
    }
    // The loop ends only after passing 10000 bytes, in the middle of a word or not, so the text is
    // cut to the exact length passed to the insertion.
    big.resize(10000);
    te_insert_text(d->self, big.data(), 10000, 6, kTeInsertPlain, 0, 0);
    EXPECT_EQ(text(d), "start " + big + "end");
    expectChunksCover(d);
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        EXPECT_LE(chunkAt(d, i)->end - chunkAt(d, i)->begin, 4096);
    }
    // The count is well below the 10000 bytes inserted, so balancing ran during the insertion and
    // the count began again. The exact figure depends on how the insertion is cut up and when
    // balancing is due; changing either changes it.
    EXPECT_EQ(d->insertedSinceBalance, 257);
    EXPECT_EQ(selection(d).start, 0) << "the caret before the insertion point stays";
}

// The backspace and the zero byte act as commands or are skipped in typing, but plain insertion
// stores them. The zero is appended as a character because a literal would end there, and the
// length of 4 is passed for the same reason.
TEST_F(TeEditingTest, PlainInsertionKeepsControlCharactersAsText)
{
    TeDocument* d = editable("ab");
    const std::string bytes = std::string("x\b") + '\0' + "y";
    te_insert_text(d->self, bytes.data(), 4, 1, kTeInsertPlain, 0, 0);
    EXPECT_EQ(text(d), std::string("ax\b") + '\0' + "yb");
}

TEST_F(TeEditingTest, DeletingInsideADoubleByteCharacterTakesTheWholeCharacter)
{
    const std::string kanji = "\x88\x9f";
    for (const bool backwards : {true, false}) {
        SCOPED_TRACE(backwards ? "backspace after it" : "delete before it");
        TeDocument* d = editable("a" + kanji + "b");
        // The font covers all four bytes: "a", the two bytes of the one character, and "b". It
        // must be set before the key is typed, since it is what makes the two bytes count as one
        // character. From either side the key removes [1, 3) and leaves the caret at 1.
        testsupport::UseDoubleByteFont(d, TeRange{0, 4});
        te_set_selection(d->self, backwards ? 3 : 1, backwards ? 3 : 1, 0, 0);
        type(d, backwards ? "\b" : "\x7f");
        EXPECT_EQ(text(d), "ab");
        EXPECT_EQ(selection(d).start, 1);
        dispose(d);
    }
}

TEST_F(TeEditingTest, DeleteTextMovesACaretInsideARangeToItsStart)
{
    TeDocument* d = editable("0123456789");
    te_set_selection(d->self, 5, 5, 0, 0);
    // The ranges are given out of order, and both refer to the text before anything is deleted.
    // Removing "78" and "2345" leaves "0169"; the caret at 5 lay inside [2, 6) and moves to 2.
    const TeRange ranges[] = {{7, 9}, {2, 6}};
    te_delete_text(d->self, ranges, 2, 0);
    EXPECT_EQ(text(d), "0169");
    EXPECT_EQ(selection(d).start, 2);
    EXPECT_EQ(te_selection_range_count(d->self), 0);
}

} // namespace

namespace {

// A change of size after the text was measured: the lines are those of a text laid out in the new
// size from the start, not of the old widths kept in the position cache.
TEST_F(TeEditingTest, FormatChangesMeasureTheirTextAgain)
{
    const std::string words = "several words that wrap over a few lines of a narrow column";
    // Gives [8, 30), the words "words that wrap over a", a size of 20, held in the upper sixteen
    // bits of the metric. The mask limits the change to the size. The text before and after keeps
    // its old size, so some of the wrapped lines can mix both.
    auto bigger = [](TeDocument* d) {
        TeCharFormat values{};
        values.metrics[kTeMetricPointSize] = 20 << 16;
        TeCharFormat mask{};
        mask.metrics[kTeMetricPointSize] = -1;
        const TeRange range{8, 30};
        te_set_char_format(d, &range, &values, &mask, 0);
    };
    // The same change is made to both documents, so their lines can differ only if widths from
    // before the change are still in use.
    TeDocument* measured = editable(words, 160);
    bigger(measured);
    TeDocument* fresh = laidOutDocument(words, {TeRect{0, 0, 2000, 160}});
    bigger(fresh);
    EXPECT_EQ(displayLines(measured), displayLines(fresh));
}

} // namespace
