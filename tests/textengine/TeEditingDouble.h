// A stand-in for the editing core in tests: plain insertion and deletion with runs, links and the
// selection kept in step, and selection setting; redraws are counted.
#pragma once

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLinks.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Fills the editing table of the globals with small routines that work directly on the document's
// records. After install, engine code that calls through the table reaches these. Insertion and
// deletion change the bytes of one chunk, move the bounds of the chunks behind it, then bring text
// length, format runs, links and selection ends into line. Both finish by setting the last run of
// each list to the text length plus 2 and cleaning the formats. A deletion also collapses the
// selection through setSelection.
struct TeEditingDouble {
    static int& redraws()
    {
        // A static inside an inline member function is one object for the whole program, so all
        // sources that include the header share the count. install sets it back to zero.
        static int count = 0;
        return count;
    }

    static void install(TeGlobals* globals)
    {
        globals->editing.redraw = redraw;
        globals->editing.insertText = insertText;
        globals->editing.deleteText = deleteText;
        globals->editing.setSelection = setSelection;
        globals->editing.hideHilite = nullptr;
        redraws() = 0;
    }

    static void redraw(TeDocument*, std::int32_t, std::int32_t, int) { ++redraws(); }

    // The pointer is fetched again at each use, because adding or deleting records may move the
    // list.
    static TeFormatRun* runs(TeMemHandle list) { return static_cast<TeFormatRun*>(te_record_pointer(list, 0, false)); }

    static TeSelectionEnd* ends(TeDocument* d)
    {
        return static_cast<TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
    }

    static std::int32_t fixedIndex(TeDocument*, std::int32_t, void* context)
    {
        // Used as the callback of te_apply_to_runs: whatever run it is asked about, it answers
        // with the one format index the context points to.
        return *static_cast<const std::int32_t*>(context);
    }

    static void shiftOthers(TeDocument* d, std::int32_t at, std::int32_t change)
    {
        te_fix_links(d, d->linkSources, at, change);
        te_fix_links(d, d->linkTargets, at, change);
        for (std::int32_t i = 0; i < te_record_count(d->selectionEnds); ++i) {
            TeSelectionEnd& end = ends(d)[i];
            // An insertion carries along an end that stands exactly at its offset; a deletion
            // leaves such an end where it is. Ends inside removed text stop at its start: with 3
            // to 8 removed, an end at 5 goes to 3 and one at 10 to 5.
            if (change > 0 ? end.offset >= at : end.offset > at) {
                end.offset = std::max(at, end.offset + change);
            }
        }
    }

    // Inserted text takes the format before it: runs from the offset on move (run 0 stays).
    static void shiftRunsForInsert(TeDocument* d, std::int32_t at, std::int32_t length)
    {
        for (TeMemHandle list : {d->charRuns, d->paraRuns}) {
            for (std::int32_t i = 1; i < te_record_count(list); ++i) {
                // A run that starts exactly at the offset moves too, which leaves the new text to
                // the run before it. With three bytes inserted at 4, a run at 4 goes to 7.
                if (runs(list)[i].offset >= at) {
                    runs(list)[i].offset += length;
                }
            }
        }
    }

    // Runs that began inside the removed text begin at its start; of runs meeting there the last stays.
    static void shiftRunsForDelete(TeDocument* d, TeMemHandle list, std::int32_t a, std::int32_t b, bool chars)
    {
        for (std::int32_t i = 0; i < te_record_count(list) - 1; ++i) {
            TeFormatRun& run = runs(list)[i];
            // With 3 to 8 removed, runs at 2, 5 and 9 end up at 2, 3 and 4. The last record is
            // left out here; deleteText sets it afterwards.
            run.offset = run.offset < a ? run.offset : (run.offset >= b ? run.offset - (b - a) : a);
        }
        // Goes backwards, so deleting record i - 1 doesn't disturb the pairs still to be compared.
        for (std::int32_t i = te_record_count(list) - 2; i >= 1; --i) {
            if (runs(list)[i - 1].offset == runs(list)[i].offset) {
                // Read before the record is deleted, since the format's reference is released
                // afterwards by this index.
                const std::int32_t dropped = runs(list)[i - 1].index;
                te_delete_records(list, i - 1, 1);
                chars ? te_release_char_format(d, dropped) : te_release_para_format(d, dropped);
            }
        }
    }

    static void insertText(TeMemHandle document, const char* bytes, std::int32_t length, std::int32_t offset, int)
    {
        TeDocument* d = te_lock_document(document);
        // A negative offset means the caret. Other offsets are limited to the text.
        const bool atCaret = offset < 0;
        const std::int32_t at = atCaret ? te_caret_offset(d) : std::clamp(offset, 0, d->textLength);
        // Taken before anything moves: the format the new text will inherit, or the first run's at
        // offset 0.
        const std::int32_t before = te_char_run_at(d, at > 0 ? at - 1 : 0, nullptr)->index;
        std::int32_t index = 0;
        TeTextChunk* chunk = te_chunk_at_offset(d, at, &index, false, true);
        te_unlock_memory(d->chunks);
        std::memcpy(te_insert_records(chunk->text, at - chunk->begin, length), bytes, static_cast<std::size_t>(length));
        te_unlock_memory(chunk->text);
        chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
        chunk->end += length;
        // Chunks must stay adjoining, so each later one moves by the full length.
        for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
            auto* next = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            next->begin += length;
            next->end += length;
        }
        d->textLength += length;
        shiftRunsForInsert(d, at, length);
        shiftOthers(d, at, length);
        runs(d->charRuns)[te_record_count(d->charRuns) - 1].offset = d->textLength + 2;
        runs(d->paraRuns)[te_record_count(d->paraRuns) - 1].offset = d->textLength + 2;
        std::int32_t insertion = d->insertionFormat;
        // Only an insertion at the caret follows the insertion format, and it is applied only
        // where it differs from the inherited one.
        if (atCaret && insertion != before) {
            te_apply_to_runs(d, false, {TeRange{at, at + length}}, fixedIndex, &insertion);
        }
        te_clean_formats(d, 0);
        te_unlock_document(document);
    }

    static void deleteOne(TeDocument* d, TeRange r)
    {
        std::int32_t index = 0;
        TeTextChunk* chunk = te_chunk_at_offset(d, r.start, &index, false, true);
        te_unlock_memory(d->chunks);
        // The bytes are taken from a single text block, so the range is cut at the end of the
        // chunk that holds its start.
        r.end = std::min(r.end, chunk->end);
        const std::int32_t n = r.end - r.start;
        // Sent before the runs and bytes change, while the offsets still describe the old text.
        te_run_messages(d, nullptr, kTeRunEdited, r.start, n, kTeRunMessage, 0, 0, 0);
        shiftRunsForDelete(d, d->charRuns, r.start, r.end, true);
        shiftRunsForDelete(d, d->paraRuns, r.start, r.end, false);
        te_delete_records(chunk->text, r.start - chunk->begin, n);
        chunk = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, index, false));
        chunk->end -= n;
        for (std::int32_t i = index + 1; i < te_record_count(d->chunks); ++i) {
            auto* next = static_cast<TeTextChunk*>(te_record_pointer(d->chunks, i, false));
            next->begin -= n;
            next->end -= n;
        }
        d->textLength -= n;
        shiftOthers(d, r.start, -n);
    }

    static void deleteText(TeMemHandle document, const TeRange* given, std::int32_t count, int)
    {
        TeDocument* d = te_lock_document(document);
        // A null pointer means the current selection.
        std::vector<TeRange> ranges = given ? std::vector<TeRange>(given, given + count)
                                            : te_selection_ranges(d, nullptr, false, false);
        // Highest start first, so a removal doesn't shift the ranges still to come: of 2..4 and
        // 6..8, the second goes first.
        std::sort(ranges.begin(), ranges.end(), [](const TeRange& a, const TeRange& b) { return a.start > b.start; });
        for (const TeRange& r : ranges) {
            deleteOne(d, r);
        }
        // After the sort the last range starts lowest, and no removal behind it moves that offset.
        const std::int32_t caret = ranges.empty() ? te_caret_offset(d) : ranges.back().start;
        runs(d->charRuns)[te_record_count(d->charRuns) - 1].offset = d->textLength + 2;
        runs(d->paraRuns)[te_record_count(d->paraRuns) - 1].offset = d->textLength + 2;
        te_unlock_document(document);
        const TeRange at{caret, caret};
        setSelection(document, &at, 1, 0);
        d = te_lock_document(document);
        te_clean_formats(d, 0);
        te_unlock_document(document);
    }

    static void setSelection(TeMemHandle document, const TeRange* ranges, std::int32_t count, int)
    {
        TeDocument* d = te_lock_document(document);
        const bool caret = count == 1 && ranges[0].start == ranges[0].end;
        // A caret is stored as two ends at one offset, although it counts as zero selected ranges
        // below.
        te_set_record_count(d->selectionEnds, caret ? 2 : 2 * count);
        for (std::int32_t i = 0; i < (caret ? 1 : count); ++i) {
            ends(d)[2 * i] = TeSelectionEnd{};
            ends(d)[2 * i + 1] = TeSelectionEnd{};
            ends(d)[2 * i].offset = ranges[i].start;
            ends(d)[2 * i + 1].offset = ranges[i].end;
        }
        d->selectedRanges = static_cast<std::int16_t>(caret ? 0 : count);
        // Has to follow the new ends, as the next insertion at the caret reads the format set
        // here.
        te_update_insertion_format(d);
        te_unlock_document(document);
    }
};
