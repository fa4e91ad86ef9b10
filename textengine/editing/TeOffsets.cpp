// Moving chunks, cache keys, runs, range-list entries, selection ends, marked ranges and links with an edit.
#include "TeOffsets.h"

#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeLinks.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeViewGeometry.h"

#include <algorithm>

namespace {

// An offset after an insertion (at or after the point when the end moves along) or a deletion (inside
// the removed stretch it stops at its start).
std::int32_t moved(std::int32_t value, std::int32_t at, std::int32_t delta, bool alongAtPoint)
{
    if (delta > 0) {
        return (value > at || (alongAtPoint && value == at)) ? value + delta : value;
    }
    return value > at ? std::max(value + delta, at) : value;
}

void moveChunks(TeDocument* d, std::int32_t index, std::int32_t delta)
{
    te_chunk_record(d, index)->end += delta;
    for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
        TeTextChunk* chunk = te_chunk_record(d, i);
        chunk->begin += delta;
        chunk->end += delta;
    }
}

TeFormatRun* runRecords(TeMemHandle runs)
{
    return static_cast<TeFormatRun*>(te_record_pointer(runs, 0, false));
}

// Inserted text continues the run before it: a char run starting at the point moves (never run 0),
// a paragraph run there only at the end of a text that does not end with a paragraph end. Runs that
// began inside removed text meet at its start, where the last of them, the one holding the text
// after the deletion, stays.
void moveRuns(TeDocument* d, bool paragraphs, std::int32_t at, std::int32_t delta, std::int32_t oldLength)
{
    const TeMemHandle runs = paragraphs ? d->paraRuns : d->charRuns;
    const std::int32_t count = te_record_count(runs);
    const bool alongAtPoint =
        !paragraphs || (at == oldLength && !(d->attributes & kTeAttrParaRunAtEnd));
    for (std::int32_t i = 1; i < count - 1; ++i) {
        TeFormatRun& run = runRecords(runs)[i];
        run.offset = std::max(moved(run.offset, at, delta, alongAtPoint), 0);
    }
    for (std::int32_t i = 0; i + 2 < te_record_count(runs);) {
        TeFormatRun* records = runRecords(runs);
        if (records[i].offset == records[i + 1].offset) {
            const std::int32_t index = records[i].index;
            te_delete_records(runs, i, 1);
            paragraphs ? te_release_para_format(d, index) : te_release_char_format(d, index);
        } else {
            ++i;
        }
    }
    TeFormatRun* records = runRecords(runs);
    const std::int32_t last = te_record_count(runs) - 1;
    records[0].offset = 0;
    records[last].offset = d->textLength + 2;
}

void moveRangeList(TeDocument* d, std::int32_t at, std::int32_t delta)
{
    for (std::int32_t i = te_record_count(d->rangeList) - 1; i >= 0; --i) {
        auto* entry = static_cast<TeRangeKey*>(te_record_pointer(d->rangeList, i, false));
        if (delta < 0 && entry->offset > at && entry->offset < at - delta) {
            te_delete_records(d->rangeList, i, 1);
            continue;
        }
        entry->offset = moved(entry->offset, at, delta, true);
    }
}

void moveSelection(TeDocument* d, std::int32_t at, std::int32_t delta)
{
    for (std::int32_t i = 0; i < te_record_count(d->selectionEnds); ++i) {
        TeSelectionEnd* end = te_selection_end(d, i);
        end->flags |= kTeEndRecompute;
        end->offset = moved(end->offset, at, delta, true);
        end->unitStart = moved(end->unitStart, at, delta, true);
        end->unitEnd = moved(end->unitEnd, at, delta, true);
    }
    if (d->selectedRanges == 0) {
        d->anchor = te_caret_offset(d);
    } else {
        d->anchor = moved(d->anchor, at, delta, true);
    }
    for (TeRange* unit : {&d->pressUnit, &d->lastUnit}) {
        unit->start = moved(unit->start, at, delta, true);
        unit->end = moved(unit->end, at, delta, true);
    }
}

void moveMarkedRanges(TeDocument* d, std::int32_t at, std::int32_t delta)
{
    if (!d->markedRanges) {
        return;
    }
    for (std::int32_t i = 0; i < te_record_count(d->markedRanges); ++i) {
        auto* pair = static_cast<TeRange*>(te_record_pointer(d->markedRanges, i, false));
        pair->start = moved(pair->start, at, delta, true);
        pair->end = moved(pair->end, at, delta, true);
    }
}

} // namespace

void te_keep_offsets(TeDocument* d, std::int32_t chunkIndex, std::int32_t offset, std::int32_t delta)
{
    if (delta == 0) {
        return;
    }
    const std::int32_t oldLength = d->textLength - delta;
    moveChunks(d, chunkIndex, delta);
    te_shift_measures(d, offset, delta);
    moveRuns(d, false, offset, delta, oldLength);
    moveRuns(d, true, offset, delta, oldLength);
    moveRangeList(d, offset, delta);
    moveSelection(d, offset, delta);
    moveMarkedRanges(d, offset, delta);
    te_fix_links(d, d->linkSources, offset, delta);
    te_fix_links(d, d->linkTargets, offset, delta);
    d->caretPoint = TePoint{};
    if (d->hooks.textChanged) {
        // A deletion is told at the end of the removed text, as the text layer reads it.
        d->hooks.textChanged(d, delta < 0 ? offset - delta : offset, delta);
    }
}
