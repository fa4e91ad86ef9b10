// Engine documents: creation, disposal and the operations on their settings, areas and scale.
#include "TeDocument.h"

#include "Region.h"
#include "TeChunks.h"
#include "TeDeviceDrawing.h"
#include "TeDirection.h"
#include "TeDisplayUpdate.h"
#include "TeEditing.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRects.h"
#include "TeRuns.h"
#include "TeScaling.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Blocks made here are not freed one by one. They carry the memory id current in the pool during
// te_new_document, and disposeContents gives back everything with that id in one call. A list made
// outside that window would need te_new_memory_with_id, as copyLayoutHandles does.
TeMemHandle newList(TeMemPool* pool, int recordSize, std::int32_t count, int growth)
{
    return te_new_memory(pool, recordSize, count, growth, true);
}

// A null shape becomes an empty set, not a null handle, so later code such as te_set_areas and
// te_offset_areas can copy into or shift the area without testing it. A given shape is duplicated,
// and the caller keeps its own.
TeRectSet copyOrEmpty(TeMemPool* pool, TeRectSet shape)
{
    return shape ? te_duplicate_memory(shape) : te_new_rect_set(pool, nullptr);
}

// The corner is a cached value, vertical coordinate first. Whoever changes visibleArea must call
// this afterwards, as te_set_areas and te_offset_areas do, or the corner goes on describing the
// old area.
void refreshVisibleCorner(TeDocument* d)
{
    TeRect bounds{};
    te_rect_set_bounds(d->visibleArea, &bounds);
    d->visibleCorner = TePoint{bounds.top, bounds.left};
}

// Sets the borrowed bit by or-ing it into the attributes, so these must already hold their
// starting value. ownsTarget reads that bit later to decide whether the target is disposed with
// the document.
void setUpTarget(TeDocument* d, TeGlobals* globals, std::intptr_t device)
{
    if (device == kTeDeviceGlobalsTarget) {
        d->target = globals->defaultTarget;
        d->attributes |= kTeAttrBorrowedTarget;
    } else {
        // No window here has a keyboard focus the engine could ask for: device 0 gets a target of its
        // own, without a window; any other device is the window (its host) to draw in.
        auto* window = device == kTeDeviceDefault ? nullptr : reinterpret_cast<gdi::WindowHost*>(device);
        te_init_draw_target(globals, window, nullptr, &d->target);
    }
    // Read from the finished target, so it has to follow both branches.
    d->resolution = te_target_resolution(&d->target);
}

// Makes each list with the records an empty document needs: two selection ends (a caret and its
// copy), one chunk, one format of each kind, and two runs of each kind, the second being the
// sentinel that placeSentinels fills in. The link lists hold just their sentinel.
void makeLists(TeDocument* d, TeMemPool* pool, TeRectSet visible, TeRectSet page, TeRectSet exclusion)
{
    d->selectionEnds = newList(pool, sizeof(TeSelectionEnd), 2, 4);
    d->visibleArea = copyOrEmpty(pool, visible);
    d->pageArea = copyOrEmpty(pool, page);
    d->exclusionArea = copyOrEmpty(pool, exclusion);
    refreshVisibleCorner(d);
    d->chunks = newList(pool, sizeof(TeTextChunk), 1, 4);
    // Both fields hold the same handle, so there is one chunk list under two names. Freeing or
    // replacing it through one would leave the other dangling.
    d->layoutChunks = d->chunks;
    // The chunk is filled in a local and copied in afterwards, so no pointer into the chunk list
    // is held while te_init_chunk works on the document.
    TeTextChunk first{};
    te_init_chunk(d, 0, kTeNullHandle, &first, false);
    *static_cast<TeTextChunk*>(te_record_pointer(d->chunks, 0, false)) = first;
    d->hilite = te_new_rect_set(pool, nullptr);
    d->previousHilite = te_new_rect_set(pool, nullptr);
    d->charFormats = newList(pool, sizeof(TeCharFormat), 1, 1);
    d->paraFormats = newList(pool, sizeof(TeParaFormat), 1, 1);
    d->fonts = newList(pool, sizeof(TeFontEntry), 1, 1);
    d->charRuns = newList(pool, sizeof(TeFormatRun), 2, 4);
    d->paraRuns = newList(pool, sizeof(TeFormatRun), 2, 4);
    d->rangeList = newList(pool, 8, 0, 2);
    d->workingHandle = newList(pool, 1, 0, 0);
    d->byteList = newList(pool, 1, 0, 24);
    d->fileList = newList(pool, 4, 0, 4);
    d->linkSources = newList(pool, sizeof(TeLinkSpan), 1, 2);
    d->linkTargets = newList(pool, sizeof(TeLinkSpan), 1, 2);
    d->pendingTyped = newList(pool, 1, 0, 16);
    d->exclusionList = newList(pool, 4, 0, 4);
    d->pageAreaList = newList(pool, 4, 0, 4);
}

// Each default is copied from the globals first and then offered to its hooks, which can adjust
// the document's copy without touching the shared default. The font comes before the char format
// because formatSetup is handed font record 0.
void makeDefaultFormats(TeDocument* d, TeGlobals* globals)
{
    auto* font = static_cast<TeFontEntry*>(te_record_pointer(d->fonts, 0, false));
    *font = globals->defaultFont;
    if (d->hooks.fontSetup) {
        d->hooks.fontSetup(d, font);
    }
    auto* charFormat = static_cast<TeCharFormat*>(te_record_pointer(d->charFormats, 0, false));
    *charFormat = globals->defaultCharFormat;
    if (charFormat->hooks.formatSetup) {
        charFormat->hooks.formatSetup(d, charFormat, te_font_record(d, 0));
    }
    if (charFormat->hooks.formatNotice) {
        charFormat->hooks.formatNotice(nullptr, d, kTeVerbNewDocument, d->charFormats, charFormat);
    }
    // Written after the hooks have run, so a count copied from the globals' default or left by a
    // hook does not survive.
    charFormat->useCount = 2;
    auto* paraFormat = static_cast<TeParaFormat*>(te_record_pointer(d->paraFormats, 0, false));
    *paraFormat = globals->defaultParaFormat;
    if (paraFormat->hooks.formatNotice) {
        paraFormat->hooks.formatNotice(nullptr, d, kTeVerbNewDocument, d->paraFormats, paraFormat);
    }
    // Char format 0 is used by run 0 and the insertion format; para format 0 only by run 0.
    paraFormat->useCount = 1;
}

// A run reaches up to the offset of the next one, so a second run at 2 lets run 0 cover offsets 0
// and 1 of the new document. The link sentinels begin and end at 2: empty spans that close their
// lists.
void placeSentinels(TeDocument* d)
{
    static_cast<TeFormatRun*>(te_record_pointer(d->charRuns, 0, false))[1].offset = 2;
    static_cast<TeFormatRun*>(te_record_pointer(d->paraRuns, 0, false))[1].offset = 2;
    for (TeMemHandle links : {d->linkSources, d->linkTargets}) {
        auto* link = static_cast<TeLinkSpan*>(te_record_pointer(links, 0, false));
        link->begin = 2;
        link->end = 2;
    }
}

// Needs the handles from makeLists and the document's own handle in self, so it comes near the end
// of building. The document's block is in the never-purged group along with its chunks, selection
// ends and two of its areas.
void setPurgeLevels(TeDocument* d)
{
    for (TeMemHandle h : {d->visibleArea, d->selectionEnds, d->hilite, d->chunks, d->self}) {
        te_set_purge_level(h, kTeNeverPurged, false);
    }
    te_set_purge_level(d->charRuns, 160, false);
    te_set_purge_level(d->paraRuns, 160, false);
}

// The order matters. The attributes are stored before setUpTarget adds the borrowed bit, the hooks
// before makeDefaultFormats calls fontSetup, and the lists exist before formats, sentinels and
// purge levels are put on them.
void buildDocument(TeDocument* d, TeGlobals* globals, std::intptr_t device, TeRectSet visible, TeRectSet page,
                   TeRectSet exclusion, std::uint32_t attributes)
{
    TeMemPool* pool = globals->pool;
    d->globals = globals;
    d->version = kTeDocumentVersion;
    d->textEncoding = 257;
    d->memoryId = pool->currentId;
    // The caller cannot claim a borrowed target: the bit is cleared here and set again by
    // setUpTarget if it applies.
    d->attributes = attributes & ~kTeAttrBorrowedTarget;
    // One wrap bit is enough to bring in both other attributes. te_set_attributes applies the same
    // rule, and the two must stay in step.
    if (attributes & kTeAttrWrapBits) {
        d->attributes |= kTeAttrNoWrap | kTeAttrLineFeedInParagraph;
    }
    d->stepMasks[0] = -1;
    d->stepMasks[1] = -1;
    d->value9 = 9;
    d->background = globals->defaultBackground;
    d->hooks = globals->defaultDocHooks;
    d->direction = te_system_direction();
    d->forcedBreak = -1;
    setUpTarget(d, globals, device);
    makeLists(d, pool, visible, page, exclusion);
    makeDefaultFormats(d, globals);
    placeSentinels(d);
    setPurgeLevels(d);
    d->layout.flags = kTeLayoutStretchLast;
}

// The document's bounds follow the page area; its lines are laid out there when first needed.
void updateAreas(TeDocument* d)
{
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    // The bottom is left out because it depends on the text: te_compute_document_bounds takes it
    // from the chunks.
    d->bounds.top = page.top;
    d->bounds.left = page.left;
    d->bounds.right = page.right;
}

// lastId counts up and is separate from currentId, so a new id differs from those handed out
// before it even if currentId has been set to something else in between.
void takeNewMemoryId(TeMemPool* pool)
{
    pool->currentId = ++pool->lastId;
}

// More than a question: a document that is found is also taken out of the list, so asking again
// about the same entry gives false. The handles pointer is not used after the deletion, which may
// move the records. A pool without a list gives false.
bool inDocumentList(TeMemPool* pool, TeMemHandle document)
{
    if (!pool->documentList) {
        return false;
    }
    const std::int32_t count = te_record_count(pool->documentList);
    auto* handles = static_cast<TeMemHandle*>(te_record_pointer(pool->documentList, 0, false));
    for (std::int32_t i = 0; i < count; ++i) {
        if (handles[i] == document) {
            te_delete_records(pool->documentList, i, 1);
            return true;
        }
    }
    return false;
}

// A borrowed target belongs to the globals and a foreign one to its maker: neither is disposed here.
bool ownsTarget(const TeDocument* d)
{
    return !(d->attributes & kTeAttrBorrowedTarget) && !(d->ownership & kTeOwnsForeignTarget);
}

// With kTeOwnsSharedFormats set, the formats hear nothing, since this document's end is not the
// end of theirs.
void sendDisposalMessages(TeDocument* d)
{
    if (d->ownership & kTeOwnsSharedFormats) {
        return;
    }
    te_send_format_message(d, d->globals, kTeMessageDisposed, d->charFormats, d->paraFormats);
}

// Takes the document apart from the outside in: subordinates, messages, linked document, target,
// and its memory last. Subordinates are handled by recursion and so get no objectNotice, while the
// linked document goes through te_dispose_document and does.
void disposeContents(TeMemHandle handle)
{
    TeDocument* d = te_lock_document(handle);
    TeMemPool* pool = d->globals->pool;
    for (TeMemHandle sub : d->subordinates) {
        if (sub) {
            disposeContents(sub);
        }
    }
    // Runs that asked for messages hear of the disposal with their text, before their formats do.
    te_run_messages(d, nullptr, kTeRunDisposed, 0, d->textLength, kTeRunMessage, 0, 0, 0);
    sendDisposalMessages(d);
    if (d->linkedDocument) {
        te_dispose_document(d->linkedDocument);
    }
    if (ownsTarget(d)) {
        te_dispose_draw_target(d->globals, &d->target);
    }
    // The document's own block has this id too, so d is dead after this call and there is nothing
    // left to unlock. That is also why the pool was fetched into a local at the start.
    te_dispose_memory_of_id(pool, d->memoryId);
}

// Goes from span to span, because neighbouring hidden spans can differ in format. With hidden
// spans 10 to 14 and 14 to 20, an offset of 12 moves to 14 and then to 20. An offset in visible
// text comes back unchanged.
std::int32_t pastHidden(TeDocument* d, std::int32_t offset)
{
    while (te_hidden_at(d, offset)) {
        TeRange span{};
        te_format_flags_at(d, offset, &span);
        // A span that does not reach beyond the offset would keep the loop going forever.
        if (span.end <= offset) {
            break;
        }
        offset = span.end;
    }
    return offset;
}

// Once hidden text is hidden no selection end may sit inside it; ranges left empty are dropped.
void moveSelectionOutOfHidden(TeDocument* d)
{
    // Each range has two ends, so 3 ranges mean 6 records. With no range there is one caret record
    // to move, and its copy is renewed further down.
    const std::int32_t ends = d->selectedRanges > 0 ? 2 * d->selectedRanges : 1;
    auto* records = static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    for (std::int32_t i = 0; i < ends && i < te_record_count(d->selectionEnds); ++i) {
        records[i].offset = pastHidden(d, records[i].offset);
    }
    // Packs the remaining ranges to the front in place; kept is at most pair, so no unread range
    // is overwritten. With text 12 to 16 hidden, the ranges 5-9, 12-14 and 20-25 become 5-9, 16-16
    // and 20-25. The middle one is empty and dropped, and the last moves into its slot.
    std::int32_t kept = 0;
    for (std::int32_t pair = 0; pair < d->selectedRanges; ++pair) {
        if (records[2 * pair].offset != records[2 * pair + 1].offset) {
            records[2 * kept] = records[2 * pair];
            records[2 * kept + 1] = records[2 * pair + 1];
            ++kept;
        }
    }
    if (kept == 0 && te_record_count(d->selectionEnds) > 1) {
        records[1] = records[0];  // the caret's copy
    }
    d->selectedRanges = static_cast<std::int16_t>(kept);
    // The caret or ranges may now stand in text of another format, so the insertion format is
    // worked out again from the new offsets.
    te_update_insertion_format(d);
}

// The selection's ends name the line pieces they lie on: laid out again, they are computed again too.
void invalidateAll(TeDocument* d)
{
    te_mark_chunks_changed(d, 0, -1);
    te_invalidate_selection(d);
    ++d->changeCount;
}

// The copy gets blocks of its own, made with its memory id, so that each document frees only its own.
void copyLayoutHandles(const TeDocument* d, TeDocument* c)
{
    for (int i = 0; i < kTeLayoutHandles; ++i) {
        // The struct assignment in te_new_document_like left the original's handles in the copy.
        // Each slot is replaced here, or both documents would name the same blocks.
        c->layout.handles[i] = kTeNullHandle;
        const TeMemHandle h = d->layout.handles[i];
        if (h == kTeNullHandle) {
            continue;
        }
        const std::int32_t count = te_record_count(h);
        const TeMemHandle block = te_new_memory_with_id(d->globals->pool, te_record_size(h), count, 0, c->memoryId);
        // An empty block is still made for an empty source, so the copy has a handle wherever the
        // original has one, but there are no bytes to lock or copy.
        if (count > 0) {
            std::memcpy(te_lock_memory(block), te_lock_memory(h), static_cast<std::size_t>(te_memory_byte_size(h)));
            te_unlock_memory(h);
            te_unlock_memory(block);
        }
        c->layout.handles[i] = block;
    }
}

// The handles are left out of the comparison because te_set_layout_info keeps the document's own
// whatever the caller passes.
bool layoutDiffers(const TeLayoutInfo& a, const TeLayoutInfo& b)
{
    return a.flags != b.flags || a.verticalGap != b.verticalGap || a.horizontalGap != b.horizontalGap ||
           a.widows != b.widows || a.orphans != b.orphans;
}

// The laid-out lines move with the page area; lines not laid out yet are laid out where it now is.
void moveChunks(TeDocument* d, std::int32_t dx, std::int32_t dy)
{
    const std::int32_t count = te_record_count(d->chunks);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false));
        te_move_chunk_lines(chunk, dx, dy);
        te_shift_rect(&chunk->secondRect, dx, dy);
        // A chunk with valid marks has just been moved, and one due for a full rebuild will be
        // laid out anyway. A chunk with neither flag has to be marked, or nothing would ask for
        // its lines at the new place.
        if (!(chunk->layoutFlags & (kTeChunkMarksValid | kTeChunkFullRebuild))) {
            chunk->layoutFlags |= kTeChunkTextChanged;
        }
    }
    d->lastLineBottom += dy;
}

} // namespace

// The pointer is good until the matching te_unlock_document. Functions here pair the two calls,
// except on the way to disposal, where the block itself is freed.
TeDocument* te_lock_document(TeMemHandle document)
{
    return te_lock<TeDocument>(document);
}

void te_unlock_document(TeMemHandle document)
{
    te_unlock_memory(document);
}

// Answers a null handle when building fails. Everything is allocated under a fresh memory id
// inside a failure frame, so the second function can undo a half-built document by that id alone,
// whatever step it had reached.
TeMemHandle te_new_document(TeGlobals* globals, std::intptr_t device, TeRectSet visible, TeRectSet page,
                            TeRectSet exclusion, std::uint32_t attributes)
{
    TeMemPool* pool = globals->pool;
    takeNewMemoryId(pool);
    // Kept in a local because the cleanup must free this document's id, even if a hook called
    // while building has changed the pool's current one.
    const std::uint32_t id = pool->currentId;
    TeMemHandle handle = kTeNullHandle;
    te_under_frame(
        pool,
        [&] {
            handle = te_new_memory(pool, sizeof(TeDocument), 1, 0, true);
            TeDocument* d = te_lock_document(handle);
            d->self = handle;
            d->self2 = handle;
            buildDocument(d, globals, device, visible, page, exclusion, attributes);
            // Needs the target that buildDocument has just set up, since the scale is written into
            // it.
            te_copy_scale_to_target(d);
            updateAreas(d);
        },
        [&] {
            // The handle is still null if the document's own block could not be allocated; then
            // there is no target to look at.
            if (handle) {
                // The target's regions are not blocks of the pool: they go with the target.
                TeDocument* d = te_lock_document(handle);
                if (ownsTarget(d)) {
                    delete d->target.clipRegion;
                    delete d->target.extraClipRegion;
                }
            }
            te_dispose_memory_of_id(pool, id);
            handle = kTeNullHandle;
        });
    // Without a new id, blocks allocated after this by anyone would carry the document's id and
    // vanish when it is disposed.
    takeNewMemoryId(pool);
    if (handle) {
        te_unlock_document(handle);
        // Sent with 1 once the document is complete, and with 2 by te_dispose_document. A document
        // that could not be built is not announced.
        globals->objectNotice(te_lock_document(handle), 1);
        te_unlock_document(handle);
    }
    return handle;
}

// Draws in the target borrowed from the globals, and the null areas become empty sets of its own.
TeMemHandle te_new_default_document(TeGlobals* globals)
{
    return te_new_document(globals, kTeDeviceGlobalsTarget, kTeNullHandle, kTeNullHandle, kTeNullHandle, 0);
}

// Takes over the areas, both attribute words and the layout settings, but not text, formats, hooks
// or scale. The copy draws in the globals' target even when the original has a window.
TeMemHandle te_new_document_like(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    TeMemHandle copy = te_new_document(d->globals, kTeDeviceGlobalsTarget, d->visibleArea, d->pageArea,
                                       d->exclusionArea, d->attributes);
    // te_new_document reports trouble with a null handle; here it becomes a raised failure, so
    // callers need not test the result.
    if (!copy) {
        te_unlock_document(document);
        te_raise_failure(d->globals->pool, kTeOutOfMemory, document);
    }
    TeDocument* c = te_lock_document(copy);
    c->attributes2 = d->attributes2;
    // Copies the handles along with the settings, so copyLayoutHandles must follow before the copy
    // is used or disposed.
    c->layout = d->layout;
    copyLayoutHandles(d, c);
    te_unlock_document(copy);
    te_unlock_document(document);
    return copy;
}

// The notice goes out while the document is still whole. The handle, and any pointer locked from
// it, is dead afterwards.
void te_dispose_document(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    d->globals->objectNotice(d, 2);
    if (inDocumentList(d->globals->pool, document)) {
        d->textSource = nullptr;
    }
    disposeContents(document);
}

// The value is taken into a local before the unlock, after which the pointer may no longer be
// good. The other getters work the same way.
std::int32_t te_text_length(TeMemHandle document)
{
    const std::int32_t length = te_lock_document(document)->textLength;
    te_unlock_document(document);
    return length;
}

std::uint32_t te_get_attributes(TeMemHandle document)
{
    const std::uint32_t word = te_lock_document(document)->attributes;
    te_unlock_document(document);
    return word;
}

std::uint32_t te_get_attributes2(TeMemHandle document)
{
    const std::uint32_t word = te_lock_document(document)->attributes2;
    te_unlock_document(document);
    return word;
}

// Answers whether the stored word changed. The caller's borrowed bit is replaced by the document's
// before the comparison, so passing it does not count as a change.
bool te_set_attributes(TeMemHandle document, std::uint32_t word)
{
    TeDocument* d = te_lock_document(document);
    if (word & kTeAttrWrapBits) {
        word |= kTeAttrNoWrap | kTeAttrLineFeedInParagraph;
    }
    // Whether the target is borrowed is the document's own business, not the caller's.
    word = (word & ~kTeAttrBorrowedTarget) | (d->attributes & kTeAttrBorrowedTarget);
    // Has a bit for each difference: an old word of 0110 and a new one of 0011 give 0101. The new
    // word is stored before the steps below, so what they call sees the new setting.
    const std::uint32_t changed = word ^ d->attributes;
    d->attributes = word;
    if (changed & (kTeAttrNoWrap | kTeAttrHideHidden)) {
        invalidateAll(d);
    }
    if (changed & kTeAttrHideHidden) {
        te_forget_document_positions(d);
        // Needed when hiding is turned on. Turning it off reveals text, and selection ends are
        // valid where they stand.
        if (word & kTeAttrHideHidden) {
            moveSelectionOutOfHidden(d);
        }
    }
    // Tests the word itself and not the change, so each call that passes this bit resets the
    // scroll position, even if it was already set.
    if (word & kTeAttrResetScroll) {
        d->scrollH = 0;
        d->scrollV = 0;
    }
    te_unlock_document(document);
    return changed != 0;
}

bool te_set_attributes2(TeMemHandle document, std::uint32_t word)
{
    TeDocument* d = te_lock_document(document);
    const bool changed = d->attributes2 != word;
    d->attributes2 = word;
    te_unlock_document(document);
    return changed;
}

// The copied struct contains the document's own layout handles. They still belong to the document,
// and the caller must not dispose them.
void te_get_layout_info(TeMemHandle document, TeLayoutInfo* out)
{
    *out = te_lock_document(document)->layout;
    te_unlock_document(document);
}

// Without relayout the settings are stored but the existing lines stay as they are. The comparison
// has to come first, while the old layout is still there to compare with.
void te_set_layout_info(TeMemHandle document, const TeLayoutInfo* info, bool relayout, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    const bool differs = layoutDiffers(*info, d->layout);
    if (differs) {
        d->target.changeBits |= kTeChangePageArea;
    }
    if (relayout) {
        invalidateAll(d);
        if (differs) {
            d->attributes |= kTeAttrPageRelevant;
        }
    }
    const TeLayoutInfo own = d->layout;
    d->layout = *info;
    // Puts the document's handles back over those that came with the argument. The caller's
    // handles are ignored and stay the caller's.
    std::copy(std::begin(own.handles), std::end(own.handles), std::begin(d->layout.handles));
    if (!(d->layout.flags & kTeLayoutKeepLastContainer)) {
        d->layout.flags |= kTeLayoutStretchLast;
    }
    if (drawMode) {
        // The hilite comes off before the redraw and goes on after it, so it is not drawn over
        // text that has changed beneath it.
        te_hide_selection(d);
        te_redraw_all(d, drawMode);
        te_show_selection(d);
    }
    te_unlock_document(document);
}

// The document takes over the given target and disposes it later, unless kTeOwnsForeignTarget is
// set. The old target must go first, because ownsTarget reads the borrowed bit that is cleared
// below.
void te_set_draw_target(TeMemHandle document, const TeDrawTarget* target)
{
    TeDocument* d = te_lock_document(document);
    if (ownsTarget(d)) {
        te_dispose_draw_target(d->globals, &d->target);
    }
    d->target = *target;
    d->attributes &= ~kTeAttrBorrowedTarget;
    d->resolution = te_target_resolution(&d->target);
    // The assignment brought in the scale of the given target, so the document's last given scale
    // is written over it. The change bit likewise has to be set after the assignment to last.
    te_copy_scale_to_target(d);
    d->target.changeBits |= kTeChangeDevice;
    te_unlock_document(document);
}

// Replaces the whole set, so a hook left null is gone. To change one hook, start from what
// te_get_doc_hooks returns.
void te_set_doc_hooks(TeMemHandle document, const TeDocHooks* hooks, bool relayout)
{
    TeDocument* d = te_lock_document(document);
    d->hooks = *hooks;
    if (relayout) {
        invalidateAll(d);
    }
    te_unlock_document(document);
}

void te_get_doc_hooks(TeMemHandle document, TeDocHooks* out)
{
    *out = te_lock_document(document)->hooks;
    te_unlock_document(document);
}

void te_get_device_origin(TeMemHandle document, TePoint* out)
{
    *out = te_lock_document(document)->target.deviceOrigin;
    te_unlock_document(document);
}

// A null area means "leave as it is"; a given one is copied into the document's existing block. A
// change of the visible area alone needs no new layout, because lines depend on the page and
// exclusion areas.
void te_set_areas(TeMemHandle document, TeRectSet visible, TeRectSet page, TeRectSet exclusion)
{
    TeDocument* d = te_lock_document(document);
    if (visible) {
        te_copy_memory_into(visible, d->visibleArea);
        d->target.changeBits |= kTeChangeVisibleArea;
        refreshVisibleCorner(d);
    }
    if (page) {
        te_copy_memory_into(page, d->pageArea);
        d->target.changeBits |= kTeChangePageArea;
    }
    if (exclusion) {
        te_copy_memory_into(exclusion, d->exclusionArea);
        d->target.changeBits |= kTeChangeExclusionArea;
    }
    if (page || exclusion) {
        // The lines must be laid out again; the document bounds follow when they are.
        invalidateAll(d);
    }
    te_unlock_document(document);
}

// Cheaper than te_set_areas where the lines can be shifted. The document height is unaffected:
// bounds from 0 to 500 moved by a dy of 20 run from 20 to 520.
void te_offset_areas(TeMemHandle document, std::int32_t dx, std::int32_t dy, bool movePage, bool moveVisible,
                     bool moveExclusion)
{
    TeDocument* d = te_lock_document(document);
    if (moveVisible) {
        te_offset_rect_set(d->visibleArea, dx, dy);
        d->target.changeBits |= kTeChangeVisibleArea;
        refreshVisibleCorner(d);
    }
    if (moveExclusion) {
        te_offset_rect_set(d->exclusionArea, dx, dy);
        d->target.changeBits |= kTeChangeExclusionArea;
    }
    if (movePage) {
        te_offset_rect_set(d->pageArea, dx, dy);
        d->target.changeBits |= kTeChangePageArea;
        // The text's bounds move with it, top and bottom.
        d->bounds.top += dy;
        d->bounds.bottom += dy;
        // Laid-out lines keep their places relative to the pages only if nothing they wrap around stays behind.
        if (moveExclusion || te_rect_set_is_empty(d->exclusionArea)) {
            moveChunks(d, dx, dy);
        } else {
            invalidateAll(d);
        }
    }
    te_unlock_document(document);
}

// With a drawMode of 0 the selection stays hidden on return, and showing it again is up to the
// caller.
void te_set_scale(TeMemHandle document, const TeScale* scale, int drawMode)
{
    TeDocument* d = te_lock_document(document);
    // The hilite drawn at the old scale comes off before the scale changes: taken off later it
    // would be inverted where the new scale puts it.
    te_hide_selection(d);
    d->target.changeBits |= kTeChangeDevice;
    d->scale = *scale;
    d->givenScaleFactor = scale->factor;
    te_copy_scale_to_target(d);
    if (drawMode) {
        te_redraw_all(d, drawMode);
        te_show_selection(d);
    }
    te_unlock_document(document);
}

// The factor comes from the one last given, since the target's is 0 whenever no scaling is needed.
// The origins are not altered on the way and can be read from the target.
void te_get_scale(TeMemHandle document, TeScale* out)
{
    TeDocument* d = te_lock_document(document);
    *out = TeScale{d->target.scale.originX, d->target.scale.originY, d->givenScaleFactor};
    te_unlock_document(document);
}

void te_copy_scale_to_target(TeDocument* document)
{
    // The factor as last given, not the document's own (cleared after every copy): a target set
    // later must draw at the same scale. Equal or zero halves mean no scaling.
    std::int32_t num = 0;
    std::int32_t den = 0;
    const std::int32_t given = document->givenScaleFactor;
    document->target.scale = document->scale;
    // A ratio of 3 to 2 keeps the given factor, while 3 to 3, or one te_scale_ratio rejects, is
    // stored as 0. The line before copied the whole scale for its origins, so the factor has to be
    // set after it.
    document->target.scale.factor = te_scale_ratio(given, &num, &den) && num != den ? given : 0;
    document->scale.factor = 0;
}

// Without recompute this is the height from the last computation, which may be behind the text.
// Recomputing reads the chunks' present bounds and does not lay out lines itself.
std::int32_t te_document_height(TeMemHandle document, bool recompute)
{
    TeDocument* d = te_lock_document(document);
    if (recompute) {
        te_compute_document_bounds(d);
    }
    const std::int32_t height = d->bounds.bottom - d->bounds.top;
    te_unlock_document(document);
    return height;
}

void te_compute_document_bounds(TeDocument* d)
{
    const std::int32_t count = te_record_count(d->chunks);
    if (count == 0) {
        return;
    }
    const auto* chunks = static_cast<const TeTextChunk*>(te_record_pointer(d->chunks, 0, false));
    d->bounds.top = chunks[0].bounds.top;
    const bool repeats = (d->layout.flags & kTeLayoutRepeats) != 0;
    // The lowest line is not always the last: text goes on in a container beside the one it
    // filled, on the page or on a page repeated across, higher up.
    std::int32_t bottom = chunks[count - 1].bounds.bottom;
    for (std::int32_t i = 0; i < count; ++i) {
        bottom = std::max(bottom, chunks[i].bounds.bottom);
    }
    // The two values can differ: chunk bottoms of 300, 700 and 250 give a document bottom of 700
    // but a last line bottom of 250.
    d->bounds.bottom = bottom;
    d->lastLineBottom = chunks[count - 1].bounds.bottom;
    const std::int32_t containers = te_rect_set_count(d->pageArea);
    // Only a page area that does not repeat stretches its last container to the text: stretching a
    // repeated page would make every page as tall as the whole text.
    if (!(d->layout.flags & kTeLayoutKeepLastContainer) && !repeats && containers > 0 &&
        !te_rect_set_is_empty(d->pageArea)) {
        auto* rects = static_cast<TeRect*>(te_record_pointer(d->pageArea, 0, false));
        // The container rectangles start at index 1 of the set, so with 2 containers the last one
        // is rects[2].
        TeRect& last = rects[containers];
        // Keeps the container at least one unit high, even when the text ends above its top.
        const std::int32_t wanted = std::max(bottom, last.top + 1);
        if (last.bottom != wanted) {
            last.bottom = wanted;
            // The set's overall bounds still reflect the old bottom, and the page bounds read just
            // below come from them.
            te_recompute_bounds(d->pageArea);
        }
    }
    TeRect page{};
    te_rect_set_bounds(d->pageArea, &page);
    d->bounds.left = page.left;
    d->bounds.right = page.right;
    // With this bit set the bounds grow to take in the visible area, so the height can be more
    // than that of the text.
    if (d->attributes & 0x100) {
        TeRect visible{};
        te_rect_set_bounds(d->visibleArea, &visible);
        te_union_rect(&d->bounds, &visible, &d->bounds);
    }
}

void te_set_header_value(TeMemHandle document, std::int32_t value)
{
    te_lock_document(document)->headerValue = value;
    te_unlock_document(document);
}

void te_set_scroll_steps(TeMemHandle document, std::int16_t hUnit, std::int16_t vUnit, std::int16_t hExtra,
                         std::int16_t vExtra)
{
    TeDocument* d = te_lock_document(document);
    // Kept as given (0 = the default unit): scrolling makes a unit at least 1 where it uses one.
    d->scrollSteps[0] = hUnit;
    d->scrollSteps[1] = vUnit;
    d->scrollSteps[2] = hExtra;
    d->scrollSteps[3] = vExtra;
    te_unlock_document(document);
}

// Each pointer may be null when that value is not wanted. The order of the array must match the
// slots te_set_scroll_steps writes.
void te_get_scroll_steps(TeMemHandle document, std::int16_t* hUnit, std::int16_t* vUnit, std::int16_t* hExtra,
                         std::int16_t* vExtra)
{
    const TeDocument* d = te_lock_document(document);
    std::int16_t* outs[4] = {hUnit, vUnit, hExtra, vExtra};
    for (int i = 0; i < 4; ++i) {
        if (outs[i]) {
            *outs[i] = d->scrollSteps[i];
        }
    }
    te_unlock_document(document);
}

// With a range selected this is the first end of the first range. Record 0 exists from makeLists
// on, so there is no test for an empty list.
std::int32_t te_caret_offset(const TeDocument* d)
{
    return static_cast<const TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false))->offset;
}

namespace {

constexpr std::uint32_t kInactiveHilite = kTeAttrInactive1 | kTeAttrInactive2;

} // namespace

void te_caret_hook(TeDocument* d, int verb)
{
    if (!d->hooks.caret) {
        return;
    }
    // The engine's own caret hides only a caret it shows. With none shown, a hide opened and closed
    // a drawing on the device for nothing: every change of scale hides the caret, and every field
    // loaded to measure or print it changes its scale.
    const bool hiding = verb == kTeCaretHide || verb == kTeCaretHideInactive;
    if (hiding && d->hooks.caret == te_default_caret && !(d->attributes & kTeAttrCaretShown)) {
        return;
    }
    // The second argument is 0 to begin drawing and 1 to end it. Anything that returns between the
    // two calls would leave the drawing open.
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 0, &d->target, nullptr);
    }
    d->hooks.caret(d, te_caret_offset(d), verb);
    if (d->hooks.beginEndDrawing) {
        d->hooks.beginEndDrawing(d, 1, &d->target, nullptr);
    }
}

// Answers whether typingCount moved during the call, so the count is saved before the first hook
// can run.
bool te_idle(TeMemHandle document)
{
    TeDocument* d = te_lock_document(document);
    const std::int16_t typing = d->typingCount;
    // The caret's blinking is the host window's own: the state is always "not blinking".
    const int state = 2;
    if (d->hooks.idleBlink) {
        d->hooks.idleBlink(d, state);
    }
    if (!(d->attributes & (kTeAttrNoCaretWork | kInactiveHilite))) {
        // Typed text goes in before the caret is dealt with, because te_caret_hook reads the caret
        // offset and the range count is tested afresh afterwards.
        if (te_flush_typing(document)) {
            ++d->typingCount;
        }
        if (d->selectedRanges == 0) {
            te_caret_hook(d, state);
        }
    }
    const bool changed = typing != d->typingCount;
    te_unlock_document(document);
    return changed;
}

// Ignored while a range is selected or the document is inactive, the same conditions under which
// te_idle leaves the caret alone.
void te_caret_command(TeMemHandle document, int verb)
{
    TeDocument* d = te_lock_document(document);
    if (!(d->attributes & kInactiveHilite) && d->selectedRanges == 0) {
        te_caret_hook(d, verb);
    }
    te_unlock_document(document);
}

std::int32_t te_free_other_text(TeMemPool* pool, TeMemHandle, std::int32_t)
{
    // Nothing gives a document a text source, so no chunk text can be dropped and read again.
    (void)pool;
    return 0;
}

// The counter lives in the topmost document, so serials do not repeat among documents nested under
// it. A stored 4 gives 5. Each document is unlocked before going on to its parent, so no locks
// pile up on the way.
std::int32_t te_next_embed_serial(TeMemHandle document)
{
    TeMemHandle top = document;
    for (;;) {
        const TeMemHandle parent = te_lock_document(top)->parent;
        te_unlock_document(top);
        if (!parent) {
            break;
        }
        top = parent;
    }
    const std::int32_t serial = ++te_lock_document(top)->embedSerial;
    te_unlock_document(top);
    return serial;
}

// A block made with this id through te_new_memory_with_id is freed together with the document.
std::uint32_t te_document_memory_id(TeMemHandle document)
{
    const std::uint32_t id = te_lock_document(document)->memoryId;
    te_unlock_document(document);
    return id;
}
