// The engine's movable-block memory: pool, blocks of fixed-size records, locking, resizing and purging.
#pragma once

#include "TeTypes.h"

#include <cstddef>
#include <cstdint>

struct TeMemPool;
struct TeFailFrame;
struct TeMasterBlock;

// Verbs of the purge procedure.
enum TePurgeVerb : int {
    kTePurgeInit = 0,
    kTePurgeWrite = 1,
    kTePurgeRead = 2,
    kTePurgeDrop = 3,
};

// Block state bits.
constexpr std::uint8_t kTeBlockPurged = 0x80;
constexpr std::uint8_t kTeBlockDiscard = 0x20;
constexpr std::uint8_t kTeBlockReloadMask = 0x0F;

constexpr std::uint8_t kTeDefaultPurgeLevel = 128;
constexpr std::uint8_t kTeNeverPurged = 255;

using TePurgeProc = std::uint16_t (*)(TeMemHandle handle, TeMemPool* pool, int verb);
using TeFreeMemoryProc = std::int32_t (*)(TeMemPool* pool, TeMemHandle keep, std::int32_t bytesWanted);
using TeFailureProc = void (*)(int code, int value);
using TeNoFrameProc = void (*)(TeMemPool* pool);

// The one pool of the process. Plain record; te_init_memory_pool fills it.
struct TeMemPool {
    std::uint16_t signature;
    TeMasterBlock* firstMaster;
    void* reserve;
    TeMasterBlock* currentMaster;
    std::int32_t nextFreeSlot;
    std::int64_t bytesInUse;
    std::int64_t maximumBytes;
    std::int32_t purgeSlack;
    TeFailureProc failureProc;
    TePurgeProc purgeProc;
    TeFreeMemoryProc freeMemoryProc;
    std::int32_t scratchFile;
    TeMemHandle freeRanges;
    TeMemHandle documentList;
    std::uint32_t lastId;
    std::uint32_t currentId;
    TeMemHandle lastFailureHandle;
    TeFailFrame* innermostFrame;
    TeNoFrameProc noFrameProc;
    std::uint16_t lastCode;
};

constexpr std::uint16_t kTePoolSignature = 0x7777;
constexpr std::int32_t kTeMasterBlockBytes = 1024;
constexpr std::int32_t kTeReserveBytes = 1024;
constexpr std::int32_t kTeSlotsPerMaster = 255;
constexpr std::int32_t kTePurgeSlack = 65536;

// Pool.
void te_init_memory_pool(TeMemPool* pool, std::int64_t maximumBytes);
void te_set_purge_proc(TeMemPool* pool, TePurgeProc proc, std::int32_t scratchFile);
void te_dispose_all_memory(TeMemPool* pool);
// The master blocks of the pool's handle table: it grows while more handles live at once than it
// holds, and keeps its size until the pool is disposed.
std::int32_t te_master_block_count(const TeMemPool* pool);
std::uint16_t te_purge_memory(TeMemPool* pool, std::int64_t bytesWanted, TeMemHandle keep);
std::uint16_t te_default_purge_proc(TeMemHandle handle, TeMemPool* pool, int verb);
void te_move_bytes(const void* source, void* destination, std::int64_t length);

// Creation and disposal.
TeMemHandle te_new_memory(TeMemPool* pool, int recordSize, std::int32_t count, int growth, bool zeroFill);
TeMemHandle te_new_memory_with_id(TeMemPool* pool, int recordSize, std::int32_t count, int growth,
                                  std::uint32_t memoryId);
TeMemHandle te_new_memory_from(TeMemPool* pool, const void* source, int recordSize, std::int32_t count);
TeMemHandle te_duplicate_memory(TeMemHandle handle);
void te_copy_memory_into(TeMemHandle source, TeMemHandle destination);
void te_dispose_memory(TeMemHandle handle);
void te_dispose_memory_checked(TeMemHandle handle);
void te_unlock_and_dispose(TeMemHandle handle);
void te_unlock_all_and_dispose(TeMemHandle handle);
void te_unlock_all_and_dispose_checked(TeMemHandle handle);
void te_dispose_memory_of_id(TeMemPool* pool, std::uint32_t memoryId);
void te_unlock_memory_of_id(TeMemPool* pool, std::uint32_t memoryId);

// Access.
void* te_lock_memory(TeMemHandle handle);
void te_unlock_memory(TeMemHandle handle);
void te_unlock_completely(TeMemHandle handle);
void* te_record_pointer(TeMemHandle handle, std::int32_t index, bool lock);
void te_copy_record(TeMemHandle handle, std::int32_t index, void* destination);
void te_ensure_loaded(TeMemHandle handle);
std::int32_t te_record_count(TeMemHandle handle);
int te_record_size(TeMemHandle handle);
std::int64_t te_memory_byte_size(TeMemHandle handle);
int te_lock_count(TeMemHandle handle);
std::uint16_t te_purge_state(TeMemHandle handle);  // purge level << 8 | state
std::uint32_t te_memory_id(TeMemHandle handle);
// Gives the block to another owner: it is freed with that owner's memory id from then on.
void te_set_memory_id(TeMemHandle handle, std::uint32_t memoryId);
TeMemPool* te_memory_pool(TeMemHandle handle);
std::int32_t te_allocated_count(TeMemHandle handle);
void te_set_purge_level(TeMemHandle handle, int level, bool discard);

// Resizing: callers keep no address into the block across these.
void te_set_record_count(TeMemHandle handle, std::int32_t count);
void* te_append_records(TeMemHandle handle, std::int32_t n, bool zeroFill);
void* te_insert_records(TeMemHandle handle, std::int32_t index, std::int32_t n);
void te_delete_records(TeMemHandle handle, std::int32_t index, std::int32_t n);
void te_compact_memory(TeMemHandle handle);
void te_reset_memory(TeMemHandle handle, int recordSize, int growth);

// Typed access helpers over the untyped calls above.
template <class T>
T* te_lock(TeMemHandle handle)
{
    return static_cast<T*>(te_lock_memory(handle));
}

// Record `index` of a list, unlocked: the address holds until the list changes size or is purged.
template <class T>
T* te_record(TeMemHandle handle, std::int32_t index)
{
    return static_cast<T*>(te_record_pointer(handle, index, false));
}
