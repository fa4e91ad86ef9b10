// Copying styled ranges into scraps and pasting scraps: text, formats mapped between documents, links.
#include "TeScrap.h"

#include "TeChunks.h"
#include "TeDisplayUpdate.h"
#include "TeEditing.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeSelection.h"
#include "TeDocument.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeKeyedItems.h"
#include "TeLinks.h"
#include "TeNamedStyles.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Carries styled text between documents; a scrap is itself a document, with a list of the ranges
// copied into it. Copying appends each range at the scrap's end, and pasting inserts the listed
// ranges one after another into the receiving document. In both directions the text goes in first,
// and character formats, paragraph formats and links are then laid over it by shifting source
// offsets to the place it landed. Format indexes, fonts, named styles and link names belong to one
// document, so each is added to or matched in the receiver. The public copy and paste calls run
// this work under a failure frame that releases locks when a step fails.
constexpr int kVerbCopiedIntoScrap = 5;
constexpr int kVerbPasted = 6;
constexpr std::int32_t kProgressThreshold = 24000;
constexpr int kProgressCopying = 1;
constexpr int kProgressPasting = 2;
constexpr std::uint32_t kAttr2Recording = 0x200000;

void progress(TeDocument* d, int kind, std::int32_t done, std::int32_t total)
{
    // The total decides, not the part done: a job of 24000 bytes stays silent and one of 24001 is
    // reported.
    if (total > kProgressThreshold && d->hooks.progress) {
        d->hooks.progress(d, kind, done, total);
    }
}

// The bytes of [begin, end) of a document, chunk by chunk.
std::string textOf(TeDocument* d, std::int32_t begin, std::int32_t end)
{
    std::string out;
    while (begin < end) {
        TeMemHandle handle = kTeNullHandle;
        std::int32_t available = 0;
        const char* at = te_chunk_text_at(d, begin, &handle, &available);
        if (!at) {
            break;
        }
        // A pass takes no more than the current chunk still holds: for 500 bytes with 300 left in
        // the chunk, it appends 300 and comes round again for 200.
        const std::int32_t n = std::min(available, end - begin);
        out.append(at, static_cast<std::size_t>(n));
        te_unlock_memory(handle);
        begin += n;
    }
    return out;
}

// The last record of the run and link lists is an end marker kept 2 beyond the text, so a text of
// 10 bytes has it at 12. Loops over these lists stop before it, and a run's end is read from the
// record after it, so the markers must follow each change of length.
void placeSentinels(TeDocument* d)
{
    for (TeMemHandle runs : {d->charRuns, d->paraRuns}) {
        te_record<TeFormatRun>(runs, te_record_count(runs) - 1)->offset = d->textLength + 2;
    }
    for (TeMemHandle links : {d->linkSources, d->linkTargets}) {
        TeLinkSpan* sentinel = te_record<TeLinkSpan>(links, te_record_count(links) - 1);
        sentinel->begin = sentinel->end = d->textLength + 2;
    }
}

// Appends text at the end of a scrap, starting new chunks as the last one fills.
void appendText(TeDocument* d, const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::int32_t last = te_record_count(d->chunks) - 1;
        TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, last);
        // With a limit of 1000 and 900 bytes in the last chunk, a text of 250 puts 100 here and
        // 150 in a fresh chunk.
        const std::int32_t room = d->globals->largestChunk - (chunk->end - chunk->begin);
        if (room <= 0) {
            TeTextChunk fresh{};
            te_init_chunk(d, d->textLength, kTeNullHandle, &fresh, false);
            *static_cast<TeTextChunk*>(te_append_zeroed(d->chunks, 1)) = fresh;
            // The next pass looks up the last chunk again and finds the empty one just added.
            continue;
        }
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(room), text.size() - at));
        const TeMemHandle bytes = chunk->text;
        std::memcpy(te_append_zeroed(bytes, n), text.data() + at, static_cast<std::size_t>(n));
        // Fetched again after the text block has grown, since a record pointer taken before that
        // may no longer hold.
        chunk = te_record<TeTextChunk>(d->chunks, last);
        chunk->end += n;
        chunk->layoutFlags |= kTeChunkRebuilt;
        chunk->secondFlags |= kTeChunkChangedSinceLoad;
        d->textLength += n;
        at += static_cast<std::size_t>(n);
    }
    placeSentinels(d);
}

// A named style the format came from, found in the other document by its fields or added there.
std::int32_t mappedStyleKey(TeDocument* from, TeDocument* to, std::int32_t key)
{
    // Only negative keys name a style, as the style's number negated; zero and positive keys mean
    // the same in both documents and pass through.
    if (key >= 0) {
        return key;
    }
    const TeCharFormat* style = te_find_named_style(from, -key, nullptr);
    if (!style) {
        return 0;
    }
    // Copied out of the source's list, so that adding to the receiver cannot disturb the fields
    // being read.
    const TeCharFormat copy = *style;
    std::int32_t found = te_find_matching_named_style(to, &copy, nullptr);
    if (found == 0) {
        const TeFontEntry font = *te_font_record(from, copy.fontIndex);
        found = te_add_named_style(to, &copy, &font);
    }
    return -found;
}

// Turns a format of one document into one the other can hold: the font is added there and the
// style key mapped, since both numbers only have meaning within their own document. The list flags
// are cleared because they describe the entry in the source's list.
TeCharFormat mappedCharFormat(TeDocument* from, TeDocument* to, std::int32_t index)
{
    TeCharFormat format = *te_char_format_record(from, index);
    const TeFontEntry font = *te_font_record(from, format.fontIndex);
    const std::int32_t fontIndex = te_add_font(to, &font);
    // 0xFFFF is the answer when no font could be added; the format then falls back to font 0.
    format.fontIndex = static_cast<std::int16_t>(fontIndex == 0xFFFF ? 0 : fontIndex);
    format.namedStyleKey = mappedStyleKey(from, to, format.namedStyleKey);
    format.listFlags = 0;
    return format;
}

// Walks the runs of a list that overlap [begin, end): each overlap's span and the run's format index.
template <class Visit>
void forOverlappingRuns(TeMemHandle runs, std::int32_t begin, std::int32_t end, Visit&& visit)
{
    // The last record serves only as the end of the run before it. With runs starting at 0 and 40
    // and a marker at 92, asking for [30, 60) visits [30, 40) and [40, 60).
    for (std::int32_t i = 0; i + 1 < te_record_count(runs); ++i) {
        const TeFormatRun run = *te_record<TeFormatRun>(runs, i);
        const std::int32_t a = std::max(begin, run.offset);
        const std::int32_t b = std::min(end, te_record<TeFormatRun>(runs, i + 1)->offset);
        if (a < b) {
            visit(a, b, run.index);
        }
    }
}

// The formats of [begin, end) of one document onto the same text at `at` in another.
void copyCharRuns(TeDocument* from, TeDocument* to, std::int32_t begin, std::int32_t end, std::int32_t at, int verb)
{
    forOverlappingRuns(from->charRuns, begin, end, [&](std::int32_t a, std::int32_t b, std::int32_t index) {
        const TeCharFormat format = mappedCharFormat(from, to, index);
        std::int32_t added = te_add_char_format(to, from, verb, &format);
        // Offsets are taken relative to the copied range and moved to the target: with begin 30
        // and at 100, the overlap [40, 60) is formatted at [110, 130).
        te_apply_to_runs(to, false, {TeRange{a - begin + at, b - begin + at}}, te_fixed_run_index, &added);
    });
}

void copyParaRuns(TeDocument* from, TeDocument* to, std::int32_t begin, std::int32_t end, std::int32_t at, int verb)
{
    // Paragraph formats cross over without the font and style mapping that character formats need;
    // only the list flags are reset. Runs are cut to the copied range, so a partly copied
    // paragraph still brings its format along.
    forOverlappingRuns(from->paraRuns, begin, end, [&](std::int32_t a, std::int32_t b, std::int32_t index) {
        TeParaFormat format = *te_para_format_record(from, index);
        format.listFlags = 0;
        std::int32_t added = te_add_para_format(to, from, verb, &format);
        te_apply_to_runs(to, true, {TeRange{a - begin + at, b - begin + at}}, te_fixed_run_index, &added);
    });
}

// Link spans wholly inside [begin, end), placed in order at `at` in the other document.
void copyLinks(TeDocument* from, TeDocument* to, std::int32_t begin, std::int32_t end, std::int32_t at)
{
    for (bool sources : {true, false}) {
        const TeMemHandle fromList = sources ? from->linkSources : from->linkTargets;
        const TeMemHandle toList = sources ? to->linkSources : to->linkTargets;
        for (std::int32_t i = 0; i + 1 < te_record_count(fromList); ++i) {
            TeLinkSpan span = *te_record<TeLinkSpan>(fromList, i);
            // A link cut by either edge of the range is left out whole: for [10, 50), a span [45,
            // 55) is dropped and [45, 50) is kept.
            if (span.begin < begin || span.end > end) {
                continue;
            }
            span.begin += at - begin;
            span.end += at - begin;
            // The name gets its own block under the receiving document's memory id; sharing the
            // handle would tie the copied link to the source's memory. The extra byte holds the
            // terminating zero.
            if (span.nameHandle) {
                const std::string name = te_link_name(&span);
                span.nameHandle = te_new_memory_with_id(to->globals->pool, 1, static_cast<std::int32_t>(name.size()) + 1,
                                                        0, to->memoryId);
                std::memcpy(te_record_pointer(span.nameHandle, 0, false), name.c_str(), name.size() + 1);
            }
            std::int32_t place = 0;
            te_find_link(toList, span.begin, &place);
            // Steps over spans that begin earlier but never past the end marker, so the list stays
            // sorted and the marker stays last. A new span goes in at the place found, before the
            // marker.
            while (place < te_record_count(toList) - 1 && te_record<TeLinkSpan>(toList, place)->begin < span.begin) {
                ++place;
            }
            *static_cast<TeLinkSpan*>(te_insert_records(toList, place, 1)) = span;
            te_unlock_memory(toList);
        }
    }
}

void copyOneRange(TeDocument* d, TeDocument* s, const TeRange& r, std::int32_t& done, std::int32_t total)
{
    // Taken before the text is appended, because it is where the range will start in the scrap and
    // the base for its formats and links.
    const std::int32_t at = s->textLength;
    progress(d, kProgressCopying, done, total);
    appendText(s, textOf(d, r.start, r.end));
    copyCharRuns(d, s, r.start, r.end, at, kVerbCopiedIntoScrap);
    te_run_messages(s, d, kTeRunCopied, at, r.end - r.start, kTeRunTextMessage, 0, 0, 0);
    copyParaRuns(d, s, r.start, r.end, at, kVerbCopiedIntoScrap);
    copyLinks(d, s, r.start, r.end, at);
    *static_cast<TeRange*>(te_append_zeroed(s->copiedRanges, 1)) = TeRange{at, s->textLength};
    done += r.end - r.start;
}

void copyInto(TeDocument* d, TeDocument* s, const std::vector<TeRange>& ranges)
{
    std::int32_t total = 0;
    for (const TeRange& r : ranges) {
        total += r.end - r.start;
    }
    // An existing list is kept and added to, so a scrap can be filled by several copies. Copying
    // [5, 15) and [30, 50) into an empty scrap lists [0, 10) and [10, 30).
    if (!s->copiedRanges) {
        s->copiedRanges = te_new_memory_with_id(s->globals->pool, sizeof(TeRange), 0, 4, s->memoryId);
    }
    // The scrap takes over this one attribute bit from the source, set or clear, and keeps its
    // other bits.
    s->attributes2 = (s->attributes2 & ~kAttr2Recording) | (d->attributes2 & kAttr2Recording);
    std::int32_t done = 0;
    for (const TeRange& r : ranges) {
        copyOneRange(d, s, r, done, total);
    }
    te_clean_formats(s, 0);
    progress(d, kProgressCopying, total, total);
}

void insertText(TeDocument* d, const std::string& text, std::int32_t offset)
{
    // Long text goes in as pieces of at most one chunk: 2500 bytes with a limit of 1000 are put at
    // offset, offset + 1000 and offset + 2000. Plain mode matters here, since a control character
    // that acted instead of going in as text would put the later pieces and the formats at wrong
    // offsets.
    for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(d->globals->largestChunk)) {
        const std::string piece = text.substr(at, static_cast<std::size_t>(d->globals->largestChunk));
        te_insert_text(d->self, piece.data(), static_cast<std::int32_t>(piece.size()),
                       offset + static_cast<std::int32_t>(at), kTeInsertPlain, 0, 0);
    }
}

// The paragraphs over the pasted span [begin, end) that hold text of the document as well: the
// pasted text joined them.
std::vector<TeRange> joinedParagraphs(TeDocument* d, std::int32_t begin, std::int32_t end)
{
    std::vector<TeRange> joined;
    for (std::int32_t at = begin;;) {
        TeRange paragraph{at, at};
        te_paragraph_bounds(d, &paragraph);
        // For text pasted at [100, 150) among paragraphs [90, 120), [120, 140) and [140, 170), the
        // first and last are returned and the middle one, wholly pasted, is not.
        if (paragraph.start < begin || paragraph.end > end) {
            joined.push_back(paragraph);
        }
        // The second test ends the walk when a paragraph does not reach past the current position,
        // which would otherwise repeat forever.
        if (paragraph.end >= end || paragraph.end <= at) {
            return joined;
        }
        at = paragraph.end;
    }
}

// A paragraph made wholly of pasted text, its end included, keeps the format it was copied with;
// pasted text that joins a paragraph of the document takes that paragraph's format (the one at
// the insertion point before the paste), so that every paragraph has one format.
void pasteParaRuns(TeDocument* d, TeDocument* s, const TeRange& r, std::int32_t offset, std::int32_t joined)
{
    // The copied formats go over the whole span first and the joined paragraphs are set
    // afterwards; in the other order the copied runs would overwrite them.
    copyParaRuns(s, d, r.start, r.end, offset, kVerbPasted);
    const std::vector<TeRange> paragraphs = joinedParagraphs(d, offset, offset + (r.end - r.start));
    te_apply_to_runs(d, true, paragraphs, te_fixed_run_index, &joined);
}

void pasteRange(TeDocument* d, TeDocument* s, const TeRange& r, std::int32_t offset, bool keepFormats)
{
    // Read before the text goes in, as the insertion moves the runs and this must be the format
    // the paragraph had beforehand.
    const std::int32_t joined = te_find_run(d->paraRuns, offset, nullptr)->index;
    insertText(d, textOf(s, r.start, r.end), offset);
    const std::int32_t length = r.end - r.start;
    // keepFormats refers to the receiving document: when set, the pasted text stays in the formats
    // the insertion gave it, and no formats or links come from the scrap.
    if (!keepFormats) {
        // Held through the paste: the paragraph's runs may all change before it takes its format back.
        te_retain_para_format(d, joined);
        copyCharRuns(s, d, r.start, r.end, offset, kVerbPasted);
        te_run_messages(d, s, kTeRunPasted, offset, length, kTeRunTextMessage, 0, 0, 0);
        pasteParaRuns(d, s, r, offset, joined);
        copyLinks(s, d, r.start, r.end, offset);
        te_release_para_format(d, joined);
        te_clean_formats(d, 0);
    }
    // Done last and in both cases, so the marking also covers the format changes made after the
    // text was inserted.
    te_mark_chunks_changed(d, offset, offset + length);
}

} // namespace

std::int32_t te_scrap_range_count(TeMemHandle scrap)
{
    TeDocument* s = te_lock_document(scrap);
    const std::int32_t count = s->copiedRanges ? te_record_count(s->copiedRanges) : 0;
    te_unlock_document(scrap);
    // Never less than 1: a scrap with no listed ranges counts as a single range, which
    // te_scrap_range answers with its whole text.
    return count > 0 ? count : 1;
}

TeRange te_scrap_range(TeMemHandle scrap, std::int32_t index)
{
    TeDocument* s = te_lock_document(scrap);
    const bool listed = s->copiedRanges && index < te_record_count(s->copiedRanges);
    const TeRange r = listed ? *te_record<TeRange>(s->copiedRanges, index) : TeRange{0, s->textLength};
    te_unlock_document(scrap);
    return r;
}

TeMemHandle te_copy_selection(TeMemHandle document, const TeRange* range)
{
    return te_copy_range(document, kTeNullHandle, range);
}

TeMemHandle te_copy_range(TeMemHandle document, TeMemHandle scrap, const TeRange* range)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    const std::vector<TeRange> ranges = te_selection_ranges(d, range, false, false);
    // With nothing to copy the answer is null, even when the caller passed a scrap.
    if (ranges.empty()) {
        te_unlock_document(document);
        return kTeNullHandle;
    }
    // Remembered because scrap is assigned below, and on failure only a scrap made here may be
    // disposed; one passed in still belongs to the caller.
    const bool made = scrap == kTeNullHandle;
    te_under_frame(
        pool,
        [&] {
            if (made) {
                scrap = te_new_default_document(d->globals);
                if (!scrap) {
                    te_raise_failure(pool, kTeOutOfMemory, document);
                }
            }
            TeDocument* s = te_lock_document(scrap);
            // Put back after the copy, so that filling the scrap leaves its insertion format as it
            // was.
            const std::int16_t insertion = s->insertionFormat;
            copyInto(d, s, ranges);
            s->insertionFormat = insertion;
            te_unlock_document(scrap);
        },
        [&] {
            // On failure all locks under the document's id are dropped, however many were held,
            // and one is taken again to match the unlock at the end. The failure is not raised
            // again; the caller learns of it from the null result.
            te_unlock_memory_of_id(pool, d->memoryId);
            te_lock_document(document);
            if (made && scrap) {
                te_dispose_document(scrap);
            }
            scrap = kTeNullHandle;
        });
    te_unlock_document(document);
    return scrap;
}

void te_insert_scrap_range(TeMemHandle document, TeMemHandle scrap, std::int32_t index, std::int32_t offset)
{
    TeDocument* d = te_lock_document(document);
    TeDocument* s = te_lock_document(scrap);
    // Here a negative offset is clamped to 0 rather than meaning the caret, and the range is
    // always pasted with its formats and links. The selection is not deleted and nothing is
    // redrawn, which leaves both to the caller.
    pasteRange(d, s, te_scrap_range(scrap, index), std::clamp(offset, 0, d->textLength), false);
    te_unlock_document(scrap);
    te_unlock_document(document);
}

void te_paste_document(TeMemHandle document, TeMemHandle scrap, std::int32_t offset, bool keepFormats, int drawMode)
{
    te_insert_scrap(document, scrap, offset, keepFormats, drawMode, false);
}

void te_insert_scrap(TeMemHandle document, TeMemHandle scrap, std::int32_t offset, bool keepFormats, int drawMode,
                     bool)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    te_under_frame(
        pool,
        [&] {
            if (drawMode) {
                te_hide_selection(d);
            }
            // The selection goes before the position is worked out, so a given offset is clamped
            // to the shortened text and a negative one finds the caret left by the deletion.
            if (d->selectedRanges > 0) {
                te_delete_text(document, nullptr, 0, 0);
            }
            std::int32_t at = offset < 0 ? te_caret_offset(d) : std::clamp(offset, 0, d->textLength);
            te_update_insertion_format(d);
            TeDocument* s = te_lock_document(scrap);
            const std::int32_t count = te_scrap_range_count(scrap);
            const std::int32_t total = s->textLength;
            for (std::int32_t i = 0; i < count; ++i) {
                const TeRange r = te_scrap_range(scrap, i);
                progress(d, kProgressPasting, at, total);
                pasteRange(d, s, r, at, keepFormats);
                // Each range follows the one before: ranges of 10 and 20 bytes pasted at 50 land
                // at 50 and 60, and at ends as 80.
                at += r.end - r.start;
            }
            te_unlock_document(scrap);
            // Counted once for the whole paste, however many ranges it had, and drawn once after
            // the last of them.
            ++d->changeCount;
            te_redraw_all(d, drawMode);
        },
        [&] {
            // Both documents may be locked when a step fails, so the locks of both ids are
            // released before the failure is passed on to the caller.
            te_unlock_memory_of_id(pool, d->memoryId);
            te_unlock_memory_of_id(pool, te_document_memory_id(scrap));
            te_reraise_last(pool);
        });
    te_unlock_document(document);
}
