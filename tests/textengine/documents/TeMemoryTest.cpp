// Tests of the engine's movable-block memory: locking, resizing, growth, purging and the scratch ranges.
#include "TeFailure.h"
#include "TeMemory.h"
#include "TeScratchFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh pool, initialised with 0 as its maximum, which means no practical limit:
// maximumBytes becomes INT32_MAX. Tests that purge call useScratchFile first. TearDown disposes
// the pool before it closes the file, so the pool does not outlive the descriptor it was given.
class TeMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { te_init_memory_pool(&pool, 0); }
    void TearDown() override
    {
        te_dispose_all_memory(&pool);
        // The member starts at -1, so tests that opened no scratch file close nothing here.
        if (file > 0) {
            ::close(file);
        }
    }

    void useScratchFile()
    {
        // The descriptor is kept in the member so that TearDown closes it. A failed ASSERT leaves
        // just this helper, not the test that called it.
        file = te_open_scratch_file();
        ASSERT_GT(file, 0);
        te_set_purge_proc(&pool, nullptr, file);
    }

    // Reads the pool's list of unused parts of the scratch file as half-open pairs [start, end).
    // The last pair normally ends at INT32_MAX, since the file may grow that far.
    std::vector<std::pair<std::int32_t, std::int32_t>> freeRanges()
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        const auto* offsets = static_cast<const std::int32_t*>(te_record_pointer(pool.freeRanges, 0, false));
        // The list's records are single bytes, so dividing by 4 gives the number of offsets. Two
        // pairs are 16 bytes or 4 offsets, and i takes the values 0 and 2.
        for (std::int32_t i = 0; i + 1 < te_record_count(pool.freeRanges) / 4; i += 2) {
            pairs.emplace_back(offsets[i], offsets[i + 1]);
        }
        return pairs;
    }

    // Overwrites the free list so that a test can decide where the next purged copy will lie.
    // Callers pass the pairs sorted and apart, as nothing here checks them.
    void setFreeRanges(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs)
    {
        // Each pair takes 8 one-byte records. The resize comes before the pointer is fetched,
        // because growing may move the block and leave an earlier pointer dangling.
        te_set_record_count(pool.freeRanges, static_cast<std::int32_t>(pairs.size() * 8));
        auto* offsets = static_cast<std::int32_t*>(te_record_pointer(pool.freeRanges, 0, false));
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            offsets[2 * i] = pairs[i].first;
            offsets[2 * i + 1] = pairs[i].second;
        }
    }

    // Makes a block whose byte i holds seed + i cut to a char, so a reload from the wrong place or
    // of the wrong length is likely to show. The pattern repeats after 256 bytes. The block comes
    // back unlocked and can therefore be purged at once.
    TeMemHandle filledBlock(std::int32_t bytes, char seed)
    {
        TeMemHandle h = te_new_memory(&pool, 1, bytes, 0, false);
        auto* p = static_cast<char*>(te_lock_memory(h));
        for (std::int32_t i = 0; i < bytes; ++i) {
            p[i] = static_cast<char>(seed + i);
        }
        te_unlock_memory(h);
        return h;
    }

    // The purge state packs flag bits in its low byte and the purge level above them, hence the
    // mask here and the shift by 8 where a test reads the level.
    bool purged(TeMemHandle h) { return (te_purge_state(h) & kTeBlockPurged) != 0; }

    TeMemPool pool{};
    int file = -1;
};

// The 2048 bytes counted here are the baseline of an empty pool. Many later tests dispose their
// blocks and expect exactly this figure again, which is how they detect a leak or a miscounted
// size.
TEST_F(TeMemoryTest, NewPoolAccountsMasterBlockAndReserve)
{
    EXPECT_EQ(pool.signature, kTePoolSignature);
    EXPECT_EQ(pool.bytesInUse, 2048);
    EXPECT_EQ(pool.maximumBytes, INT32_MAX);
    EXPECT_EQ(pool.lastId, 1u);
    EXPECT_EQ(pool.currentId, 1u);
}

TEST_F(TeMemoryTest, NewBlockHeaderAndZeroFill)
{
    // Three records of 4 bytes with growth 5 give room for 3 + 5 = 8 records, yet the byte size
    // asked for below is 3 * 4 = 12, since it counts records in use and not the spare room.
    TeMemHandle h = te_new_memory(&pool, 4, 3, 5, true);
    EXPECT_EQ(te_record_count(h), 3);
    EXPECT_EQ(te_allocated_count(h), 8);
    EXPECT_EQ(te_record_size(h), 4);
    EXPECT_EQ(te_memory_byte_size(h), 12);
    EXPECT_EQ(te_lock_count(h), 0);
    EXPECT_EQ(te_purge_state(h) >> 8, kTeDefaultPurgeLevel);
    EXPECT_EQ(te_memory_id(h), 1u);
    EXPECT_EQ(te_memory_pool(h), &pool);
    const auto* p = static_cast<const std::int32_t*>(te_lock_memory(h));
    // The three values are combined with OR, so the result is 0 only if every one of them is 0.
    EXPECT_EQ(p[0] | p[1] | p[2], 0);
    te_unlock_and_dispose(h);
    EXPECT_EQ(pool.bytesInUse, 2048);
}

TEST_F(TeMemoryTest, LockCountsNestAndUnlockNeverGoesNegative)
{
    TeMemHandle h = te_new_memory(&pool, 1, 10, 0, true);
    void* first = te_lock_memory(h);
    EXPECT_EQ(te_lock_memory(h), first);
    // Passing true makes te_record_pointer take a lock as well, so together with the two calls
    // above the count is 3. The address stays the same throughout because a locked block does not
    // move.
    EXPECT_EQ(te_record_pointer(h, 3, true), static_cast<char*>(first) + 3);
    EXPECT_EQ(te_lock_count(h), 3);
    te_unlock_memory(h);
    EXPECT_EQ(te_lock_count(h), 2);
    te_unlock_completely(h);
    EXPECT_EQ(te_lock_count(h), 0);
    // One unlock too many is ignored. If the count fell to -1 instead, the next lock would bring
    // it to 0 and the block could move while in use.
    te_unlock_memory(h);
    EXPECT_EQ(te_lock_count(h), 0);
    te_dispose_memory(h);
}

TEST_F(TeMemoryTest, ResizingKeepsContentsAndGrowsByGrowth)
{
    struct Row {
        const char* name;
        std::int32_t count;
        std::int32_t wantAllocated;
    };
    // Start: 4 records with growth 3, so room for 7.
    const Row rows[] = {
        {"equal count changes nothing", 4, 7},
        {"growing inside the room keeps the allocation", 7, 7},
        {"growing past the room reallocates count + growth", 8, 11},
        {"shrinking keeps the allocation", 2, 11},
    };
    TeMemHandle h = te_new_memory(&pool, 2, 4, 3, true);
    auto* p = static_cast<std::int16_t*>(te_lock_memory(h));
    p[0] = 11;
    p[1] = 22;
    te_unlock_memory(h);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        te_set_record_count(h, r.count);
        EXPECT_EQ(te_record_count(h), r.count);
        EXPECT_EQ(te_allocated_count(h), r.wantAllocated);
        // Fetched anew in each round, since the resize may have moved the block. Two records can
        // be checked every time because the smallest count in the table is 2.
        const auto* q = static_cast<const std::int16_t*>(te_record_pointer(h, 0, false));
        EXPECT_EQ(q[0], 11);
        EXPECT_EQ(q[1], 22);
    }
    te_compact_memory(h);
    EXPECT_EQ(te_allocated_count(h), 2);
    te_dispose_memory(h);
    EXPECT_EQ(pool.bytesInUse, 2048);
}

TEST_F(TeMemoryTest, AppendInsertDeleteRecords)
{
    TeMemHandle h = te_new_memory(&pool, 1, 0, 4, true);
    // The text goes through "abcdefg" after two appends, "abXYZcdefg" after the insert at 2 and
    // "bXYZcdefg" after the first record is deleted. Deleting 0 records changes nothing, and an
    // insert at the record count works as an append of "!".
    std::memcpy(te_append_records(h, 5, true), "abcde", 5);
    EXPECT_EQ(te_lock_count(h), 1);
    std::memcpy(te_append_records(h, 2, true), "fg", 2);
    EXPECT_EQ(te_lock_count(h), 1) << "append releases one lock and takes one";
    std::memcpy(te_insert_records(h, 2, 3), "XYZ", 3);
    te_delete_records(h, 0, 1);
    te_delete_records(h, 3, 0);
    std::memcpy(te_insert_records(h, te_record_count(h), 1), "!", 1);
    te_unlock_completely(h);
    const auto* p = static_cast<const char*>(te_record_pointer(h, 0, false));
    EXPECT_EQ(std::string(p, static_cast<std::size_t>(te_record_count(h))), "bXYZcdefg!");
    // Only 2 records follow position 8, so the request for 50 is cut to what is there and 8 of the
    // 10 remain.
    te_delete_records(h, 8, 50);
    EXPECT_EQ(te_record_count(h), 8);
    te_dispose_memory(h);
}

TEST_F(TeMemoryTest, DuplicateCopyAndReset)
{
    TeMemHandle a = filledBlock(20, 'a');
    TeMemHandle b = te_duplicate_memory(a);
    EXPECT_EQ(std::memcmp(te_record_pointer(a, 0, false), te_record_pointer(b, 0, false), 20), 0);
    // The target starts with a different shape, one record of 8 bytes, to show that the copy takes
    // over the source's record size and count as well as its bytes.
    TeMemHandle c = te_new_memory(&pool, 8, 1, 0, true);
    te_copy_memory_into(a, c);
    EXPECT_EQ(te_record_size(c), 1);
    EXPECT_EQ(te_record_count(c), 20);
    EXPECT_EQ(std::memcmp(te_record_pointer(a, 0, false), te_record_pointer(c, 0, false), 20), 0);
    te_reset_memory(c, 4, 6);
    EXPECT_EQ(te_record_count(c), 0);
    EXPECT_EQ(te_record_size(c), 4);
    // The test asks for room for at least 6 records and no exact figure, so a reset may keep a
    // larger allocation.
    EXPECT_GE(te_allocated_count(c), 6);
    for (TeMemHandle h : {a, b, c}) {
        te_dispose_memory(h);
    }
    EXPECT_EQ(pool.bytesInUse, 2048);
}

// The shared block carries the pool's current id and the other two carry id 7, so calls for id 7
// must leave the shared one alone.
TEST_F(TeMemoryTest, MemoryIdsGroupBlocksForDisposal)
{
    TeMemHandle shared = te_new_memory(&pool, 1, 10, 0, true);
    TeMemHandle a = te_new_memory_with_id(&pool, 1, 300, 0, 7);
    TeMemHandle b = te_new_memory_with_id(&pool, 4, 3, 0, 7);
    te_lock_memory(a);
    te_lock_memory(b);
    te_unlock_memory_of_id(&pool, 7);
    EXPECT_EQ(te_lock_count(a), 0);
    // Locked again on purpose: disposal by id must free a locked block too, or the byte count at
    // the end would not return to the baseline.
    te_lock_memory(a);
    te_dispose_memory_of_id(&pool, 7);
    EXPECT_EQ(te_record_count(shared), 10);
    te_dispose_memory(shared);
    EXPECT_EQ(pool.bytesInUse, 2048);
}

TEST_F(TeMemoryTest, FullMasterBlocksAddAnotherAndFreedSlotsComeBackOnlyAfterTheScan)
{
    std::vector<TeMemHandle> handles;
    for (int i = 0; i < kTeSlotsPerMaster; ++i) {
        handles.push_back(te_new_memory(&pool, 1, 1, 0, true));
    }
    // Every block costs 32 bytes besides its records, so a one-byte block counts as 33. The total
    // also shows that filling all slots has not yet added a second master block.
    EXPECT_EQ(pool.bytesInUse, 2048 + kTeSlotsPerMaster * (32 + 1));
    const TeMemHandle freed = handles[10];
    te_dispose_memory(freed);
    handles.erase(handles.begin() + 10);
    // The free index ran out with the last slot; the scan now finds the freed one.
    TeMemHandle again = te_new_memory(&pool, 1, 1, 0, true);
    EXPECT_EQ(again, freed);
    handles.push_back(again);
    TeMemHandle next = te_new_memory(&pool, 1, 1, 0, true);
    // Handles from the same master block agree in the bits above the lowest 8, so a difference
    // there means the new slot lies in another one.
    EXPECT_NE(next >> 8, handles[0] >> 8) << "a second master block";
    handles.push_back(next);
    EXPECT_EQ(te_record_count(next), 1);
    for (TeMemHandle h : handles) {
        te_dispose_memory(h);
    }
    // The second master block stays with the pool after its last block is disposed, so the total
    // ends one master block above the baseline.
    EXPECT_EQ(pool.bytesInUse, 2048 + kTeMasterBlockBytes);
}

TEST_F(TeMemoryTest, AllocationPastWhatASizeHoldsRaisesOutOfMemoryAndKeepsThePool)
{
    TeMemHandle survivor = filledBlock(10, 'q');
    std::uint16_t code = 0;
    // 1073741823 records of 16 bytes come to 17179869168 bytes, far more than a 32-bit size can
    // hold. The size must be worked out without wrapping, or a small block would be handed out for
    // a huge request.
    te_under_frame(
        &pool, [&] { te_new_memory(&pool, 16, INT32_MAX / 2, 0, false); }, [&] { code = pool.lastCode; });
    EXPECT_EQ(code, kTeOutOfMemory);
    EXPECT_EQ(pool.innermostFrame, nullptr);
    EXPECT_EQ(static_cast<const char*>(te_record_pointer(survivor, 0, false))[0], 'q');
    // Growth that cannot be held fails the same way and leaves the block as it was.
    code = 0;
    te_under_frame(
        &pool, [&] { te_set_record_count(survivor, INT32_MAX); }, [&] { code = pool.lastCode; });
    EXPECT_EQ(code, kTeOutOfMemory);
    EXPECT_EQ(te_record_count(survivor), 10);
    te_dispose_memory(survivor);
    // The reserve came back with the next successful allocation.
    TeMemHandle h = te_new_memory(&pool, 1, 1, 0, true);
    EXPECT_NE(pool.reserve, nullptr);
    te_dispose_memory(h);
    EXPECT_EQ(pool.bytesInUse, 2048);
}

TEST_F(TeMemoryTest, MoveBytesBothDirections)
{
    char forward[] = "abcdef";
    // Source [0, 3) and target [2, 5) overlap. Copying from the front would overwrite the 'c'
    // before it was read and give "ababaf", so the move has to start from the far end.
    te_move_bytes(forward, forward + 2, 3);
    EXPECT_STREQ(forward, "ababcf");
    char backward[] = "abcdef";
    // A negative count means that both pointers stand just past the end of their ranges. Here they
    // name the same source and target as above, so the result is the same.
    te_move_bytes(backward + 3, backward + 5, -3);  // the ends of [0, 3) and [2, 5)
    EXPECT_STREQ(backward, "ababcf");
}

// ---------------------------------------------------------------- purging to the scratch file

TEST_F(TeMemoryTest, GivingBackRangesMergesNeighbours)
{
    useScratchFile();
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // back is the range returned to the list start, and want is the list afterwards. Ranges that
    // touch must be joined: [10, 30) between [0, 10) and [30, INT32_MAX) leaves a single pair.
    struct Row {
        const char* name;
        Pairs start;
        std::pair<std::int32_t, std::int32_t> back;
        Pairs want;
    };
    const Row rows[] = {
        {"joins both sides", {{0, 10}, {30, INT32_MAX}}, {10, 30}, {{0, INT32_MAX}}},
        {"touches the front of a pair", {{0, 10}, {30, INT32_MAX}}, {20, 30}, {{0, 10}, {20, INT32_MAX}}},
        {"touches the end of a pair", {{0, 10}, {30, INT32_MAX}}, {10, 20}, {{0, 20}, {30, INT32_MAX}}},
        {"stands alone", {{0, 10}, {30, INT32_MAX}}, {15, 20}, {{0, 10}, {15, 20}, {30, INT32_MAX}}},
        {"before the first pair", {{10, 20}, {30, INT32_MAX}}, {0, 5}, {{0, 5}, {10, 20}, {30, INT32_MAX}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setFreeRanges(r.start);
        // A block whose copy sits exactly at the range, then dropped without reading.
        TeMemHandle probe = filledBlock(r.back.second - r.back.first, 'p');
        // With a single pair that begins at the wanted offset, the purge can write its copy only
        // there. The list is then set to the row's start, so the dispose returns exactly that
        // range to it.
        setFreeRanges({{r.back.first, INT32_MAX}});
        ASSERT_EQ(te_default_purge_proc(probe, &pool, kTePurgeWrite), 0);
        setFreeRanges(r.start);
        // Disposing a purged block returns its part of the file to the free list. This is the step
        // under test.
        te_dispose_memory(probe);
        EXPECT_EQ(freeRanges(), r.want);
    }
}


TEST_F(TeMemoryTest, PurgedBlockComesBackWithItsContents)
{
    useScratchFile();
    TeMemHandle h = filledBlock(1000, 'a');
    const std::int64_t before = pool.bytesInUse;
    // Blocks go out whole: 500 bytes are asked for and the full 1000 are written.
    ASSERT_EQ(te_purge_memory(&pool, 500, kTeNullHandle), 0);
    EXPECT_TRUE(purged(h));
    EXPECT_EQ(te_record_count(h), 1000);
    // A purged block keeps 8 bytes in memory in place of its 1000 bytes of records, so the pool
    // gains 992.
    EXPECT_EQ(pool.bytesInUse, before - 1000 + 8);
    EXPECT_EQ(freeRanges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1000, INT32_MAX}}));
    // Locking is what brings the contents back. The reload also returns the file range, which is
    // why the free list is one whole pair again further down.
    const auto* p = static_cast<const char*>(te_lock_memory(h));
    EXPECT_FALSE(purged(h));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(p[i], static_cast<char>('a' + i));
    }
    te_unlock_memory(h);
    EXPECT_EQ(pool.bytesInUse, before);
    EXPECT_EQ(freeRanges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, INT32_MAX}}));
    te_dispose_memory(h);
}

TEST_F(TeMemoryTest, PurgeChoosesOnlyUnlockedLargeBlocksLowestLevelFirst)
{
    useScratchFile();
    const std::int64_t start = pool.bytesInUse;
    struct Row {
        const char* name;
        std::int32_t bytes;
        int level;
        bool lock;
        bool wantPurged;
    };
    // The rows sit on either side of each limit: level 224 against 225, and a locked block against
    // unlocked ones. All but one have 400 bytes, so the 255-byte row stays for its size alone and
    // not for its level of 0.
    const Row rows[] = {
        {"low level goes first", 400, 10, false, true},
        {"locked block stays", 400, 0, true, false},
        {"level 255 stays", 400, 255, false, false},
        {"level 225 stays: the thresholds stop at 224", 400, 225, false, false},
        {"record area under 256 bytes stays", 255, 0, false, false},
        {"level 224 goes last", 400, 224, false, true},
    };
    std::vector<TeMemHandle> handles;
    for (const Row& r : rows) {
        TeMemHandle h = filledBlock(r.bytes, 'k');
        te_set_purge_level(h, r.level, false);
        if (r.lock) {
            te_lock_memory(h);
        }
        handles.push_back(h);
    }
    // Asking for a little frees only the lowest level.
    ASSERT_EQ(te_purge_memory(&pool, 100, kTeNullHandle), 0);
    EXPECT_TRUE(purged(handles[0]));
    EXPECT_FALSE(purged(handles[5]));
    // Asking for everything purges every candidate and then reports too little.
    EXPECT_EQ(te_purge_memory(&pool, 1 << 30, kTeNullHandle), kTePurgeTooLittle);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(purged(handles[i]), rows[i].wantPurged);
        // One of the blocks is still locked, so its locks are released before it is disposed.
        te_unlock_all_and_dispose(handles[i]);
    }
    EXPECT_EQ(pool.bytesInUse, start);
}

TEST_F(TeMemoryTest, SmallMaximumPurgesAfterEveryAllocationThatPassesIt)
{
    // SetUp has already initialised this pool. Its memory must be given up first, or initialising
    // it again would lose track of it.
    te_dispose_all_memory(&pool);
    te_init_memory_pool(&pool, 6000);
    pool.purgeSlack = 0;
    useScratchFile();
    // The empty pool's 2048 plus 3032 for this block make 5080, under the limit of 6000. The
    // second block brings the total to 8112, and sending out the first takes 2992 off again,
    // leaving 5120.
    TeMemHandle first = filledBlock(3000, 'f');
    EXPECT_FALSE(purged(first));
    TeMemHandle second = filledBlock(3000, 's');  // passes the maximum: the older unlocked block goes out
    EXPECT_TRUE(purged(first));
    EXPECT_FALSE(purged(second)) << "the block just served is kept";
    EXPECT_LE(pool.bytesInUse, 6000 + 64);
    // Reading the first block reloads it, so the check covers its contents as well as its state.
    EXPECT_EQ(static_cast<const char*>(te_record_pointer(first, 0, false))[0], 'f');
    te_dispose_memory(first);
    te_dispose_memory(second);
}

TEST_F(TeMemoryTest, DiscardedAndEmptyBlocksStoreNoRangeAndGiveNoneBack)
{
    useScratchFile();
    TeMemHandle discarded = filledBlock(300, 'd');
    // The last argument marks the contents as disposable: a purge then drops them without writing
    // a copy, and so takes no range of the file.
    te_set_purge_level(discarded, 0, true);
    // Room for 400 records but none in use: the block has memory to free and nothing to store.
    TeMemHandle emptied = te_new_memory(&pool, 1, 0, 400, true);
    te_set_purge_level(emptied, 0, false);
    ASSERT_EQ(te_default_purge_proc(discarded, &pool, kTePurgeWrite), 0);
    ASSERT_EQ(te_default_purge_proc(emptied, &pool, kTePurgeWrite), 0);
    const auto whole = std::vector<std::pair<std::int32_t, std::int32_t>>{{0, INT32_MAX}};
    EXPECT_EQ(freeRanges(), whole) << "nothing was written";
    EXPECT_EQ(te_record_count(discarded), 300) << "a discarded block keeps its size";
    EXPECT_EQ(freeRanges(), whole);
    // A split list stays as it is when an empty range comes back.
    te_set_purge_level(discarded, 0, true);
    ASSERT_EQ(te_default_purge_proc(discarded, &pool, kTePurgeWrite), 0);
    const auto split = std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0x10}, {0x40, INT32_MAX}};
    setFreeRanges(split);
    // The block owns no part of the file, so disposing it must not insert an empty pair into the
    // list or join pairs that do not touch.
    te_dispose_memory(discarded);
    EXPECT_EQ(freeRanges(), split);
    te_dispose_memory(emptied);
}

TEST_F(TeMemoryTest, PurgedBlockResizedReadsBackAtMostWhatWasStored)
{
    useScratchFile();
    TeMemHandle h = filledBlock(300, 'a');
    te_purge_memory(&pool, 1, kTeNullHandle);
    ASSERT_TRUE(purged(h));
    // Resizing a purged block does not reload it. The stored copy still has 300 bytes, so the
    // later lock reads those 300 and fills the rest up to 600 with zeros; reading 600 would run
    // past the copy.
    te_set_record_count(h, 600);
    EXPECT_TRUE(purged(h)) << "only the counts change";
    EXPECT_EQ(te_allocated_count(h), 600);
    const auto* p = static_cast<const char*>(te_lock_memory(h));
    EXPECT_EQ(p[299], static_cast<char>('a' + 299));
    EXPECT_EQ(p[300], 0);
    te_unlock_memory(h);
    te_purge_memory(&pool, 1, kTeNullHandle);
    te_set_record_count(h, 0);
    te_lock_memory(h);  // reloads an empty block and still gives its copy back
    EXPECT_EQ(freeRanges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, INT32_MAX}}));
    te_unlock_all_and_dispose(h);
}

TEST_F(TeMemoryTest, GivingARangeBackWhileTheListGrowsPastTheMaximumKeepsItSorted)
{
    useScratchFile();
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // A purged block whose copy lies at [7000, 8000), and an unlocked block that a purge would take.
    TeMemHandle gone = filledBlock(1000, 'g');
    setFreeRanges({{7000, INT32_MAX}});
    ASSERT_EQ(te_default_purge_proc(gone, &pool, kTePurgeWrite), 0);
    TeMemHandle bystander = filledBlock(300, 'b');
    // Level 0 makes the bystander the first choice of any purge that starts while the list grows.
    te_set_purge_level(bystander, 0, false);
    // The first pair is exactly the bystander's size; the list has no room to grow into.
    setFreeRanges({{0, 300}, {5000, 6000}, {9000, INT32_MAX}});
    // Three pairs fill 24 bytes and the fourth needs 32. With no spare room, inserting it has to
    // allocate.
    te_compact_memory(pool.freeRanges);
    pool.purgeSlack = 0;
    // The pool is now exactly at its maximum, so the allocation for the list passes it and could
    // start a purge in the middle of the insertion. If the bystander took [0, 300), that pair
    // would vanish, the later ones would shift, and a position found earlier would be wrong.
    pool.maximumBytes = pool.bytesInUse;
    te_dispose_memory(gone);
    const Pairs got = freeRanges();
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_LT(got[i - 1].second, got[i].first) << "pairs stay sorted and apart at " << i;
    }
    EXPECT_EQ(got, (Pairs{{0, 300}, {5000, 6000}, {7000, 8000}, {9000, INT32_MAX}}));
    // Byte 299 is the bystander's last one, so this also notices a copy that was cut short.
    EXPECT_EQ(static_cast<const char*>(te_record_pointer(bystander, 0, false))[299], static_cast<char>('b' + 299));
    te_dispose_memory(bystander);
}

TEST_F(TeMemoryTest, AHandlerThatFreesAPurgedBlockReRaisesTheCodeItHandles)
{
    useScratchFile();
    TeMemHandle purgedBlock = filledBlock(400, 'p');
    ASSERT_EQ(te_default_purge_proc(purgedBlock, &pool, kTePurgeWrite), 0);
    std::uint16_t reached = 0;
    // Opening a frame clears lastCode, as the failure tests show. Unless the code is kept across
    // the dispose, the re-raise would have lost kTeOutOfMemory by the time the outer handler reads
    // it.
    te_under_frame(
        &pool,
        [&] {
            te_under_frame(
                &pool, [&] { te_raise_failure(&pool, kTeOutOfMemory, kTeNullHandle); },
                [&] {
                    te_dispose_memory(purgedBlock);  // the purge procedure opens a frame of its own
                    te_reraise_last(&pool);
                });
        },
        [&] { reached = pool.lastCode; });
    EXPECT_EQ(reached, kTeOutOfMemory);
}

TEST_F(TeMemoryTest, PurgeVerbsWithoutScratchFileAnswer258)
{
    // A file of 0 stands for no scratch file. Both verbs must then refuse with the same code and
    // leave the block in memory, since dropping it would lose its contents.
    te_set_purge_proc(&pool, nullptr, 0);
    TeMemHandle h = filledBlock(300, 'a');
    EXPECT_EQ(te_default_purge_proc(h, &pool, kTePurgeWrite), kTeNoScratchFile);
    EXPECT_EQ(te_purge_memory(&pool, 10, kTeNullHandle), kTeNoScratchFile);
    EXPECT_FALSE(purged(h));
    te_dispose_memory(h);
}


TEST_F(TeMemoryTest, ScratchFileIsPrivateAndLeavesNoName)
{
    const std::int32_t scratch = te_open_scratch_file();
    ASSERT_GE(scratch, 0);
    struct stat info {};
    ASSERT_EQ(::fstat(scratch, &info), 0);
    // The mask keeps the nine permission bits, and 0600 lets the owner alone read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A file with no name left lives on while a descriptor is open, and the system frees its space
    // when the last one closes, even if the program dies.
    EXPECT_EQ(info.st_nlink, 0u) << "the name is gone as soon as the file is open";
    const std::int32_t other = te_open_scratch_file();
    struct stat otherInfo {};
    ASSERT_EQ(::fstat(other, &otherInfo), 0);
    // Different inode numbers show that each call makes its own file, so two pools cannot
    // overwrite each other's copies.
    EXPECT_NE(info.st_ino, otherInfo.st_ino);
    // Used as the pool's scratch file, it carries a purge and a reload.
    te_set_purge_proc(&pool, nullptr, scratch);
    TeMemHandle h = filledBlock(500, 'z');
    ASSERT_EQ(te_purge_memory(&pool, 1, kTeNullHandle), 0);
    // 'z' is 122, so the last byte is 122 + 499 = 621, which cut to 8 bits is 109. Fetching the
    // pointer reloads the block from the file.
    EXPECT_EQ(static_cast<const char*>(te_record_pointer(h, 0, false))[499], static_cast<char>('z' + 499));
    te_dispose_memory(h);
    // These descriptors are not in the fixture's member, so the test closes them itself, after the
    // block that used the file has been disposed.
    te_close_scratch_file(scratch);
    te_close_scratch_file(other);
}

} // namespace
