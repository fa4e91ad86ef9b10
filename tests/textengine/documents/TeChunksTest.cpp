// Tests of text chunks: lookup, the split point, and the maintenance pass that splits and merges.
#include "TeLayoutAndFormatFlags.h"
#include "TeTestEngine.h"

#include "TeScratchFile.h"

#include <gtest/gtest.h>

namespace {

using TeChunksTest = TeEngineTest;

// Appends a chunk holding the text after the last one.
void appendChunk(TeDocument* d, const std::string& text)
{
    const std::int32_t count = te_record_count(d->chunks);
    // The new chunk begins where the last one ends, so the spans stay joined. The list must
    // already hold a chunk: with a count of 0 the index asked for would be -1.
    const std::int32_t begin = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, count - 1, false))->end;
    // Records are one byte long, so the record count equals the text size. The block is made under
    // the document's memory id, not the pool's current one.
    TeMemHandle block = te_new_memory_with_id(d->globals->pool, 1, static_cast<std::int32_t>(text.size()), 32, d->memoryId);
    std::memcpy(te_record_pointer(block, 0, false), text.data(), text.size());
    TeTextChunk chunk{};
    te_init_chunk(d, begin, block, &chunk, false);
    *static_cast<TeTextChunk*>(te_append_records(d->chunks, 1, false)) = chunk;
    // Appending leaves the chunk list locked; without this release the lock count of 0 that
    // ChunkAtOffsetAndTextAt checks at its end would not be reached.
    te_unlock_memory(d->chunks);
    d->textLength = chunk.end;
}

// For 4200 bytes the windows run from 1050 to 1575 (1/4 to 3/8) and from 1575 to 3150 (3/8 to
// 3/4). The split point lies just after the breaking byte, so a return at 2000 gives 2001. A
// return at 100 lies before both windows, and the result falls back to the middle, 2100.
TEST_F(TeChunksTest, SplitPointPrefersParagraphEndsInTheMiddleWindow)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t want;
    };
    std::string withReturn(4200, 'a');
    withReturn[2000] = '\r';
    std::string returnEarly(4200, 'a');
    returnEarly[1100] = '\r';  // inside [a, a + 2a) but before a + e
    std::string blanksOnly(4200, 'a');
    blanksOnly[3000] = ' ';
    std::string returnOutside(4200, 'a');
    returnOutside[100] = '\r';
    const Row rows[] = {
        {"a paragraph end between 3/8 and 3/4", withReturn, 2001},
        {"a paragraph end between 1/4 and 3/8 when none later", returnEarly, 1101},
        {"a blank when there is no paragraph end", blanksOnly, 3001},
        {"the middle when nothing breaks", std::string(4200, 'a'), 2100},
        {"a paragraph end outside the windows is not taken", returnOutside, 2100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TeDocument* d = documentWithText(r.text);
        auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
        EXPECT_EQ(te_default_split_point(d, chunk), r.want);
    }
}

// Bytes that claim to continue a multi-byte sequence, from the chunk's middle on.
std::uint32_t sequenceFromMiddle(TeDocument*, TeFormatCursor*, const unsigned char* text, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t index, std::uint32_t query)
{
    // The test text, not this hook, decides where the sequence starts: a byte 's' answers with the
    // bits of 0x3000 that the query asks for, any other byte with 0.
    return (text[index] == 's' ? 0x3000u : 0u) & query;
}

TEST_F(TeChunksTest, BalancingSplitsLongChunksAndKeepsTheTextWhole)
{
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "paragraph " + std::to_string(i) + "\r";
    }
    TeDocument* d = documentWithText(text);
    // The text has 13,890 bytes, so it needs several splits. Its paragraphs are 12 to 14 bytes
    // long, which puts a return inside the window of any long chunk.
    ASSERT_GT(d->textLength, 2 * 4096);
    // One pass splits the tail repeatedly; the head, up to 3/4 of the old chunk, waits for the next pass.
    int passes = 0;
    // A pass returns true while it still changes something. The bound of 10 ends the loop if the
    // passes never settle, and the check on passes below then fails.
    while (te_balance_chunks(d) && passes < 10) {
        ++passes;
    }
    EXPECT_GE(passes, 1);
    EXPECT_LT(passes, 10);
    expectChunksCover(d);
    std::string joined;
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        SCOPED_TRACE(i);
        const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        EXPECT_LE(chunk->end - chunk->begin, 4096);
        const std::string piece = chunkText(d, i);
        // The last chunk is left out because its end is the end of the text, not a split point.
        if (i + 1 < te_record_count(d->chunks)) {
            EXPECT_EQ(piece.back(), '\r') << "split just after a paragraph end";
            EXPECT_EQ(chunk->layoutFlags & kTeChunkRebuilt, kTeChunkRebuilt);
        }
        joined += piece;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TeChunksTest, ChunkWithoutAllowedBreakStaysWholeUntilItsOffsetsWouldOverflow)
{
    struct Row {
        const char* name;
        std::int32_t length;
        bool wantSplit;
    };
    const Row rows[] = {
        {"longer than the largest chunk but no break: not split", 6000, false},
        {"longer than line-mark offsets hold: split anyway", 70000, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string text(static_cast<std::size_t>(r.length), 's');
        // The first half becomes 'w' and the rest stays 's'. With 6000 bytes the first 's' is at
        // 3000, exactly the middle that the split point falls back to when nothing breaks, so that
        // place is refused.
        text.replace(0, static_cast<std::size_t>(r.length / 2), static_cast<std::size_t>(r.length / 2), 'w');
        TeDocument* d = documentWithText(text);
        te_char_format_record(d, 0)->hooks.charClass = sequenceFromMiddle;
        EXPECT_EQ(te_balance_chunks(d), r.wantSplit);
        expectChunksCover(d);
        for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
            const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            // The unsplit case can only be held to its own length; whether a split took place is
            // checked by the return value above.
            EXPECT_LE(chunk->end - chunk->begin, r.wantSplit ? kTeChunkHardLimit : r.length);
        }
    }
}

TEST_F(TeChunksTest, EmptyChunksAreRemovedButOneAlwaysStays)
{
    TeDocument* d = documentWithText("first");
    appendChunk(d, "");
    appendChunk(d, "third");
    ASSERT_EQ(te_record_count(d->chunks), 3);
    EXPECT_TRUE(te_balance_chunks(d));
    ASSERT_EQ(te_record_count(d->chunks), 2);
    EXPECT_EQ(chunkText(d, 1), "third");
    expectChunksCover(d);
    // All text gone: one empty chunk at 0 remains.
    auto* chunks = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    // Block sizes, chunk spans and the document's text length are set to zero together, because
    // the pass must find them in agreement.
    te_set_record_count(chunks[0].text, 0);
    te_set_record_count(chunks[1].text, 0);
    chunks[0].end = 0;
    chunks[1].begin = chunks[1].end = 0;
    d->textLength = 0;
    te_balance_chunks(d);
    ASSERT_EQ(te_record_count(d->chunks), 1);
    EXPECT_EQ(static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false))->begin, 0);
}

TEST_F(TeChunksTest, MergeFlagJoinsAChunkIntoTheNext)
{
    TeDocument* d = documentWithText("one ");
    appendChunk(d, "two");
    auto* first = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    // The flag sits on the earlier chunk and asks for a join with the one after it.
    first->layoutFlags |= kTeChunkMergeNext;
    EXPECT_TRUE(te_balance_chunks(d));
    ASSERT_EQ(te_record_count(d->chunks), 1);
    EXPECT_EQ(chunkText(d, 0), "one two");
    expectChunksCover(d);
    // After the join the offsets of the second chunk belong to another record, so the selection
    // end is marked to be worked out again.
    EXPECT_TRUE(static_cast<const TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->flags & kTeEndRecompute);
}

TEST_F(TeChunksTest, ChunkAtOffsetAndTextAt)
{
    TeDocument* d = documentWithText("abc");
    appendChunk(d, "defg");
    struct Row {
        const char* name;
        std::int32_t offset;
        std::int32_t wantChunk;
        char wantByte;
        std::int32_t wantAvailable;
    };
    const Row rows[] = {
        {"start", 0, 0, 'a', 3},
        {"last of the first chunk", 2, 0, 'c', 1},
        {"first of the second", 3, 1, 'd', 4},
        {"last character", 6, 1, 'g', 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting at -1 keeps a call that writes no index from passing as chunk 0.
        std::int32_t index = -1;
        te_chunk_at_offset(d, r.offset, &index, false, true);
        // The lookup returns with the chunk list locked, so each call is paired with an unlock.
        te_unlock_memory(d->chunks);
        EXPECT_EQ(index, r.wantChunk);
        TeMemHandle text = kTeNullHandle;
        std::int32_t available = 0;
        const char* at = te_chunk_text_at(d, r.offset, &text, &available);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(*at, r.wantByte);
        // Spans are half open: offset 3 belongs to "defg" with 4 bytes available, while offset 2
        // has just the 'c' left in "abc".
        EXPECT_EQ(available, r.wantAvailable);
        te_unlock_memory(text);
    }
    // Offset 7 equals the text length. The chunk lookup still answers with the last chunk, but
    // there is no byte to point at, so the text lookup gives null.
    std::int32_t index = -1;
    te_chunk_at_offset(d, 7, &index, false, false);
    te_unlock_memory(d->chunks);
    EXPECT_EQ(index, 1) << "at the text length: the last chunk";
    EXPECT_EQ(te_chunk_text_at(d, 7, nullptr, nullptr), nullptr);
    EXPECT_EQ(te_lock_count(d->chunks), 0);
}

TEST_F(TeChunksTest, TextStateOfEncodings)
{
    struct Row {
        const char* name;
        std::int32_t encoding;
        std::int32_t want;
    };
    const Row rows[] = {
        {"no bits 8 to 27", 0x1, 1},
        {"exactly 0x100", 0x101, 2},
        {"exactly 0x100000", 0x100000, 3},
        {"anything else", 0x300, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Bits 8 to 27 decide and the low byte does not count: 0x101 reduces to 0x100 and gives 2.
        EXPECT_EQ(te_text_state_of(r.encoding), r.want);
    }
}


// Counts down the calls still to pass before the failing one; at -1 no call fails.
int failAfterCalls = -1;

// Puts the pool's limit and free-memory procedure back when a case ends.
struct TeMemFreeProcSaver {
    explicit TeMemFreeProcSaver(TeMemPool& p) : pool(p), proc(p.freeMemoryProc), maximum(p.maximumBytes) {}
    // Runs at the end of each loop turn, so the next document is made under the normal limit
    // again.
    ~TeMemFreeProcSaver()
    {
        pool.freeMemoryProc = proc;
        pool.maximumBytes = maximum;
    }
    TeMemFreeProcSaver(const TeMemFreeProcSaver&) = delete;
    TeMemFreeProcSaver& operator=(const TeMemFreeProcSaver&) = delete;
    TeMemPool& pool;
    TeFreeMemoryProc proc;
    std::int64_t maximum;
};

// A free-memory procedure that runs out of memory on its given call: every allocation past the
// pool's maximum asks it first.
std::int32_t runOutOfMemory(TeMemPool* pool, TeMemHandle keep, std::int32_t)
{
    // The decrement comes after the comparison, so 0 fails the very next call. The counter then
    // stands at -1, and later calls in the same pass go through.
    if (failAfterCalls-- == 0) {
        te_raise_failure(pool, kTeOutOfMemory, keep);
    }
    return 0;
}

TEST_F(TeChunksTest, ASplitThatRunsOutOfMemoryLeavesTheChunkWhole)
{
    // A limit of 16 makes the 39-byte text long enough to be split.
    globals.largestChunk = 16;
    const std::string text = "one two three four five six seven eight";
    bool failed = true;
    // Each turn lets one more allocation succeed before the failure, so each allocation of the
    // pass gets its turn to fail. The loop ends with the first pass that completes.
    for (int failAt = 0; failed && failAt < 50; ++failAt) {
        SCOPED_TRACE("failing allocation " + std::to_string(failAt));
        TeDocument* d = documentWithText(text);
        const TeMemFreeProcSaver saved{pool};
        // The limit is set to what is in use after the document exists, so that creation is not
        // affected and the pass's allocations call the procedure.
        pool.maximumBytes = pool.bytesInUse;
        pool.freeMemoryProc = runOutOfMemory;
        failAfterCalls = failAt;
        failed = false;
        te_under_frame(&pool, [&] { te_balance_chunks(d); }, [&] { failed = true; });
        // A pass that finishes can leave the countdown above zero; without this reset the checks
        // below could set off the failure.
        failAfterCalls = -1;
        expectChunksCover(d);
        EXPECT_EQ(allChunkText(d), text);
    }
    EXPECT_FALSE(failed) << "a balancing pass with memory enough finishes";
}

TEST_F(TeChunksTest, BalancingUnderMemoryPressureKeepsTheText)
{
    const int file = te_open_scratch_file();
    ASSERT_GT(file, 0);
    te_set_purge_proc(&pool, nullptr, file);
    te_set_purge_level(globals.scratchList, kTeNeverPurged, false);  // keeps the pool's count comparable
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "line " + std::to_string(i) + (i % 7 == 0 ? "\r" : " ");
    }
    TeDocument* d = documentWithText(text);
    pool.maximumBytes = pool.bytesInUse;  // every allocation from here on purges what it can
    pool.purgeSlack = 0;
    while (te_balance_chunks(d)) {
    }
    int purged = 0;
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        // Purged blocks are counted before the text checks, since reading the text brings the
        // blocks back into memory.
        purged += (te_purge_state(chunk->text) & kTeBlockPurged) ? 1 : 0;
    }
    EXPECT_GT(purged, 0) << "the pressure did write text out";
    expectChunksCover(d);
    EXPECT_EQ(allChunkText(d), text);
    // The documents go before the scratch file is closed, as their purged text lies in it.
    // Clearing the list afterwards keeps the fixture from disposing of them twice.
    for (TeMemHandle h : documents) {
        te_dispose_document(h);
    }
    documents.clear();
    te_dispose_memory(pool.freeRanges);
    pool.freeRanges = kTeNullHandle;
    pool.purgeProc = nullptr;
    pool.maximumBytes = INT32_MAX;
    te_close_scratch_file(file);
}

TEST_F(TeChunksTest, CountCharCountsTheByteInTheChunkText)
{
    TeDocument* d = documentWithText("x");
    const auto* chunk = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    EXPECT_EQ(te_count_char(chunk, 'x'), 1);
    EXPECT_EQ(te_count_char(chunk, 'y'), 0);
}

} // namespace
