// Link spans: finding, moving with edits, switching states, the default procedure and their file records.
#include "TeLinks.h"

#include "TeChunks.h"
#include "TeDisplayUpdate.h"
#include "TeGlobals.h"
#include "TeKeyedItems.h"
#include "TeKeyedRecords.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLineBuilder.h"

#include <algorithm>
#include <cstring>

namespace {

// Size of the inline name field including its terminator: a name of up to 63 characters stays in
// the span, a longer one goes to memory of its own under nameHandle.
constexpr int kInlineName = 64;
// Bytes counted per span in the size that te_write_links reports; names held by handle are not
// included.
constexpr std::int32_t kLinkRecordSize = 88;
constexpr int kFullRedraw = 5;

// The pointer goes straight into the list's memory, so fetch it again after anything that may
// resize or move the list.
TeLinkSpan* spans(TeMemHandle list)
{
    return static_cast<TeLinkSpan*>(te_record_pointer(list, 0, false));
}

// A position after the offset moves by the change; inside a removed stretch it stops at the offset.
std::int32_t moved(std::int32_t position, std::int32_t offset, std::int32_t change)
{
    if (position <= offset) {
        return position;
    }
    // The sum is taken in 64 bits so that a large insertion is capped at INT32_MAX instead of
    // wrapping. Removing 15 characters at 10 takes position 20 to 5, which is raised to 10.
    const std::int64_t to = std::int64_t{position} + change;
    return static_cast<std::int32_t>(change < 0 ? std::max<std::int64_t>(to, offset) : std::min<std::int64_t>(to, INT32_MAX));
}

void removeSpan(TeDocument* d, TeMemHandle list, std::int32_t index)
{
    // The procedure gets a copy, which stays valid even if the list's memory moves during the
    // call. The index is used again afterwards, so the procedure must leave the record at its
    // place.
    const TeLinkSpan copy = spans(list)[index];
    if (copy.procedure) {
        copy.procedure(d, &copy, kTeLinkRemoved, copy.begin, te_link_name(&copy));
    }
    // Disposed only after the procedure has run, because the name passed to it may lie in this
    // memory.
    te_dispose_memory_checked(spans(list)[index].nameHandle);
    te_delete_records(list, index, 1);
}

void freeNames(TeMemHandle list)
{
    for (std::int32_t i = 0; i < te_record_count(list); ++i) {
        te_dispose_memory_checked(spans(list)[i].nameHandle);
        spans(list)[i].nameHandle = kTeNullHandle;
    }
}

void redrawSpan(TeDocument* d, std::int32_t begin, std::int32_t end)
{
    // The update begins at the start of the display line holding the first changed character, not
    // at the span itself.
    te_update_display(d, nullptr, te_line_start_of(begin, d), end, nullptr, nullptr, kFullRedraw, true);
}

} // namespace

// An inline name is returned as a pointer into the span passed in, so it lives no longer than that
// span.
const char* te_link_name(const TeLinkSpan* span)
{
    if (span->nameHandle) {
        return static_cast<const char*>(te_record_pointer(span->nameHandle, 0, false));
    }
    return span->name;
}

TeLinkSpan* te_find_link(TeMemHandle list, std::int32_t offset, std::int32_t* count)
{
    const std::int32_t n = te_record_count(list);
    std::int32_t i = 0;
    // The search stops at the last record without testing it, so the list must hold its sentinel.
    // Spans are expected in order of their ends. The result may begin after the offset, so a
    // caller must still compare begin.
    while (i < n - 1 && spans(list)[i].end <= offset) {
        ++i;
    }
    if (count) {
        *count = i;
    }
    return &spans(list)[i];
}

void te_fix_links(TeDocument* document, TeMemHandle list, std::int32_t offset, std::int32_t change)
{
    if (change == 0) {
        return;
    }
    // The sentinel at this index moves with the text like the other records, but the removal pass
    // below leaves it out.
    const std::int32_t last = te_record_count(list) - 1;
    for (std::int32_t i = 0; i <= last; ++i) {
        // Inserting 3 characters at 10 turns a span 10..15 into 13..18, since passing offset - 1
        // makes its begin count as after the offset. Inserting them at 15 leaves 10..15 unchanged.
        TeLinkSpan& span = spans(list)[i];
        // Growing: a span beginning at the offset moves along; one ending there keeps its end.
        span.begin = change > 0 && span.begin == offset ? moved(span.begin, offset - 1, change)
                                                        : moved(span.begin, offset, change);
        span.end = moved(span.end, offset, change);
    }
    // Spans left empty go in a second pass, once all positions are final, and backwards so that a
    // deletion doesn't shift indexes still to be visited. Removing 8 characters at 9 turns 10..15
    // into 9..9, which is dropped.
    for (std::int32_t i = last - 1; i >= 0; --i) {
        if (spans(list)[i].begin >= spans(list)[i].end) {
            removeSpan(document, list, i);
        }
    }
}

void te_set_link_state(std::int32_t offset, TeMemHandle document, int which, int state, bool redraw)
{
    TeDocument* d = te_lock_document(document);
    const TeMemHandle list = which == kTeLinkTargets ? d->linkTargets : d->linkSources;
    const int index = std::clamp(state, 0, 2);
    std::int32_t first = -1;
    std::int32_t greatest = -1;
    for (std::int32_t i = 0; i < te_record_count(list) - 1; ++i) {
        TeLinkSpan& span = spans(list)[i];
        if (offset != -1 && (offset < span.begin || offset >= span.end)) {
            continue;
        }
        // Only spans whose style really changes widen the redraw range. Changes in 10..15 and
        // 40..50 give one redraw up to 50, covering the text between them.
        if (span.currentStyle != span.stateStyles[index]) {
            span.currentStyle = span.stateStyles[index];
            first = first < 0 ? span.begin : std::min(first, span.begin);
            greatest = std::max(greatest, span.end);
        }
    }
    if (redraw && first >= 0) {
        redrawSpan(d, first, greatest);
    }
    te_unlock_document(document);
}

void te_default_link_proc(TeDocument* document, const TeLinkSpan* span, int verb, std::int32_t, const char*)
{
    if (verb != kTeLinkPress) {
        return;
    }
    // All sources return to state 0 before the pressed one takes state 1; in the reverse order the
    // press would be wiped out at once.
    te_set_link_state(-1, document->self, kTeLinkSources, 0, true);
    te_set_link_state(span->begin, document->self, kTeLinkSources, 1, true);
}

void te_ignore_link(TeDocument*, const TeLinkSpan*, int, std::int32_t, const char*) {}

std::int32_t te_line_start_of(std::int32_t offset, TeDocument* document)
{
    std::int32_t index = 0;
    TeTextChunk* chunk = te_chunk_at_offset(document, offset, &index, false, false);
    te_unlock_memory(document->chunks);
    te_compute_chunk_lines(document, chunk, nullptr, false);
    // Fetched again by index, because computing the lines may have moved the chunk records.
    chunk = static_cast<TeTextChunk*>(te_record_pointer(document->chunks, index, false));
    const std::int32_t within = offset - chunk->begin;
    std::int32_t start = 0;
    // Marks count from the chunk's begin and must ascend. With a chunk at 100 and line starts at
    // 0, 20 and 40, offset 130 is 30 within the chunk and gives 120. Without marks the chunk's
    // begin is the answer.
    if (chunk->lineMarks) {
        const auto* marks = static_cast<const TeLineMark*>(te_record_pointer(chunk->lineMarks, 0, false));
        for (std::int32_t i = 0; i < te_record_count(chunk->lineMarks) && marks[i].flags != kTeMarkTerminator; ++i) {
            if (marks[i].offset > within) {
                break;
            }
            if (marks[i].flags & kTeMarkLineFirst) {
                start = marks[i].offset;
            }
        }
    }
    return chunk->begin + start;
}

std::int32_t te_write_links(TePacker* packer, TeMemHandle list, std::int32_t* size)
{
    // The count includes the sentinel, so it is written as a record too and comes back when the
    // list is read.
    const std::int32_t count = te_record_count(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const TeLinkSpan span = spans(list)[i];
        te_pack_fields(packer, &span, te_link_fields());
        const char* name = te_link_name(&span);
        // An inline name is measured within its 64 bytes, so a field filled without a terminator
        // isn't read past its end.
        const auto length = static_cast<std::int32_t>(
            span.nameHandle ? std::strlen(name) : strnlen(name, static_cast<std::size_t>(kInlineName)));
        te_pack_number(packer, kTePack32, length);
        te_pack_block(packer, name, length);
    }
    if (size) {
        *size = count * kLinkRecordSize;
    }
    return count;
}

void te_read_links(TeDocument* document, TeUnpacker* unpacker, TeLinkProc procedure, std::int32_t count,
                   TeMemHandle list)
{
    // Each record needs at least its fields and the 4-byte name length, which lets the count be
    // checked against the bytes left before the list is sized by it.
    const std::int32_t records = te_checked_count(document, count, te_unpack_rest_size(unpacker),
                                                  te_fields_size(te_link_fields()) + 4);
    // The old names must be freed before the records are cleared, or their handles would be lost.
    freeNames(list);
    te_set_record_count(list, records);
    std::memset(spans(list), 0, static_cast<std::size_t>(te_memory_byte_size(list)));
    for (std::int32_t i = 0; i < records; ++i) {
        te_unpack_fields(unpacker, &spans(list)[i], te_link_fields(), document->version);
        // The procedure comes from the caller, as a function address from a file would mean
        // nothing in this process.
        spans(list)[i].procedure = procedure;
        const std::int32_t declared = te_unpack_number(unpacker);
        std::int32_t length = 0;
        const unsigned char* name = declared != 0 ? te_unpack_block_view(unpacker, &length) : nullptr;
        if (!name) {
            continue;
        }
        // A name of 63 characters still fits with its terminator; one of 64 gets 65 bytes of its
        // own.
        if (length < kInlineName) {
            std::memcpy(spans(list)[i].name, name, static_cast<std::size_t>(length));
            spans(list)[i].name[length] = 0;
            continue;
        }
        const TeMemHandle handle =
            te_new_memory_with_id(document->globals->pool, 1, length + 1, 0, document->memoryId);
        auto* text = static_cast<char*>(te_record_pointer(handle, 0, false));
        std::memcpy(text, name, static_cast<std::size_t>(length));
        text[length] = 0;
        // From here the span owns the memory, which is released when the span is removed or the
        // list is read anew.
        spans(list)[i].nameHandle = handle;
    }
}
