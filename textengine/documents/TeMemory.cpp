// Movable blocks of fixed-size records behind 32-bit slot handles, with an emergency reserve and purging.
#include "TeMemory.h"

#include "Saturate.h"
#include "TeFailure.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

// Every block starts with this header; the records follow at a 16-byte boundary.
struct TeBlockHeader {
    std::uint16_t recordSize;
    // Spare records added when the block is made or has to grow, so that appends seldom
    // reallocate; a negative value is kept but counts as 0.
    std::int16_t growth;
    std::int32_t recordCount;
    // Records there is room for, recordCount or more. The pool's byte count is computed from it,
    // so the two must change together.
    std::int32_t allocatedCount;
    TeMemHandle slot;
    // Above 0 the purger passes the block over; resizing ignores it and may still move the block.
    std::uint16_t lockCount;
    std::uint8_t purgeLevel;
    // Flags, plus a count in the low bits that te_ensure_loaded() raises during a reload.
    std::uint8_t state;
    std::uint32_t memoryId;
    TeMemPool* pool;
};

// Slots of one master block. Master blocks never move, so a handle costs one indirection.
struct TeMasterBlock {
    TeBlockHeader* slots[kTeSlotsPerMaster];
    TeMasterBlock* next;
    std::uint32_t number;
};

namespace {

// The header must fit in front of the records; recordsOf() and the size sums use this figure, not
// the struct's size.
constexpr std::int64_t kHeaderBytes = 32;
static_assert(sizeof(TeBlockHeader) <= kHeaderBytes);
constexpr std::int64_t kLargestBlock = INT32_MAX;
// A purged block keeps its header and two 32-bit offsets, the begin and end of its copy in the
// scratch file: 32 + 8 = 40 bytes.
constexpr std::int64_t kPurgedBytes = kHeaderBytes + 8;
// Blocks with fewer bytes of records stay in memory. At the limit a purge turns 32 + 256 bytes
// into 40 and gains 248.
constexpr std::int32_t kPurgeCandidateBytes = 256;

// Handles name a master block by its number in this process-wide directory and a slot in it. Every
// access to a record looks its block up here, so the lookup is kept to a few instructions: a plain
// array without the guard of a function's static, never freed (a pool may be given back after the
// statics of this file are gone).
struct MasterDirectory {
    TeMasterBlock** masters = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
};

constinit MasterDirectory gDirectory;

// A handle keeps 24 bits for the number of its master block.
constexpr std::uint32_t kNoMasterNumber = UINT32_MAX;
constexpr std::uint32_t kMasterNumbers = 1u << 24;

// The directory's number for the master block; kNoMasterNumber when there is no room for it.
std::uint32_t registerMaster(TeMasterBlock* master)
{
    MasterDirectory& d = gDirectory;
    // A number given up by a disposed pool is handed out again, so a handle must not be kept
    // beyond the life of its pool: it could then name a block of another one.
    for (std::uint32_t i = 0; i < d.size; ++i) {
        if (!d.masters[i]) {
            d.masters[i] = master;
            return i;
        }
    }
    if (d.size == kMasterNumbers) {
        return kNoMasterNumber;
    }
    if (d.size == d.capacity) {
        const std::uint32_t capacity = d.capacity ? 2 * d.capacity : 16;
        auto* grown = static_cast<TeMasterBlock**>(std::realloc(d.masters, capacity * sizeof(TeMasterBlock*)));
        if (!grown) {
            return kNoMasterNumber;
        }
        d.masters = grown;
        d.capacity = capacity;
    }
    d.masters[d.size] = master;
    return d.size++;
}

// Empties the entry without closing the gap, because the numbers of the later master blocks are
// part of handles in use.
void unregisterMaster(const TeMasterBlock* master)
{
    if (master->number < gDirectory.size) {
        gDirectory.masters[master->number] = nullptr;
    }
}

// The slot is stored plus one, so no handle is 0: master 0, slot 0 gives 0x1, and master 2, slot 4
// gives 0x205. The slots of a master block must therefore number 255 at most.
TeMemHandle makeHandle(std::uint32_t master, int slot)
{
    return (master << 8) | static_cast<std::uint32_t>(slot + 1);
}

// The null handle and a handle whose slot byte is 0 have no slot (the subtraction wraps).
inline TeBlockHeader** slotOf(TeMemHandle handle)
{
    const std::uint32_t master = handle >> 8;
    const std::uint32_t slot = (handle & 0xFFu) - 1u;
    if (slot >= static_cast<std::uint32_t>(kTeSlotsPerMaster) || master >= gDirectory.size ||
        !gDirectory.masters[master]) {
        return nullptr;
    }
    return &gDirectory.masters[master]->slots[slot];
}

[[noreturn]] void badHandle(TeMemHandle handle)
{
    std::fprintf(stderr, "styled-text engine: use of invalid memory handle 0x%x\n", handle);
    std::abort();
}

// The pointer holds until the block is reallocated, so it must be asked for again after a call
// that may resize, purge or reload the block.
inline TeBlockHeader* header(TeMemHandle handle)
{
    TeBlockHeader** slot = slotOf(handle);
    if (!slot || !*slot) {
        badHandle(handle);
    }
    return *slot;
}

char* recordsOf(TeBlockHeader* block)
{
    return reinterpret_cast<char*>(block) + kHeaderBytes;
}

bool isPurged(const TeBlockHeader* block)
{
    return (block->state & kTeBlockPurged) != 0;
}

// Works in 64 bits, so that a product past 31 bits reaches systemAlloc() intact and is refused
// there. 100 records of 12 bytes take 32 + 1200 = 1232.
std::int64_t residentBytes(std::int64_t records, int recordSize)
{
    return kHeaderBytes + records * recordSize;
}

// What the block counts for in bytesInUse. It depends on the state, the record size and the
// allocated count, so a caller that changes one of them takes the old figure first.
std::int64_t blockBytes(const TeBlockHeader* block)
{
    return isPurged(block) ? kPurgedBytes : residentBytes(block->allocatedCount, block->recordSize);
}

// The system allocator; sizes past what a 32-bit size field holds fail like an exhausted heap.
void* systemAlloc(std::int64_t bytes, bool zero)
{
    if (bytes < 0 || bytes > kLargestBlock) {
        return nullptr;
    }
    return zero ? std::calloc(1, static_cast<std::size_t>(bytes)) : std::malloc(static_cast<std::size_t>(bytes));
}

void* systemRealloc(void* block, std::int64_t bytes)
{
    if (bytes < 0 || bytes > kLargestBlock) {
        return nullptr;
    }
    return std::realloc(block, static_cast<std::size_t>(bytes));
}

// Tried after successful allocations; when it fails, the pool runs on without a reserve until a
// later try succeeds.
void restoreReserve(TeMemPool* pool)
{
    if (!pool->reserve) {
        pool->reserve = std::malloc(kTeReserveBytes);
        if (pool->reserve) {
            pool->bytesInUse += kTeReserveBytes;
        }
    }
}

// The maximum is a soft limit: the purge's result is not looked at, and the allocation that went
// past it stands. With 1,000,500 bytes in use and a maximum of 1,000,000 it asks for 500 plus the
// slack.
void enforceMaximum(TeMemPool* pool, TeMemHandle keep)
{
    if (pool->bytesInUse > pool->maximumBytes) {
        te_purge_memory(pool, pool->bytesInUse - pool->maximumBytes + pool->purgeSlack, keep);
    }
}

// The reserve comes first so that its bytes are in the count when the maximum is checked.
void afterAllocation(TeMemPool* pool, TeMemHandle keep)
{
    restoreReserve(pool);
    enforceMaximum(pool, keep);
}

// Call it with a reserve present; otherwise bytesInUse would drop by bytes that were not counted.
void giveUpReserve(TeMemPool* pool)
{
    std::free(pool->reserve);
    pool->reserve = nullptr;
    pool->bytesInUse -= kTeReserveBytes;
}

// Tries the allocation; on failure gives up the reserve and purges once before raising 256.
template <class Attempt>
void* allocateWithRecovery(TeMemPool* pool, TeMemHandle keep, std::int64_t wanted, Attempt attempt)
{
    void* result = nullptr;
    te_under_frame(
        pool,
        [&] {
            while (!(result = attempt())) {
                if (!pool->reserve) {
                    te_raise_failure(pool, kTeOutOfMemory, keep);
                }
                giveUpReserve(pool);
                // A purge that frees less than wanted raises its own code here; the second attempt
                // is made after a purge that returned 0.
                const std::uint16_t code = te_purge_memory(pool, wanted + pool->purgeSlack, keep);
                if (code != 0) {
                    te_raise_failure(pool, code, keep);
                }
                pool->lastCode = 0;
            }
        },
        [&] { te_raise_failure(pool, pool->lastCode, keep); });
    return result;
}

bool findFreeSlotFrom(TeMemPool* pool, TeMasterBlock* master, int first)
{
    for (int slot = first; slot < kTeSlotsPerMaster; ++slot) {
        if (!master->slots[slot]) {
            pool->currentMaster = master;
            pool->nextFreeSlot = slot;
            return true;
        }
    }
    return false;
}

void addMasterBlock(TeMemPool* pool)
{
    auto* master = static_cast<TeMasterBlock*>(allocateWithRecovery(
        pool, kTeNullHandle, kTeMasterBlockBytes, [] { return systemAlloc(sizeof(TeMasterBlock), true); }));
    master->number = registerMaster(master);
    if (master->number == kNoMasterNumber) {
        std::free(master);
        te_raise_failure(pool, kTeOutOfMemory, kTeNullHandle);
    }
    TeMasterBlock* last = pool->firstMaster;
    while (last->next) {
        last = last->next;
    }
    last->next = master;
    pool->bytesInUse += kTeMasterBlockBytes;
    pool->currentMaster = master;
    pool->nextFreeSlot = 0;
    afterAllocation(pool, kTeNullHandle);
}

// Leaves a free slot in currentMaster and nextFreeSlot. A negative nextFreeSlot says no more than
// that the current master block had none behind the last one used; slots emptied by freeBlock()
// are found by the search from the start.
void ensureFreeSlot(TeMemPool* pool)
{
    if (pool->nextFreeSlot >= 0) {
        return;
    }
    for (TeMasterBlock* master = pool->firstMaster; master; master = master->next) {
        if (findFreeSlotFrom(pool, master, 0)) {
            return;
        }
    }
    addMasterBlock(pool);
}

TeMemHandle placeBlock(TeMemPool* pool, TeBlockHeader* block)
{
    TeMasterBlock* master = pool->currentMaster;
    const int slot = pool->nextFreeSlot;
    master->slots[slot] = block;
    block->slot = makeHandle(master->number, slot);
    if (!findFreeSlotFrom(pool, master, slot + 1)) {
        pool->nextFreeSlot = -1;
    }
    return block->slot;
}

// Count and growth are allocated together: count 10 and growth 5 give room for 15 records with a
// record count of 10. Negative values count as 0, and the record size must fit 16 bits.
TeMemHandle newBlock(TeMemPool* pool, int recordSize, std::int32_t count, int growth, bool zero, std::uint32_t id)
{
    recordSize = std::max(recordSize, 1);
    count = std::max(count, 0);
    const std::int64_t allocated = static_cast<std::int64_t>(count) + std::max(growth, 0);
    const std::int64_t bytes = residentBytes(allocated, recordSize);
    // The slot comes first, so that a failure to get a master block is raised while there is no
    // block yet to free.
    ensureFreeSlot(pool);
    auto* block = static_cast<TeBlockHeader*>(allocateWithRecovery(
        pool, kTeNullHandle, bytes, [&] { return systemAlloc(bytes, zero); }));
    std::memset(block, 0, kHeaderBytes);
    block->recordSize = static_cast<std::uint16_t>(recordSize);
    block->growth = static_cast<std::int16_t>(growth);
    block->recordCount = count;
    block->allocatedCount = static_cast<std::int32_t>(allocated);
    block->purgeLevel = kTeDefaultPurgeLevel;
    block->memoryId = id;
    block->pool = pool;
    pool->bytesInUse += bytes;
    if (pool->nextFreeSlot < 0) {
        ensureFreeSlot(pool);  // the purger may have used the slot's neighbours; never the reserved one
    }
    const TeMemHandle handle = placeBlock(pool, block);
    // Naming the new block as the one to keep stops the maximum check from purging it before the
    // caller has its handle.
    afterAllocation(pool, handle);
    return handle;
}

// Reallocates a resident block for the given number of records.
void reallocateRecords(TeMemHandle handle, std::int64_t records)
{
    TeBlockHeader* block = header(handle);
    TeMemPool* pool = block->pool;
    const std::int64_t oldBytes = blockBytes(block);
    const std::int64_t bytes = residentBytes(records, block->recordSize);
    // The block is looked up at each attempt, so a retry does not work from a pointer taken before
    // the purge.
    void* moved = allocateWithRecovery(pool, handle, bytes, [&] { return systemRealloc(header(handle), bytes); });
    block = static_cast<TeBlockHeader*>(moved);
    *slotOf(handle) = block;
    block->allocatedCount = static_cast<std::int32_t>(records);
    pool->bytesInUse += bytes - oldBytes;
    afterAllocation(pool, handle);
}

// Locks are ignored, and a null or emptied handle aborts in header(). The freed slot is not made
// the next position; ensureFreeSlot() finds it later.
void freeBlock(TeMemHandle handle)
{
    TeBlockHeader* block = header(handle);
    TeMemPool* pool = block->pool;
    if (isPurged(block) && pool->purgeProc) {
        pool->purgeProc(handle, pool, kTePurgeDrop);
        block = header(handle);
    }
    pool->bytesInUse -= blockBytes(block);
    *slotOf(handle) = nullptr;
    std::free(block);
}

template <class Visit>
void forEachBlock(TeMemPool* pool, Visit visit)
{
    for (TeMasterBlock* master = pool->firstMaster; master; master = master->next) {
        for (int slot = 0; slot < kTeSlotsPerMaster; ++slot) {
            if (master->slots[slot]) {
                visit(makeHandle(master->number, slot), master->slots[slot]);
            }
        }
    }
}

// The mask includes the low bits that te_ensure_loaded() counts up, so a block being read back is
// left alone. The size test uses the allocated records, spare ones included.
bool isPurgeCandidate(const TeBlockHeader* block, int threshold, TeMemHandle keep)
{
    return block->purgeLevel <= threshold && block->slot != keep && (block->state & 0x8F) == 0 &&
           block->lockCount == 0 &&
           static_cast<std::int64_t>(block->recordSize) * block->allocatedCount >= kPurgeCandidateBytes;
}

TeMemHandle firstCandidate(TeMemPool* pool, int threshold, TeMemHandle keep)
{
    for (TeMasterBlock* master = pool->firstMaster; master; master = master->next) {
        for (TeBlockHeader* block : master->slots) {
            if (block && isPurgeCandidate(block, threshold, keep)) {
                return block->slot;
            }
        }
    }
    return kTeNullHandle;
}

// --- Scratch-file input and output: whole transfers or failure.
bool writeAt(int file, const char* bytes, std::int64_t size, std::int64_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(file, bytes, static_cast<std::size_t>(size), offset);
        // A short write continues with the rest; 0 bytes written counts as failure, or the loop
        // might not end.
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= written;
        offset += written;
    }
    return true;
}

bool readAt(int file, char* bytes, std::int64_t size, std::int64_t offset, std::int64_t& got)
{
    got = 0;
    while (size > 0) {
        const ssize_t read = ::pread(file, bytes + got, static_cast<std::size_t>(size), offset + got);
        if (read < 0) {
            return false;
        }
        // The end of the file is not an error: got tells how much was read, and readBack() has
        // zeroed the rest beforehand.
        if (read == 0) {
            break;
        }
        got += read;
        size -= read;
    }
    return true;
}


// --- The scratch file's free-range list: pairs of 32-bit offsets (begin, end), sorted by begin.

std::int32_t* rangeOffsets(TeMemPool* pool, std::int32_t& count)
{
    // The list's records are single bytes, so four make an offset and eight a pair. The pointer
    // must be fetched again once the list is resized.
    count = te_record_count(pool->freeRanges) / 4;
    return static_cast<std::int32_t*>(te_record_pointer(pool->freeRanges, 0, false));
}

// Joins ranges that touch: (0, 100) and (100, 200) read as 0, 100, 100, 200, and removing the two
// equal offsets in the middle leaves (0, 200).
void dropEqualNeighbours(TeMemPool* pool)
{
    std::int32_t count = 0;
    std::int32_t* offsets = rangeOffsets(pool, count);
    for (std::int32_t i = 0; i + 1 < count;) {
        if (offsets[i] == offsets[i + 1]) {
            te_delete_records(pool->freeRanges, i * 4, 8);
            offsets = rangeOffsets(pool, count);
            // The removal has made two other offsets neighbours, so the comparison steps back by
            // one.
            i = std::max(i - 1, 0);
        } else {
            ++i;
        }
    }
}

// Growing the free-range list may pass the pool's maximum, and the purge that follows writes
// another block out, taking a range from this same list while its new count is not yet stored
// and its records not yet moved. Purging waits while the list is being edited; the next
// allocation enforces the maximum again.
class PurgeSuspended {
public:
    explicit PurgeSuspended(TeMemPool* pool) : pool_(pool), proc_(pool->purgeProc) { pool->purgeProc = nullptr; }
    ~PurgeSuspended() { pool_->purgeProc = proc_; }
    PurgeSuspended(const PurgeSuspended&) = delete;
    PurgeSuspended& operator=(const PurgeSuspended&) = delete;

private:
    TeMemPool* pool_;
    TePurgeProc proc_;
};

// An empty range is never inserted: it would only be merged away again, or worse, split a pair.
void giveBackRange(TeMemPool* pool, std::int32_t begin, std::int32_t end)
{
    if (!pool->freeRanges || begin >= end) {
        return;
    }
    const PurgeSuspended suspended(pool);
    std::int32_t count = 0;
    const std::int32_t* offsets = rangeOffsets(pool, count);
    std::int32_t pair = 0;
    // Finds the first pair that begins at or after the given range, which keeps the list sorted.
    // With (0, 100) and (300, 900), giving back 100 to 300 goes in between, and the merging then
    // leaves (0, 900).
    while (pair * 2 < count && offsets[pair * 2] < begin) {
        ++pair;
    }
    auto* place = static_cast<std::int32_t*>(te_insert_records(pool->freeRanges, pair * 8, 8));
    place[0] = begin;
    place[1] = end;
    te_unlock_memory(pool->freeRanges);
    dropEqualNeighbours(pool);
}

// First fit: the first pair long enough gives up its front part. False when no pair is long enough.
bool takeRange(TeMemPool* pool, std::int32_t size, std::int32_t& begin)
{
    std::int32_t count = 0;
    std::int32_t* offsets = rangeOffsets(pool, count);
    for (std::int32_t i = 0; i + 1 < count; i += 2) {
        if (static_cast<std::int64_t>(offsets[i + 1]) - offsets[i] >= size) {
            // From the opening pair (0, INT32_MAX) a request for 1000 bytes gets 0 as its begin
            // and leaves (1000, INT32_MAX).
            begin = offsets[i];
            offsets[i] += size;
            if (offsets[i] == offsets[i + 1]) {
                te_delete_records(pool->freeRanges, i * 4, 8);
            }
            return true;
        }
    }
    return false;
}

void shrinkToOffsets(TeMemHandle handle, std::int32_t begin, std::int32_t end)
{
    TeBlockHeader* block = header(handle);
    TeMemPool* pool = block->pool;
    const std::int64_t oldBytes = blockBytes(block);
    block->allocatedCount = block->recordCount;
    if (void* shrunk = std::realloc(block, kPurgedBytes)) {
        block = static_cast<TeBlockHeader*>(shrunk);
        *slotOf(handle) = block;
    }
    auto* offsets = reinterpret_cast<std::int32_t*>(recordsOf(block));
    offsets[0] = begin;
    offsets[1] = end;
    block->state |= kTeBlockPurged;
    pool->bytesInUse += kPurgedBytes - oldBytes;
}

void writeOut(TeMemHandle handle, TeMemPool* pool)
{
    TeBlockHeader* block = header(handle);
    const std::int64_t bytes = static_cast<std::int64_t>(block->recordCount) * block->recordSize;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    // A discardable or empty block takes no file space: begin and end stay 0, and readBack() later
    // supplies zeros.
    if (!(block->state & kTeBlockDiscard) && bytes >= 1) {
        if (bytes > INT32_MAX || !takeRange(pool, static_cast<std::int32_t>(bytes), begin)) {
            te_raise_failure(pool, kTeScratchIoFailed, handle);
        }
        end = begin + static_cast<std::int32_t>(bytes);
        if (!writeAt(pool->scratchFile, recordsOf(header(handle)), bytes, begin)) {
            // The block stays resident after this failure, so its range must go back first or it
            // would be lost to the list.
            giveBackRange(pool, begin, end);
            te_raise_failure(pool, kTeScratchIoFailed, handle);
        }
    }
    shrinkToOffsets(handle, begin, end);
}

// Running out of memory is returned, not raised, with the block still purged, so that
// te_ensure_loaded() can free some and try again; a failed read is raised.
std::uint16_t readBack(TeMemHandle handle, TeMemPool* pool)
{
    TeBlockHeader* block = header(handle);
    const auto* stored = reinterpret_cast<const std::int32_t*>(recordsOf(block));
    // The offsets lie where the records go, so they are copied out before the block is filled.
    const std::int32_t begin = stored[0];
    const std::int32_t end = stored[1];
    const std::int64_t bytes = static_cast<std::int64_t>(block->recordCount) * block->recordSize;
    // te_set_record_count() may have changed the count since the block was written. With 400 bytes
    // stored and 600 now wanted, 400 are read and 200 stay zero; with 200 wanted, 200 are read.
    const std::int64_t toRead = std::min<std::int64_t>(std::max(end - begin, 0), bytes);
    const bool contentsWanted = !(block->state & kTeBlockDiscard) && block->recordCount > 0;
    void* grown = systemRealloc(block, kHeaderBytes + bytes);
    if (!grown) {
        return kTeOutOfMemory;
    }
    block = static_cast<TeBlockHeader*>(grown);
    *slotOf(handle) = block;
    block->state &= static_cast<std::uint8_t>(~kTeBlockPurged);
    block->allocatedCount = block->recordCount;
    pool->bytesInUse += kHeaderBytes + bytes - kPurgedBytes;
    // Clears the old offsets and what realloc left undefined, as the file may supply fewer bytes
    // than the block holds.
    std::memset(recordsOf(block), 0, static_cast<std::size_t>(bytes));
    if (contentsWanted && toRead > 0) {
        std::int64_t got = 0;
        if (!readAt(pool->scratchFile, recordsOf(block), toRead, begin, got) || got <= 0) {
            te_raise_failure(pool, kTeScratchIoFailed, handle);
        }
    }
    // Also for a discarded or emptied block: its copy, if it ever had one, is of no further use.
    giveBackRange(pool, begin, end);
    return 0;
}

// Leaves the block marked as purged with its old offsets; the caller must free or reset it next,
// or the range could be given back twice.
void dropCopy(TeMemHandle handle, TeMemPool* pool)
{
    const auto* stored = reinterpret_cast<const std::int32_t*>(recordsOf(header(handle)));
    giveBackRange(pool, stored[0], stored[1]);
}

void initRanges(TeMemPool* pool)
{
    if (!pool->freeRanges) {
        pool->freeRanges = te_new_memory(pool, 1, 0, 64, true);
        te_set_record_count(pool->freeRanges, 0);
    }
    // Purging needs this list, so it must not be purged itself.
    te_set_purge_level(pool->freeRanges, kTeNeverPurged, false);
    // Starts over with the file as one free range up to INT32_MAX. No block may have records in
    // the file at this time, for their ranges would be given out again.
    te_set_record_count(pool->freeRanges, 8);
    auto* offsets = static_cast<std::int32_t*>(te_record_pointer(pool->freeRanges, 0, false));
    offsets[0] = 0;
    offsets[1] = INT32_MAX;
}

} // namespace

// ---------------------------------------------------------------- pool

void te_init_memory_pool(TeMemPool* pool, std::int64_t maximumBytes)
{
    *pool = TeMemPool{};
    pool->signature = kTePoolSignature;
    // In place before the first allocation, since a failure there is already raised through the
    // pool.
    pool->failureProc = te_default_failure_proc;
    auto* master = static_cast<TeMasterBlock*>(systemAlloc(sizeof(TeMasterBlock), true));
    void* reserve = std::malloc(kTeReserveBytes);
    if (!master || !reserve) {
        std::free(master);
        std::free(reserve);
        te_raise_failure(pool, kTeOutOfMemory, kTeNullHandle);
    }
    master->number = registerMaster(master);
    if (master->number == kNoMasterNumber) {
        std::free(master);
        std::free(reserve);
        te_raise_failure(pool, kTeOutOfMemory, kTeNullHandle);
    }
    pool->firstMaster = master;
    pool->currentMaster = master;
    pool->nextFreeSlot = 0;
    pool->reserve = reserve;
    pool->bytesInUse = kTeMasterBlockBytes + kTeReserveBytes;
    pool->maximumBytes = maximumBytes > 0 ? maximumBytes : INT32_MAX;
    pool->purgeSlack = kTePurgeSlack;
    // Ids start at 1 because 0 stands for all ids in te_dispose_memory_of_id() and
    // te_unlock_memory_of_id().
    pool->lastId = 1;
    pool->currentId = 1;
}

// A null procedure selects the default one. The descriptor is stored before the init call, which
// looks at it; a procedure of the application's own must accept the null handle that comes with
// that verb.
void te_set_purge_proc(TeMemPool* pool, TePurgeProc proc, std::int32_t scratchFile)
{
    pool->purgeProc = proc ? proc : te_default_purge_proc;
    pool->scratchFile = scratchFile;
    pool->purgeProc(kTeNullHandle, pool, kTePurgeInit);
}

std::int32_t te_master_block_count(const TeMemPool* pool)
{
    std::int32_t count = 0;
    for (const TeMasterBlock* master = pool->firstMaster; master; master = master->next) {
        ++count;
    }
    return count;
}

// Frees blocks by walking the slots, locked ones included, without asking the purge procedure for
// them, and leaves the scratch file open. The pool needs te_init_memory_pool() before it can
// allocate again.
void te_dispose_all_memory(TeMemPool* pool)
{
    if (pool->freeRanges) {
        TeMemHandle ranges = pool->freeRanges;
        pool->freeRanges = kTeNullHandle;
        te_dispose_memory(ranges);
    }
    if (pool->reserve) {
        giveUpReserve(pool);
    }
    TeMasterBlock* master = pool->firstMaster;
    while (master) {
        for (TeBlockHeader*& block : master->slots) {
            if (block) {
                pool->bytesInUse -= blockBytes(block);
                std::free(block);
                block = nullptr;
            }
        }
        TeMasterBlock* next = master->next;
        unregisterMaster(master);
        std::free(master);
        pool->bytesInUse -= kTeMasterBlockBytes;
        master = next;
    }
    pool->firstMaster = nullptr;
    pool->currentMaster = nullptr;
    pool->nextFreeSlot = -1;
    pool->documentList = kTeNullHandle;
}

// Asks the pool's freeMemoryProc first and then has blocks written out, lowest purge level first.
// A failing purge procedure ends the work with its code; running out of candidates gives
// kTePurgeTooLittle.
std::uint16_t te_purge_memory(TeMemPool* pool, std::int64_t bytesWanted, TeMemHandle keep)
{
    std::int64_t freed = 0;
    if (pool->freeMemoryProc) {
        freed = pool->freeMemoryProc(pool, keep, SaturateToInt32(bytesWanted));
        pool->bytesInUse -= freed;
        if (freed >= bytesWanted) {
            return 0;
        }
    }
    if (!pool->purgeProc) {
        // With no purge procedure and nothing freed the answer is 0, so allocateWithRecovery()
        // tries once more on the memory the reserve gave back.
        return freed > 0 ? kTePurgeTooLittle : 0;
    }
    // Eight rounds, from 0 to 224 in steps of 32: a block of level 40 first qualifies in the round
    // of 64, and levels above 224 are not reached.
    for (int threshold = 0; threshold <= 224; threshold += 32) {
        // A procedure that answers 0 must have made the block unfit as a candidate, or this loop
        // meets it again.
        while (TeMemHandle candidate = firstCandidate(pool, threshold, keep)) {
            const std::int64_t before = pool->bytesInUse;
            const std::uint16_t code = pool->purgeProc(candidate, pool, kTePurgeWrite);
            if (code != 0) {
                return code;
            }
            freed += before - pool->bytesInUse;
            if (freed >= bytesWanted) {
                return 0;
            }
        }
    }
    return kTePurgeTooLittle;
}

// Failures raised while a block is written or read end here and become the return value, which the
// callers act on. Descriptor 0 counts as no scratch file.
std::uint16_t te_default_purge_proc(TeMemHandle handle, TeMemPool* pool, int verb)
{
    if (verb == kTePurgeInit) {
        if (pool->scratchFile > 0) {
            initRanges(pool);
        }
        return 0;
    }
    if (pool->scratchFile <= 0) {
        return kTeNoScratchFile;
    }
    std::uint16_t result = 0;
    te_under_frame(
        pool,
        [&] {
            if (verb == kTePurgeWrite) {
                writeOut(handle, pool);
            } else if (verb == kTePurgeRead) {
                result = readBack(handle, pool);
            } else if (verb == kTePurgeDrop) {
                dropCopy(handle, pool);
            }
        },
        [&] { result = pool->lastCode; });
    return result;
}

// A negative length moves the bytes in front of the two pointers: with -8 the 8 bytes that end at
// source go to the 8 that end at destination. The areas may overlap.
void te_move_bytes(const void* source, void* destination, std::int64_t length)
{
    if (length > 0) {
        std::memmove(destination, source, static_cast<std::size_t>(length));
    } else if (length < 0) {
        const auto n = static_cast<std::size_t>(-length);
        std::memmove(static_cast<char*>(destination) - n, static_cast<const char*>(source) - n, n);
    }
}

// ---------------------------------------------------------------- creation and disposal

TeMemHandle te_new_memory(TeMemPool* pool, int recordSize, std::int32_t count, int growth, bool zeroFill)
{
    return newBlock(pool, recordSize, count, growth, zeroFill, pool->currentId);
}

TeMemHandle te_new_memory_with_id(TeMemPool* pool, int recordSize, std::int32_t count, int growth,
                                  std::uint32_t memoryId)
{
    return newBlock(pool, recordSize, count, growth, true, memoryId);
}

// A source that lies in another block must be locked first, since the allocation may purge. The
// record size is taken from the header, where it is at least 1.
TeMemHandle te_new_memory_from(TeMemPool* pool, const void* source, int recordSize, std::int32_t count)
{
    TeMemHandle handle = newBlock(pool, recordSize, count, 0, false, pool->currentId);
    if (count > 0) {
        std::memcpy(recordsOf(header(handle)), source, static_cast<std::size_t>(count) * header(handle)->recordSize);
    }
    return handle;
}

// The copy gets the records, record size and growth, with the pool's current id; locks and purge
// level are not carried over.
TeMemHandle te_duplicate_memory(TeMemHandle handle)
{
    te_ensure_loaded(handle);
    TeBlockHeader* block = header(handle);
    TeMemHandle copy = newBlock(block->pool, block->recordSize, block->recordCount, block->growth, false,
                                block->pool->currentId);
    block = header(handle);
    std::memcpy(recordsOf(header(copy)), recordsOf(block),
                static_cast<std::size_t>(block->recordCount) * block->recordSize);
    return copy;
}

void te_copy_memory_into(TeMemHandle source, TeMemHandle destination)
{
    te_ensure_loaded(source);
    const TeBlockHeader* from = header(source);
    const int size = from->recordSize;
    const std::int32_t count = from->recordCount;
    te_reset_memory(destination, size, header(destination)->growth);
    te_set_record_count(destination, count);
    std::memcpy(recordsOf(header(destination)), recordsOf(header(source)), static_cast<std::size_t>(count) * size);
}

void te_dispose_memory(TeMemHandle handle)
{
    freeBlock(handle);
}

void te_dispose_memory_checked(TeMemHandle handle)
{
    if (handle) {
        freeBlock(handle);
    }
}

void te_unlock_and_dispose(TeMemHandle handle)
{
    te_unlock_memory(handle);
    freeBlock(handle);
}

// No unlocking is needed: freeBlock() ignores the lock count, which goes with the block.
void te_unlock_all_and_dispose(TeMemHandle handle)
{
    freeBlock(handle);
}

void te_unlock_all_and_dispose_checked(TeMemHandle handle)
{
    if (handle) {
        freeBlock(handle);
    }
}

// Id 0 takes in blocks of every id. The free-range list is spared, as freeing a purged block gives
// its range back to it.
void te_dispose_memory_of_id(TeMemPool* pool, std::uint32_t memoryId)
{
    std::vector<TeMemHandle> doomed;
    forEachBlock(pool, [&](TeMemHandle handle, TeBlockHeader* block) {
        if ((memoryId == 0 || block->memoryId == memoryId) && handle != pool->freeRanges) {
            doomed.push_back(handle);
        }
    });
    for (TeMemHandle handle : doomed) {
        freeBlock(handle);
    }
}

void te_unlock_memory_of_id(TeMemPool* pool, std::uint32_t memoryId)
{
    forEachBlock(pool, [&](TeMemHandle, TeBlockHeader* block) {
        if (memoryId == 0 || block->memoryId == memoryId) {
            block->lockCount = 0;
        }
    });
}

// ---------------------------------------------------------------- access

void te_ensure_loaded(TeMemHandle handle)
{
    TeBlockHeader* block = header(handle);
    if (!isPurged(block)) {
        return;
    }
    TeMemPool* pool = block->pool;
    // Marks the reload so that isPurgeCandidate() passes the block over; endReload() undoes it on
    // success and on failure.
    block->state = static_cast<std::uint8_t>(block->state + 1);
    auto endReload = [&] { header(handle)->state = static_cast<std::uint8_t>(header(handle)->state - 1); };
    te_under_frame(
        pool,
        [&] {
            for (;;) {
                const std::uint16_t code = pool->purgeProc ? pool->purgeProc(handle, pool, kTePurgeRead)
                                                           : static_cast<std::uint16_t>(kTeNoScratchFile);
                if (code == 0) {
                    return;
                }
                // Recovery is tried for one case, too little memory with a reserve still to give
                // up; other codes are raised.
                if (code != kTeOutOfMemory || !pool->reserve) {
                    te_raise_failure(pool, code, handle);
                }
                giveUpReserve(pool);
                const std::uint16_t purged = te_purge_memory(pool, te_memory_byte_size(handle) + pool->purgeSlack, handle);
                if (purged != 0) {
                    te_raise_failure(pool, purged, handle);
                }
            }
        },
        [&] {
            endReload();
            te_reraise_last(pool);
        });
    endReload();
    afterAllocation(pool, handle);
}

// The lock keeps the records from being purged until te_unlock_memory(); pointers must still be
// fetched again after a call that resizes the block.
void* te_lock_memory(TeMemHandle handle)
{
    TeBlockHeader* block = header(handle);
    if (isPurged(block)) {
        te_ensure_loaded(handle);
        block = header(handle);
    }
    ++block->lockCount;
    return recordsOf(block);
}

// A surplus call is ignored, which lets te_append_records() unlock without asking whether the
// block was locked.
void te_unlock_memory(TeMemHandle handle)
{
    TeBlockHeader* block = header(handle);
    if (block->lockCount > 0) {
        --block->lockCount;
    }
}

void te_unlock_completely(TeMemHandle handle)
{
    header(handle)->lockCount = 0;
}

// The index is not checked. Without a lock the pointer must not be used past the next allocation
// in the pool, which may purge the block.
void* te_record_pointer(TeMemHandle handle, std::int32_t index, bool lock)
{
    TeBlockHeader* block = header(handle);
    if (isPurged(block)) {
        te_ensure_loaded(handle);
        block = header(handle);
    }
    if (lock) {
        ++block->lockCount;
    }
    return recordsOf(block) + static_cast<std::int64_t>(index) * block->recordSize;
}

void te_copy_record(TeMemHandle handle, std::int32_t index, void* destination)
{
    const void* record = te_record_pointer(handle, index, false);
    std::memcpy(destination, record, header(handle)->recordSize);
}

std::int32_t te_record_count(TeMemHandle handle)
{
    return header(handle)->recordCount;
}

int te_record_size(TeMemHandle handle)
{
    return header(handle)->recordSize;
}

// Counts the records in use, without header and growth room. te_ensure_loaded() relies on it for a
// block that is still purged.
std::int64_t te_memory_byte_size(TeMemHandle handle)
{
    const TeBlockHeader* block = header(handle);
    return static_cast<std::int64_t>(block->recordSize) * block->recordCount;
}

int te_lock_count(TeMemHandle handle)
{
    return header(handle)->lockCount;
}

// The level is the upper byte: level 64 with state 2 gives 0x4002.
std::uint16_t te_purge_state(TeMemHandle handle)
{
    const TeBlockHeader* block = header(handle);
    return static_cast<std::uint16_t>(block->purgeLevel << 8 | block->state);
}

std::uint32_t te_memory_id(TeMemHandle handle)
{
    return header(handle)->memoryId;
}

void te_set_memory_id(TeMemHandle handle, std::uint32_t memoryId)
{
    header(handle)->memoryId = memoryId;
}

TeMemPool* te_memory_pool(TeMemHandle handle)
{
    return header(handle)->pool;
}

std::int32_t te_allocated_count(TeMemHandle handle)
{
    return header(handle)->allocatedCount;
}

// Levels are held to 0 to 255. A discardable block loses its contents when purged and comes back
// as zeros.
void te_set_purge_level(TeMemHandle handle, int level, bool discard)
{
    TeBlockHeader* block = header(handle);
    block->purgeLevel = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    if (discard) {
        block->state |= kTeBlockDiscard;
    } else {
        block->state &= static_cast<std::uint8_t>(~kTeBlockDiscard);
    }
}

// ---------------------------------------------------------------- resizing

void te_set_record_count(TeMemHandle handle, std::int32_t count)
{
    TeBlockHeader* block = header(handle);
    count = std::max(count, 0);
    if (count == block->recordCount) {
        return;
    }
    // A purged block just gets the new numbers; its range in the file stays as written, and
    // readBack() settles the difference.
    if (isPurged(block)) {
        block->recordCount = count;
        block->allocatedCount = count;
        return;
    }
    if (count > block->allocatedCount) {
        // Growing past the room adds the growth again: with room for 10, growth 5 and a count of
        // 12, 17 records are allocated. A smaller count keeps the room it has.
        reallocateRecords(handle, static_cast<std::int64_t>(count) + std::max<int>(block->growth, 0));
        block = header(handle);
    }
    block->recordCount = count;
}

// Trades one lock for another: a lock the caller holds is released and the block comes back
// locked, so the caller must unlock it after filling the records. Earlier pointers into it may be
// stale.
void* te_append_records(TeMemHandle handle, std::int32_t n, bool zeroFill)
{
    te_unlock_memory(handle);
    te_ensure_loaded(handle);
    const std::int32_t old = header(handle)->recordCount;
    te_set_record_count(handle, old + std::max(n, 0));
    char* first = static_cast<char*>(te_lock_memory(handle)) + static_cast<std::int64_t>(old) * header(handle)->recordSize;
    if (zeroFill && n > 0) {
        std::memset(first, 0, static_cast<std::size_t>(n) * header(handle)->recordSize);
    }
    return first;
}

void* te_insert_records(TeMemHandle handle, std::int32_t index, std::int32_t n)
{
    te_ensure_loaded(handle);
    const std::int32_t old = header(handle)->recordCount;
    index = std::clamp(index, 0, old);
    char* appended = static_cast<char*>(te_append_records(handle, n, false));
    const int size = header(handle)->recordSize;
    // The new records were appended behind the old ones, so the place is counted back from there:
    // 5 old records, index 2 and 4 bytes each give 12 bytes back, and those 12 move up by n
    // records.
    char* at = appended - static_cast<std::int64_t>(old - index) * size;
    if (n > 0 && old > index) {
        std::memmove(at + static_cast<std::int64_t>(n) * size, at, static_cast<std::size_t>(old - index) * size);
    }
    return at;
}

void te_delete_records(TeMemHandle handle, std::int32_t index, std::int32_t n)
{
    if (n <= 0) {
        return;
    }
    te_ensure_loaded(handle);
    TeBlockHeader* block = header(handle);
    if (index < 0 || index >= block->recordCount) {
        return;
    }
    // With 10 records, index 8 and n 5, just the last 2 go.
    n = std::min(n, block->recordCount - index);
    const int size = block->recordSize;
    char* at = recordsOf(block) + static_cast<std::int64_t>(index) * size;
    std::memmove(at, at + static_cast<std::int64_t>(n) * size,
                 static_cast<std::size_t>(block->recordCount - index - n) * size);
    block->recordCount -= n;
}

// Gives the growth room back, which may move the block; if realloc refuses, the block stays as it
// is.
void te_compact_memory(TeMemHandle handle)
{
    TeBlockHeader* block = header(handle);
    if (isPurged(block) || block->allocatedCount == block->recordCount) {
        return;
    }
    const std::int64_t oldBytes = blockBytes(block);
    const std::int64_t bytes = residentBytes(block->recordCount, block->recordSize);
    if (void* shrunk = std::realloc(block, static_cast<std::size_t>(bytes))) {
        block = static_cast<TeBlockHeader*>(shrunk);
        *slotOf(handle) = block;
        block->allocatedCount = block->recordCount;
        block->pool->bytesInUse += bytes - oldBytes;
    }
}

// Empties the block for records of another size under the same handle, and leaves its lock count,
// id and purge level as they were.
void te_reset_memory(TeMemHandle handle, int recordSize, int growth)
{
    TeBlockHeader* block = header(handle);
    TeMemPool* pool = block->pool;
    if (isPurged(block)) {
        if (pool->purgeProc) {
            // The contents are not wanted, so the file range is given back without reading it.
            pool->purgeProc(handle, pool, kTePurgeDrop);
        }
        block = header(handle);
        block->state &= static_cast<std::uint8_t>(~kTeBlockPurged);
        block->recordCount = 0;
        block->allocatedCount = 0;
        pool->bytesInUse += kHeaderBytes - kPurgedBytes;
    }
    // The old allocation, counted in the new record size, is the room left before reallocating.
    const std::int64_t roomBytes = blockBytes(block) - kHeaderBytes;
    block->recordCount = 0;
    block->recordSize = static_cast<std::uint16_t>(std::max(recordSize, 1));
    block->growth = static_cast<std::int16_t>(growth);
    // 1200 bytes of room that held 100 records of 12 bytes hold 75 of 16.
    block->allocatedCount = static_cast<std::int32_t>(roomBytes / block->recordSize);
    if (block->allocatedCount < std::max(growth, 0)) {
        reallocateRecords(handle, std::max(growth, 0));
    }
}
