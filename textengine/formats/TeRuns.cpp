// Format runs: search, cursor, applying formats to ranges, masked reads, insertion format and clean-up.
#include "TeRuns.h"

#include "TeBoundaries.h"
#include "TeCharClass.h"
#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeHilite.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"
#include "TeSelection.h"

#include <algorithm>
#include <cstring>

namespace {

// Maps text offsets to shared format records through two sorted run lists, one for characters and
// one for paragraphs, each closed by a sentinel behind the text. A change takes one path:
// te_selection_ranges gives ordered ranges, te_apply_to_runs splits runs at their edges and asks a
// procedure for each run's new format index, and te_finish_format_change cleans up, marks chunks
// and redraws. The procedures add an edited copy instead of altering a shared record, and use
// counts decide which formats may go. With only a caret, character changes go to the insertion
// format.
constexpr std::uint16_t kNoIndex = 0xFFFF;

// The pointer holds until the list grows or shrinks, so loops that insert, delete or call a hook
// fetch it again on every turn.
TeFormatRun* runRecords(TeMemHandle runs)
{
    return static_cast<TeFormatRun*>(te_record_pointer(runs, 0, false));
}

void retain(TeDocument* d, bool paragraphs, std::int32_t index)
{
    // kNoIndex refers to no format, so there is no use to count.
    if (index == kNoIndex) {
        return;
    }
    paragraphs ? te_retain_para_format(d, index) : te_retain_char_format(d, index);
}

void release(TeDocument* d, bool paragraphs, std::int32_t index)
{
    if (index == kNoIndex) {
        return;
    }
    paragraphs ? te_release_para_format(d, index) : te_release_char_format(d, index);
}

// The one place where an existing run switches format, keeping both use counts right. An equal
// index returns early, and changed is only ever set, never cleared, so one flag can gather the
// result over many runs.
void setRunIndex(TeDocument* d, bool paragraphs, TeMemHandle runs, std::int32_t run, std::int32_t index, bool& changed)
{
    TeFormatRun& r = runRecords(runs)[run];
    if (r.index == index) {
        return;
    }
    release(d, paragraphs, r.index);
    r.index = static_cast<std::uint16_t>(index);
    retain(d, paragraphs, index);
    changed = true;
}

// Inserts a run at the offset after run `after`, referring to the given format.
void insertRun(TeDocument* d, bool paragraphs, TeMemHandle runs, std::int32_t after, std::int32_t offset,
               std::uint16_t index)
{
    auto* fresh = static_cast<TeFormatRun*>(te_insert_records(runs, after + 1, 1));
    *fresh = TeFormatRun{offset, index, 0};
    // Gives back the lock that inserting records leaves on the list.
    te_unlock_memory(runs);
    retain(d, paragraphs, index);
}

// Splits runs so that the range has its own, asks proc for the new index of each, then restores
// the old format behind the range. With one run 0:2, the range 5 to 9 and a procedure returning 7,
// the result is 0:2, 5:7, 9:2. It may leave splits that were not needed; te_clean_formats merges
// them.
void applyToRange(TeDocument* d, bool paragraphs, TeRange range, TeRunProc proc, void* context, bool& changed)
{
    const TeMemHandle runs = paragraphs ? d->paraRuns : d->charRuns;
    std::int32_t atEnd = 0;
    // The format in force at the range's end, noted before any run changes. The closing run below
    // needs it, and by then the run that covered this place may hold the new format.
    const std::uint16_t noted = te_find_run(runs, range.end, &atEnd)->index;
    std::int32_t run = 0;
    // A copy: inserting a run may move the list.
    const TeFormatRun first = *te_find_run(runs, range.start, &run);
    // Empty text, or a caret at the text's end where a run already begins. That run takes the
    // format directly, because the loop below passes over a run that starts at the end of an empty
    // range.
    const bool onlyRunZero = d->textLength == 0 ||
                             (range.start == range.end && range.end == first.offset && range.start == d->textLength);
    if (onlyRunZero) {
        setRunIndex(d, paragraphs, runs, run, proc(d, first.index, context), changed);
        return;
    }
    // The range begins inside a run. The new run gets the same format as the old one, and the
    // index moves on, so the part before the range stays untouched.
    if (first.offset < range.start) {
        insertRun(d, paragraphs, runs, run, range.start, first.index);
        ++run;
        // The empty paragraph after a final paragraph end has no text to carry its format; its own
        // run takes the format (clean-up keeps that run only where the document allows it).
        if (range.start == range.end && range.start == d->textLength) {
            setRunIndex(d, paragraphs, runs, run, proc(d, first.index, context), changed);
        }
    }
    const std::int32_t last = te_record_count(runs) - 1;  // the sentinel is never changed here
    // Record and offset are read afresh on each turn, since proc may add formats and no pointer is
    // kept over it.
    for (; run < last && runRecords(runs)[run].offset < range.end; ++run) {
        const std::int32_t fresh = proc(d, runRecords(runs)[run].index, context);
        setRunIndex(d, paragraphs, runs, run, fresh, changed);
    }
    std::int32_t atB = 0;
    const TeFormatRun* closing = te_find_run(runs, range.end, &atB);
    // Without a run that starts at the range's end, the new format would run on into the text
    // behind it.
    if (closing->offset != range.end && range.end <= d->textLength) {
        insertRun(d, paragraphs, runs, atB, range.end, noted);
        changed = true;
    }
}

// ---- char-format procedure, with the narrowing that applying a named style asks for

struct CharChange {
    // Both are borrowed from the caller and shared by all runs of one change; narrowing for a
    // single run works on a copy of the mask.
    const TeCharFormat* format;
    const TeCharFormat* mask;
};

// The distance of field from base gives the matching place in the mask, so field must lie inside
// base.
void maskField(unsigned char* mask, const void* field, std::size_t size, const TeCharFormat* base)
{
    const std::size_t at = static_cast<const unsigned char*>(field) - reinterpret_cast<const unsigned char*>(base);
    std::memset(mask + at, 0xFF, size);
}

// For a run holding an embedded object: only what the style itself sets.
TeCharFormat embedMask(const TeCharFormat& style)
{
    TeCharFormat mask{};
    auto* m = reinterpret_cast<unsigned char*>(&mask);
    auto setIf = [&](const void* field, std::size_t size) {
        // Zero means that the style leaves the field alone, so the object keeps its own value
        // there.
        if (!te_words_zero(field, static_cast<std::int32_t>(size))) {
            maskField(m, field, size, &style);
        }
    };
    setIf(&style.fontIndex, 2);
    for (const auto& value : style.styles) {
        setIf(&value, 2);
    }
    setIf(&style.namedStyleKey, 4);
    setIf(&style.relatedIndex, 4);
    setIf(&style.textColor, sizeof(TeColor));
    setIf(&style.backColor, sizeof(TeColor));
    // Of the metrics only these four can pass from the style to the object's run.
    for (int i : {kTeMetricWidth, kTeMetricPointSize, kTeMetricOverhang, kTeMetricSpacing}) {
        setIf(&style.metrics[i], 4);
    }
    return mask;
}

// For a run made from another named style: the fields it still shares with that style, and the key.
TeCharFormat otherStyleMask(TeDocument* d, const TeCharFormat& run, const TeCharFormat& style)
{
    TeCharFormat mask{};
    te_fill_char_mask(&mask, 0xFF);
    // The run's key is negative, and negating it gives the style it was made from. If that style
    // no longer exists, the mask stays full and the new style replaces everything.
    if (const TeCharFormat* old = te_find_named_style(d, -run.namedStyleKey, nullptr)) {
        TeCharFormat asStyle = *old;
        // Lets the keys agree, so that the comparison concerns the formatting alone. A run that
        // still has its old style's size but a colour of its own takes the new size and keeps the
        // colour.
        asStyle.namedStyleKey = run.namedStyleKey;
        te_merge_mask(&run, &asStyle, &mask, kTeMaskChar, 0);
    }
    // The key has to be copied whatever the comparison gave, or the run would stay tied to the old
    // style.
    maskField(reinterpret_cast<unsigned char*>(&mask), &style.namedStyleKey, 4, &style);
    return mask;
}

// Run procedure for character formats. When a style is applied, an embedded object takes just what
// the style sets, and text from another style keeps its deviations. Plain text, and text already
// made from this style, gets the full mask, so applying a style again removes direct formatting.
std::int32_t changeCharFormat(TeDocument* d, std::int32_t oldIndex, void* context)
{
    const auto* change = static_cast<const CharChange*>(context);
    TeCharFormat format = *te_char_format_record(d, oldIndex);
    TeCharFormat mask = *change->mask;
    const bool applyingStyle = (d->attributes2 & kTeAttr2ApplyingStyle) != 0;
    if (applyingStyle && format.unitValue > 0) {
        mask = embedMask(*change->format);
    } else if (applyingStyle && format.namedStyleKey < 0 && -format.namedStyleKey != change->format->namedStyleKey) {
        mask = otherStyleMask(d, format, *change->format);
    }
    // No field differed, so the run keeps its format and no record is added.
    if (!te_apply_masked(&format, change->format, &mask, static_cast<std::int32_t>(kTeCharCompareBytes))) {
        return oldIndex;
    }
    // The font or size may have changed, so the metrics are worked out before the record goes into
    // the list.
    te_refresh_char_metrics(d, &format);
    return te_add_char_format(d, nullptr, kTeVerbChanged, &format);
}

struct ParaChange {
    const TeParaFormat* format;
    const TeParaFormat* mask;
};

// Counterpart for paragraphs. The mask is used as given, and applying a style is not treated
// differently.
std::int32_t changeParaFormat(TeDocument* d, std::int32_t oldIndex, void* context)
{
    const auto* change = static_cast<const ParaChange*>(context);
    TeParaFormat format = *te_para_format_record(d, oldIndex);
    if (!te_apply_masked(&format, change->format, change->mask, static_cast<std::int32_t>(kTeParaCompareBytes))) {
        return oldIndex;
    }
    return te_add_para_format(d, nullptr, kTeVerbChanged, &format);
}

// ---- clean-up

void cleanRuns(TeDocument* d, bool paragraphs)
{
    const TeMemHandle runs = paragraphs ? d->paraRuns : d->charRuns;
    // Two past the text's length, so a run that starts exactly at the text's end still lies before
    // the sentinel.
    const std::int32_t sentinelOffset = d->textLength + 2;
    // Begins at 1 and stops before the sentinel, as both must stay. After a deletion the index is
    // not advanced, because the next run has moved into its place.
    for (std::int32_t i = 1; i < te_record_count(runs) - 1;) {
        const TeFormatRun& prev = runRecords(runs)[i - 1];
        const TeFormatRun& run = runRecords(runs)[i];
        const bool trailing = run.offset >= d->textLength;
        // This run holds the format of the empty paragraph behind a final paragraph end. It has no
        // text of its own but must survive while the attribute is set.
        const bool atEndOfPara = paragraphs && d->textLength > 0 && run.offset == d->textLength &&
                                 (d->attributes & kTeAttrParaRunAtEnd);
        // A run goes if it covers no text, repeats the format before it, or starts behind the
        // text. Of 0:2, 5:2, 9:7 the middle one is removed, and the first then reaches to 9.
        if (run.offset <= prev.offset || run.index == prev.index || run.offset > sentinelOffset ||
            (trailing && !atEndOfPara)) {
            // The use is given back before the deletion, since run refers to the very record that
            // disappears.
            release(d, paragraphs, run.index);
            te_delete_records(runs, i, 1);
        } else {
            ++i;
        }
    }
    const std::int32_t count = te_record_count(runs);
    TeFormatRun* records = runRecords(runs);
    // The first run must start at 0, so that every offset belongs to a run.
    records[0].offset = 0;
    records[count - 1].offset = sentinelOffset;
    // The sentinel repeats the last run's format but counts as no use of it, so it is set without
    // retain.
    records[count - 1].index = records[count - 2 >= 0 ? count - 2 : 0].index;
}

// Brings run indexes into line with a shortened format list: after 3 is dropped, 5 becomes 4 and 2
// stays. The sentinel is included, although it holds no use.
void shiftIndexesAbove(TeMemHandle runs, std::int32_t removed)
{
    const std::int32_t count = te_record_count(runs);
    TeFormatRun* records = runRecords(runs);
    for (std::int32_t i = 0; i < count; ++i) {
        if (records[i].index != kNoIndex && records[i].index > removed) {
            --records[i].index;
        }
    }
}

void dropCharFormat(TeDocument* d, std::int32_t index)
{
    TeCharFormat* format = te_char_format_record(d, index);
    // The hook is told while the record still exists, so it can release what belongs to the
    // format.
    if (format->hooks.formatMessage) {
        format->hooks.formatMessage(d, d->globals, kTeMessageDropped, d->charFormats, format);
    }
    te_delete_records(d->charFormats, index, 1);
    shiftIndexesAbove(d->charRuns, index);
    const std::int32_t count = te_record_count(d->charFormats);
    for (std::int32_t i = 0; i < count; ++i) {
        TeCharFormat* other = te_char_format_record(d, i);
        // Formats are also referred to by index from other formats, from the insertion format and
        // from the second format index. All of these have to move down together with the runs.
        if (other->relatedIndex > index) {
            --other->relatedIndex;
        }
    }
    if (d->insertionFormat > index) {
        --d->insertionFormat;
    }
    if (d->secondFormatIndex > index) {
        --d->secondFormatIndex;
    }
}

// Paragraph formats are referred to by index from the paragraph runs alone here, so no other
// holder needs adjusting.
void dropParaFormat(TeDocument* d, std::int32_t index)
{
    TeParaFormat* format = te_para_format_record(d, index);
    if (format->hooks.formatMessage) {
        format->hooks.formatMessage(d, kTeMessageDropped, d->paraFormats, format);
    }
    te_delete_records(d->paraFormats, index, 1);
    shiftIndexesAbove(d->paraRuns, index);
}

void dropUnusedFormats(TeDocument* d)
{
    // Goes backwards, because dropping a format renumbers only those above it, which have already
    // been looked at. At least one format always remains, and the insertion format is spared
    // whatever its count.
    for (std::int32_t i = te_record_count(d->charFormats) - 1; i >= 0 && te_record_count(d->charFormats) > 1; --i) {
        if (te_char_format_record(d, i)->useCount == 0 && i != d->insertionFormat) {
            dropCharFormat(d, i);
        }
    }
    te_compact_memory(d->charFormats);
    for (std::int32_t i = te_record_count(d->paraFormats) - 1; i >= 0 && te_record_count(d->paraFormats) > 1; --i) {
        if (te_para_format_record(d, i)->useCount == 0) {
            dropParaFormat(d, i);
        }
    }
    te_compact_memory(d->paraFormats);
}

// ---- reading formats over ranges

template <class Format, class RecordOf>
std::int32_t mergeOverRuns(TeDocument* d, TeMemHandle runs, const std::vector<TeRange>& ranges, bool merge,
                           Format* out, Format* mask, int kind, RecordOf recordOf)
{
    // All bits set means that the fields agree so far; each comparison below can then clear those
    // that differ.
    std::memset(static_cast<void*>(mask), 0xFF, sizeof(Format));
    // With merge, out already holds an earlier result and even the first run is compared with it.
    // Otherwise the first run simply fills out.
    bool first = !merge;
    for (const TeRange& r : ranges) {
        std::int32_t run = 0;
        te_find_run(runs, r.start, &run);
        const std::int32_t last = te_record_count(runs) - 1;
        // The body runs before the test, so an empty range still reports the run it lies in. The
        // sentinel is never read.
        do {
            const Format* format = recordOf(d, runRecords(runs)[run].index);
            if (first) {
                *out = *format;
                first = false;
            } else {
                te_merge_mask(out, format, mask, kind, 0);
            }
            ++run;
        } while (run < last && runRecords(runs)[run].offset < r.end);
    }
    return ranges.empty() ? 0 : ranges.front().start;
}

// For characters the result is empty when there is only a caret, and the callers then turn to the
// insertion format. For paragraphs the caret's own paragraph is returned.
std::vector<TeRange> caretOrRanges(TeDocument* d, const TeRange* range, bool paragraphs)
{
    return te_selection_ranges(d, range, paragraphs, false);
}

// The document's default font under another name.
TeFontEntry defaultFontNamed(TeDocument* d, const char* name)
{
    TeFontEntry font = *te_font_record(d, 0);
    std::memset(font.name, 0, sizeof(font.name));
    std::memset(font.altName, 0, sizeof(font.altName));
    // These flags describe the names just erased. Leaving them would apply old facts to the new
    // name, or let the alternate name win over it.
    font.flags &= static_cast<std::uint16_t>(~(kTeFontNameTerminated | kTeFontAltTerminated | kTeFontUseAlternate));
    te_store_font_name(font.name, name);
    return font;
}

// The insertion format holds a use like a run does; the new one is retained before the old is
// released, so taking the same format again never lets its count touch zero on the way.
void takeInsertionFormat(TeDocument* d, std::int32_t index)
{
    te_retain_char_format(d, index);
    te_release_char_format(d, d->insertionFormat);
    d->insertionFormat = static_cast<std::int16_t>(index);
}

} // namespace

// ---------------------------------------------------------------- runs

TeFormatRun* te_find_run(TeMemHandle runs, std::int32_t offset, std::int32_t* index)
{
    TeFormatRun* records = runRecords(runs);
    const std::int32_t count = te_record_count(runs);
    std::int32_t found = 0;
    // An offset of 0 or less, or a list with a single record, needs no search and gives run 0.
    if (offset > 0 && count > 1) {
        // The greatest offset not above the given one, among the runs before the sentinel.
        TeFormatRun* end = records + count - 1;
        TeFormatRun* after =
            std::upper_bound(records, end, offset, [](std::int32_t o, const TeFormatRun& r) { return o < r.offset; });
        // upper_bound gives the first run that starts after the offset, so the wanted one is just
        // before it. With runs at 0, 5 and 12, offset 5 gives run 1, offset 11 also run 1, and
        // offsets behind the text give run 2.
        found = std::max<std::int32_t>(static_cast<std::int32_t>(after - records) - 1, 0);
    }
    if (index) {
        *index = found;
    }
    return &records[found];
}

TeFormatRun* te_char_run_at(TeDocument* d, std::int32_t offset, std::int32_t* index)
{
    return te_find_run(d->charRuns, offset, index);
}

TeFormatRun* te_para_run_at(TeDocument* d, std::int32_t offset, std::int32_t* index)
{
    return te_find_run(d->paraRuns, offset, index);
}

// The record is shared by all runs with this format. Writing to it would alter them too, so a
// change to one place goes through te_set_char_format.
TeCharFormat* te_char_format_at(TeDocument* d, std::int32_t offset)
{
    return te_char_format_record(d, te_char_run_at(d, offset, nullptr)->index);
}

TeParaFormat* te_para_format_at(TeDocument* d, std::int32_t offset)
{
    return te_para_format_record(d, te_para_run_at(d, offset, nullptr)->index);
}

// Hands the runs that touch [begin, end) to proc with a count from 0. The first is passed even if
// the range is empty, and the sentinel is not.
void te_walk_runs(TeMemHandle runs, void* context, TeRunWalkProc proc, std::int32_t begin, std::int32_t end)
{
    std::int32_t run = 0;
    te_find_run(runs, begin, &run);
    const std::int32_t last = te_record_count(runs) - 1;
    for (std::int32_t ordinal = 0; run < last && (ordinal == 0 || runRecords(runs)[run].offset < end); ++run, ++ordinal) {
        proc(context, &runRecords(runs)[run], ordinal);
    }
}

// ---------------------------------------------------------------- cursor

bool te_cursor_at(TeDocument* d, std::int32_t offset, TeFormatCursor* cursor, bool withParagraphs)
{
    const TeMemHandle lists[] = {d->charFormats, d->paraFormats, d->fonts, d->charRuns, d->paraRuns,
                                 d->linkSources, d->linkTargets};
    // A null cursor closes: it takes back one lock from each list, so it must follow every opening
    // call once.
    if (!cursor) {
        for (TeMemHandle h : lists) {
            te_unlock_memory(h);
        }
        return false;
    }
    // The lists are locked before their addresses are taken, because the cursor keeps bare
    // pointers into them for as long as it is open.
    for (TeMemHandle h : lists) {
        te_lock_memory(h);
    }
    *cursor = TeFormatCursor{};
    cursor->document = d;
    cursor->charBase = static_cast<TeCharFormat*>(te_record_pointer(d->charFormats, 0, false));
    // A null paragraph base switches off the paragraph part of te_cursor_set.
    cursor->paraBase = withParagraphs ? static_cast<TeParaFormat*>(te_record_pointer(d->paraFormats, 0, false)) : nullptr;
    cursor->fontBase = static_cast<TeFontEntry*>(te_record_pointer(d->fonts, 0, false));
    cursor->sourceBase = static_cast<TeLinkSpan*>(te_record_pointer(d->linkSources, 0, false));
    cursor->targetBase = static_cast<TeLinkSpan*>(te_record_pointer(d->linkTargets, 0, false));
    cursor->fontIndex = -3;
    // The text length and attributes are those at the time of opening and do not follow later
    // edits.
    cursor->textLength = d->textLength;
    cursor->attributes2 = d->attributes2;
    cursor->offset = -1;
    // The fresh cursor has no format yet, so this reports a change and opening returns true.
    return te_cursor_set(cursor, offset);
}

// Moves the cursor to an offset and refills its run, format and font. The result tells whether
// another character format record is in force; a change of paragraph format alone is not reported.
bool te_cursor_set(TeFormatCursor* cursor, std::int32_t offset)
{
    TeDocument* d = cursor->document;
    offset = std::max(offset, 0);
    const TeCharFormat* before = cursor->charFormat;
    std::int32_t run = 0;
    const TeFormatRun* found = te_char_run_at(d, offset, &run);
    cursor->offset = offset;
    cursor->charRun = run;
    cursor->nextCharRun = run + 1;
    const std::int32_t formats = te_record_count(d->charFormats);
    // An index outside the list falls back to record 0, which also covers kNoIndex. The font index
    // below is treated alike.
    cursor->charFormat = cursor->charBase + (found->index < formats ? found->index : 0);
    const std::int32_t fontIndex = cursor->charFormat->fontIndex < 0 ? 0 : cursor->charFormat->fontIndex;
    cursor->fontIndex = fontIndex < te_record_count(d->fonts) ? fontIndex : 0;
    cursor->font = cursor->fontBase + cursor->fontIndex;
    cursor->basedOnKey = cursor->charFormat->styles[kTeStyleBasedOn];
    if (cursor->paraBase) {
        std::int32_t paraRun = 0;
        const TeFormatRun* para = te_para_run_at(d, offset, &paraRun);
        cursor->paraRun = paraRun;
        cursor->nextParaRun = paraRun + 1;
        cursor->paraFormat = cursor->paraBase + (para->index < te_record_count(d->paraFormats) ? para->index : 0);
    }
    return before != cursor->charFormat;
}

bool te_cursor_move(TeFormatCursor* cursor, std::int32_t distance)
{
    return te_cursor_set(cursor, std::max(cursor->offset + distance, 0));
}

bool te_cursor_next_run(TeFormatCursor* cursor)
{
    TeDocument* d = cursor->document;
    if (cursor->nextCharRun >= te_record_count(d->charRuns)) {
        return false;
    }
    const std::int32_t next = runRecords(d->charRuns)[cursor->nextCharRun].offset;
    // The sentinel lies at textLength + 2 and ends the walk here, while a run that begins exactly
    // at the text's end is still visited.
    if (next > d->textLength) {
        return false;
    }
    te_cursor_set(cursor, next);
    return true;
}

// ---------------------------------------------------------------- applying formats

std::int32_t te_fixed_run_index(TeDocument*, std::int32_t, void* context)
{
    // A run procedure that ignores the old index and gives every run in the range one known
    // format. The context points to that 32-bit index.
    return *static_cast<const std::int32_t*>(context);
}

// Sets the attribute by which cleanRuns decides whether a paragraph run at the text's end may
// stay. Empty text never has it.
void te_recompute_ends_with_paragraph(TeDocument* d)
{
    const bool ends =
        d->textLength > 0 && (te_char_class_at(d, d->textLength - 1, kTeClassBreakAfter) & kTeClassBreakAfter) != 0;
    d->attributes = ends ? (d->attributes | kTeAttrParaRunAtEnd) : (d->attributes & ~kTeAttrParaRunAtEnd);
}

// Runs proc over each range and returns whether any run changed. It does not clean up, so the
// caller has to follow with te_finish_format_change or te_clean_formats.
bool te_apply_to_runs(TeDocument* d, bool paragraphs, const std::vector<TeRange>& ranges, TeRunProc proc, void* context)
{
    // Whether the text ends with a paragraph end depends on its last character's format too: a
    // hidden paragraph end ends no paragraph. Where the change hides or shows that character, the
    // text is told again.
    const auto lastHidden = [&] { return d->textLength > 0 && te_hidden_at(d, d->textLength - 1); };
    // Paragraph formats cannot hide a character, so the test is made for character changes alone.
    const bool wasHidden = !paragraphs && lastHidden();
    bool changed = false;
    for (const TeRange& r : ranges) {
        applyToRange(d, paragraphs, r, proc, context, changed);
    }
    // Must happen before the clean-up, which reads this attribute to keep or remove the last
    // paragraph run.
    if (!paragraphs && changed && lastHidden() != wasHidden) {
        te_recompute_ends_with_paragraph(d);
    }
    return changed;
}

void te_finish_format_change(TeDocument* d, const std::vector<TeRange>& ranges, bool changed, int drawMode)
{
    // Comes before the early return, because splitting at the range's edges may have left extra
    // runs even where no format changed.
    te_clean_formats(d, 0);
    // Formats still pending from an earlier call let the rest go ahead although this call changed
    // nothing.
    if (!changed && !(d->attributes & kTeAttrFormatsPending)) {
        return;
    }
    if (drawMode) {
        te_hide_selection(d);
    }
    if (!ranges.empty()) {
        // One span from the lowest start to the highest end is marked, including any unselected
        // text between the ranges.
        std::int32_t begin = ranges.front().start;
        std::int32_t end = ranges.front().end;
        for (const TeRange& r : ranges) {
            begin = std::min(begin, r.start);
            end = std::max(end, r.end);
        }
        te_mark_chunks_changed(d, begin, end);
        // New widths: the measurements and the selection's geometry over the range go too.
        te_forget_range_geometry(d, begin, end);
    }
    d->attributes |= kTeAttrFormatsPending;
    ++d->changeCount;
    // The selection was hidden with the old geometry and may be shown again only after the redraw.
    // With drawMode 0 nothing is drawn and the pending attribute stays set.
    if (drawMode) {
        te_redraw_all(d, drawMode);
        te_show_selection(d);
    }
}

// Reads the format common to a range. A mask field stays set where all runs agree. With merge, out
// is input as well, and the range is compared with what it already holds. The return value is the
// start of the first range, or the caret offset.
std::int32_t te_get_char_format(TeDocument* d, const TeRange* range, bool merge, TeCharFormat* out, TeCharFormat* mask)
{
    const std::vector<TeRange> ranges = caretOrRanges(d, range, false);
    // Nothing is selected, so the format that typed text would get is reported.
    if (ranges.empty()) {
        const TeCharFormat* insertion = te_char_format_record(d, d->insertionFormat);
        te_fill_char_mask(mask, 0xFF);
        if (merge) {
            te_merge_mask(out, insertion, mask, kTeMaskChar, 0);
        } else {
            *out = *insertion;
        }
        return te_caret_offset(d);
    }
    return mergeOverRuns(d, d->charRuns, ranges, merge, out, mask, kTeMaskChar, te_char_format_record);
}

void te_set_char_format(TeDocument* d, const TeRange* range, const TeCharFormat* format, const TeCharFormat* mask,
                        int drawMode)
{
    const std::vector<TeRange> ranges = caretOrRanges(d, range, false);
    // With a caret only, no text changes: the masked fields go into a copy of the insertion
    // format, which the format's hook may adjust before it is stored.
    if (ranges.empty()) {
        TeCharFormat insertion = *te_char_format_record(d, d->insertionFormat);
        te_apply_masked(&insertion, format, mask, static_cast<std::int32_t>(kTeCharCompareBytes));
        if (insertion.hooks.insertionStyle) {
            insertion.hooks.insertionStyle(d, &insertion, te_caret_offset(d));
        }
        const std::int32_t index = te_add_char_format(d, nullptr, kTeVerbChanged, &insertion);
        takeInsertionFormat(d, index);
        // Empty text still has a run, which takes the same format. The format of an embedded
        // object is left out.
        if (d->textLength == 0 && insertion.unitValue == 0) {
            bool changed = false;
            setRunIndex(d, false, d->charRuns, 0, index, changed);
            te_mark_chunks_changed(d, 0, 0);
        }
        te_clean_formats(d, 0);
        return;
    }
    // format and mask are borrowed while the runs are changed, so they must not point into the
    // document's own format list.
    CharChange change{format, mask};
    const bool changed = te_apply_to_runs(d, false, ranges, changeCharFormat, &change);
    te_finish_format_change(d, ranges, changed, drawMode);
}

void te_set_font(TeDocument* d, const TeRange* range, const TeFontEntry* font, const TeFontEntry*, int drawMode)
{
    // The font is registered first, as a format refers to it by index. If that fails, the text
    // keeps its font.
    const std::int32_t index = te_add_font(d, font);
    if (index == 0xFFFF) {
        return;
    }
    TeCharFormat format{};
    TeCharFormat mask{};
    te_font_index_change(index, &format, &mask);
    te_set_char_format(d, range, &format, &mask, drawMode);
}

std::int32_t te_add_font_named(TeDocument* d, const char* name)
{
    const TeFontEntry font = defaultFontNamed(d, name);
    return te_add_font(d, &font);
}

// Sets just the font field and its mask, where -1 means all bits. Callers pass in zeroed
// structures, so no other field is touched.
void te_font_index_change(std::int32_t index, TeCharFormat* format, TeCharFormat* mask)
{
    format->fontIndex = static_cast<std::int16_t>(index);
    mask->fontIndex = -1;
}

// Everything but the name comes from the document's default font, not from the fonts the range has
// now.
void te_set_font_name(TeDocument* d, const char* name, const TeRange* range, int drawMode)
{
    const TeFontEntry font = defaultFontNamed(d, name);
    te_set_font(d, range, &font, nullptr, drawMode);
}

void te_get_font(TeDocument* d, const TeRange* range, bool merge, TeFontEntry* out, TeFontEntry* mask)
{
    std::vector<TeRange> ranges = caretOrRanges(d, range, false);
    std::memset(static_cast<void*>(mask), 0xFF, sizeof(TeFontEntry));
    // Leads from a character format index to its font, so mergeOverRuns can compare fonts while
    // walking the character runs.
    auto fontOf = [](TeDocument* doc, std::int32_t index) { return te_font_record(doc, te_char_format_record(doc, index)->fontIndex); };
    if (ranges.empty() && merge) {
        te_merge_mask(out, fontOf(d, d->insertionFormat), mask, kTeMaskFont, 0);
    } else if (ranges.empty()) {
        *out = *fontOf(d, d->insertionFormat);
    } else {
        mergeOverRuns(d, d->charRuns, ranges, merge, out, mask, kTeMaskFont, fontOf);
    }
    // The caller reads name, so the alternate name is copied there and the terminated flag is set
    // to match it.
    if (out->flags & kTeFontUseAlternate) {
        std::memcpy(out->name, out->altName, sizeof(out->name));
        out->flags = static_cast<std::uint16_t>((out->flags & ~kTeFontNameTerminated) |
                                                ((out->flags & kTeFontAltTerminated) ? kTeFontNameTerminated : 0));
    }
}

// There is no insertion format for paragraphs: with a caret only, its paragraph supplies the
// result.
std::int32_t te_get_para_format(TeDocument* d, const TeRange* range, bool merge, TeParaFormat* out, TeParaFormat* mask)
{
    return mergeOverRuns(d, d->paraRuns, caretOrRanges(d, range, true), merge, out, mask, kTeMaskPara,
                         te_para_format_record);
}

void te_set_para_format(TeDocument* d, const TeRange* range, const TeParaFormat* format, const TeParaFormat* mask,
                        int drawMode)
{
    const std::vector<TeRange> ranges = caretOrRanges(d, range, true);
    ParaChange change{format, mask};
    const bool changed = te_apply_to_runs(d, true, ranges, changeParaFormat, &change);
    te_finish_format_change(d, ranges, changed, drawMode);
}

std::int32_t te_get_indents(TeDocument* d, const TeRange* range, TeIndents* out, TeIndents* mask, std::int32_t* left,
                            std::int32_t* right)
{
    TeParaFormat format{};
    TeParaFormat formatMask{};
    const std::int32_t first = te_get_para_format(d, range, false, &format, &formatMask);
    *out = TeIndents{format.leftIndent, format.rightIndent, format.firstIndent};
    if (mask) {
        *mask = TeIndents{formatMask.leftIndent, formatMask.rightIndent, formatMask.firstIndent};
    }
    // The page rectangle is looked up only if an edge was asked for, at the start of the first
    // range.
    if (left || right) {
        TeRect page{};
        te_page_rect_at(d, first, -2, &page);
        if (left) {
            *left = page.left;
        }
        if (right) {
            *right = page.right;
        }
    }
    return first;
}

void te_set_indents(TeDocument* d, const TeRange* range, const TeIndents* indents, const TeIndents* mask, int drawMode)
{
    TeParaFormat format{};
    format.leftIndent = indents->left;
    format.rightIndent = indents->right;
    format.firstIndent = indents->first;
    TeParaFormat formatMask{};
    // The mask's members are field masks, not lengths. A null mask sets all three indents, as -1
    // has every bit set.
    formatMask.leftIndent = mask ? mask->left : -1;
    formatMask.rightIndent = mask ? mask->right : -1;
    formatMask.firstIndent = mask ? mask->first : -1;
    te_set_para_format(d, range, &format, &formatMask, drawMode);
}

std::uint32_t te_format_flags_at(TeDocument* d, std::int32_t offset, TeRange* out)
{
    std::int32_t run = 0;
    const TeFormatRun* found = te_char_run_at(d, offset, &run);
    if (out) {
        // The next run's offset is this run's end. The sentinel's offset lies behind the text, so
        // it is cut to textLength.
        const std::int32_t next = runRecords(d->charRuns)[std::min(run + 1, te_record_count(d->charRuns) - 1)].offset;
        *out = TeRange{found->offset, std::min(next, d->textLength)};
    }
    return te_char_format_record(d, found->index)->flags;
}

// Searches forward from the run that holds *offset and joins neighbouring runs that match. With
// runs at 0, 5, 9 and 14, of which those at 5 and 9 match, a search from 7 gives 7 to 14: the
// start never moves back. Without a match, both values stay as they were.
bool te_find_format_run(TeDocument* d, std::int32_t* offset, std::int32_t* end, const TeCharFormat* values,
                        const TeCharFormat* mask)
{
    auto matches = [&](std::int32_t index) {
        return te_char_format_matches(te_char_format_record(d, index), values, mask);
    };
    std::int32_t run = 0;
    te_char_run_at(d, *offset, &run);
    const std::int32_t last = te_record_count(d->charRuns) - 1;
    for (; run < last; ++run) {
        if (!matches(runRecords(d->charRuns)[run].index)) {
            continue;
        }
        *offset = std::max(*offset, runRecords(d->charRuns)[run].offset);
        std::int32_t after = run + 1;
        while (after < last && matches(runRecords(d->charRuns)[after].index)) {
            ++after;
        }
        *end = std::min(runRecords(d->charRuns)[after].offset, d->textLength);
        return true;
    }
    return false;
}

void te_format_usage_add(TeDocument* d, std::int32_t offset, std::int32_t* charIndex, std::int32_t* paraIndex, bool add)
{
    const std::int32_t c = te_char_run_at(d, offset, nullptr)->index;
    const std::int32_t p = te_para_run_at(d, offset, nullptr)->index;
    if (charIndex) {
        *charIndex = c;
    }
    if (paraIndex) {
        *paraIndex = p;
    }
    // The extra use keeps both formats from being dropped, but a held index can still go down by
    // one when a format before it is dropped.
    if (add) {
        te_retain_char_format(d, c);
        te_retain_para_format(d, p);
    }
}

// ---------------------------------------------------------------- insertion format

void te_set_insertion_format(TeDocument* d, const TeCharFormat* format, const TeFontEntry* font)
{
    // A null format means starting from the current insertion format, for example to change just
    // its font. A font that cannot be added leaves the font index alone.
    TeCharFormat insertion = format ? *format : *te_char_format_record(d, d->insertionFormat);
    if (font) {
        const std::int32_t fontIndex = te_add_font(d, font);
        if (fontIndex != 0xFFFF) {
            insertion.fontIndex = static_cast<std::int16_t>(fontIndex);
        }
    }
    const std::int32_t index = te_add_char_format(d, nullptr, kTeVerbInsertion, &insertion);
    takeInsertionFormat(d, index);
}

void te_update_insertion_format(TeDocument* d)
{
    // A selection has its own formats, so the insertion format is derived again only for a caret.
    if (d->selectedRanges > 0) {
        return;
    }
    const std::int32_t caret = te_caret_offset(d);
    // Typed text continues the character before the caret: at 8 the run at 7 is read. At a
    // paragraph's start that character belongs to the previous paragraph, so the run at the caret
    // itself is used.
    const bool paragraphStart = caret == 0 || te_text_byte(d, caret - 1) == d->globals->codes.paragraphEnd;
    const std::int32_t index = te_char_run_at(d, paragraphStart ? caret : caret - 1, nullptr)->index;
    TeCharFormat format = *te_char_format_record(d, index);
    // The hook works on a copy and returns nonzero if it changed it; the copy then becomes a
    // format of its own. Otherwise the run's format is shared as it is.
    if (format.hooks.insertionStyle && format.hooks.insertionStyle(d, &format, caret)) {
        te_set_insertion_format(d, &format, nullptr);
        return;
    }
    takeInsertionFormat(d, index);
}

// Keeps newly typed text visible when the caret stands behind hidden text. The result 1 makes
// te_update_insertion_format store the edited copy.
std::int32_t te_default_insertion_style(TeDocument* d, TeCharFormat* format, std::int32_t)
{
    if (!te_text_hidden(d, format)) {
        return 0;
    }
    // The hidden state is kept both as a style value and as a flag, and the two must be cleared
    // together.
    format->styles[kTeStyleHidden] = 0;
    format->flags &= ~kTeFormatHidden;
    return 1;
}

// ---------------------------------------------------------------- clean-up and messages

void te_clean_formats(TeDocument* d, int)
{
    // Runs come first: merging them gives back uses, and only then can dropUnusedFormats find the
    // formats nobody needs.
    cleanRuns(d, false);
    cleanRuns(d, true);
    // With this attribute set no format is dropped here, so the indexes stay as they are.
    if (!(d->attributes2 & kTeAttr2KeepUnused)) {
        dropUnusedFormats(d);
    }
}

// Tells every format in the given lists that has a hook. Either handle may be null, and the count
// is read on each turn, since a hook may change the list.
void te_send_format_message(TeDocument* d, TeGlobals* globals, int message, TeMemHandle charFormats,
                            TeMemHandle paraFormats)
{
    for (std::int32_t i = 0; charFormats && i < te_record_count(charFormats); ++i) {
        auto* format = static_cast<TeCharFormat*>(te_record_pointer(charFormats, i, false));
        if (format->hooks.formatMessage) {
            format->hooks.formatMessage(d, globals, message, charFormats, format);
        }
    }
    for (std::int32_t i = 0; paraFormats && i < te_record_count(paraFormats); ++i) {
        auto* format = static_cast<TeParaFormat*>(te_record_pointer(paraFormats, i, false));
        if (format->hooks.formatMessage) {
            format->hooks.formatMessage(d, message, paraFormats, format);
        }
    }
}

namespace {

// The text of [from, to) told piece by piece: a hook gets an address into one chunk's text, so it
// must never be handed more bytes than that chunk holds from there.
void tellRunText(TeDocument* d, TeDocument* source, int message, std::int32_t run, std::int32_t from, std::int32_t to,
                 int kind, std::int32_t value)
{
    for (std::int32_t at = from; at < to;) {
        TeMemHandle text = kTeNullHandle;
        std::int32_t available = 0;
        const char* bytes = te_chunk_text_at(d, at, &text, &available);
        if (!bytes) {
            return;
        }
        // A range of 100 bytes that meets a chunk with 60 left is told as 60 and then 40 bytes.
        const std::int32_t length = std::min(available, to - at);
        // Fetched again for each piece, because the hook called for the previous one may have
        // moved the format list.
        TeCharFormat* format = te_char_format_record(d, runRecords(d->charRuns)[run].index);
        const auto* piece = reinterpret_cast<const unsigned char*>(bytes);
        if (kind == kTeRunTextMessage && format->hooks.runTextMessage) {
            format->hooks.runTextMessage(d, source, message, format, piece, length, at, value);
        } else if (kind == kTeRunMessage && format->hooks.runMessage) {
            format->hooks.runMessage(d, message, format, piece, length, at, value);
        }
        // The chunk is unlocked only after the hook has returned, as the hook reads its text
        // directly.
        te_unlock_memory(text);
        at += length;
    }
}

} // namespace

void te_run_messages(TeDocument* d, TeDocument* source, int message, std::int32_t begin, std::int32_t length, int kind,
                     std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::uint32_t wanted = kind == kTeRunActivation ? kTeFormatActivation : kTeFormatRunMessages;
    const std::int32_t from = std::clamp(begin, 0, d->textLength);
    // The sum is formed in 64 bits, so a very large length means up to the end of the text instead
    // of overflowing.
    const std::int32_t to = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(begin) + length, from, d->textLength));
    std::int32_t run = 0;
    te_char_run_at(d, from, &run);
    // Runs are read again on every turn: a hook may add formats, which moves the lists.
    for (; run + 1 < te_record_count(d->charRuns); ++run) {
        const TeFormatRun current = runRecords(d->charRuns)[run];
        const std::int32_t runEnd = std::min(runRecords(d->charRuns)[run + 1].offset, d->textLength);
        if (current.offset >= to) {
            break;
        }
        if (runEnd <= from || current.index == kNoIndex) {
            continue;
        }
        TeCharFormat* format = te_char_format_record(d, current.index);
        // The flag decides before any hook is looked at: a format with a hook but without the flag
        // gets no message.
        if (!(format->flags & wanted)) {
            continue;
        }
        // The activation notice names the whole run, even if the range covers only a part of it,
        // while text messages are cut to the range.
        if (kind == kTeRunActivation) {
            if (format->hooks.activationNotice) {
                format->hooks.activationNotice(d, format, current.offset, runEnd, a, b, c);
            }
            continue;
        }
        tellRunText(d, source, message, run, std::max(current.offset, from), std::min(runEnd, to), kind, a);
    }
}

// ---------------------------------------------------------------- ranges and paragraphs

std::vector<TeRange> te_selection_ranges(TeDocument* d, const TeRange* range, bool wholeParagraphs, bool trim)
{
    std::vector<TeRange> ranges;
    // A range given by the caller wins over the selection. In every case the result is ordered,
    // clamped to the text and free of overlaps.
    if (range) {
        ranges.push_back(*range);
    } else if (d->selectedRanges > 0 && (te_selection_end(d, 0)->flags & kTeEndColumn)) {
        // A column selection is the text its hilite shape covers, line by line.
        const TeMemHandle shape = te_new_rect_set(d->globals->pool, nullptr);
        te_build_hilite(d, shape);
        te_rect_set_to_ranges(d, shape, &ranges);
        te_dispose_rect_set(shape);
    } else if (d->selectedRanges > 0) {
        // Each range takes two entries in the list of ends, so the number of pairs is bounded by
        // what the list really holds.
        const std::int32_t pairs = std::min<std::int32_t>(d->selectedRanges, te_record_count(d->selectionEnds) / 2);
        for (std::int32_t i = 0; i < pairs; ++i) {
            const auto* ends = static_cast<const TeSelectionEnd*>(te_record_pointer(d->selectionEnds, 0, false));
            TeRange r{ends[2 * i].offset, ends[2 * i + 1].offset};
            // Blanks are trimmed only if the caller asks for it, the end is marked for it and the
            // document does not keep trailing blanks.
            const bool trimmed = trim && (ends[2 * i + 1].flags & kTeEndTrimBlanks) && !(d->attributes & kTeAttrKeepTrailingBlanks);
            // An end may lie before its start, and trimming works backwards from the greater one.
            te_order_pair(&r.start, &r.end);
            while (trimmed && r.end > r.start && te_text_byte(d, r.end - 1) == ' ') {
                --r.end;
            }
            ranges.push_back(r);
        }
    } else if (wholeParagraphs) {
        // Paragraph calls act on the caret's paragraph. For character calls the list stays empty,
        // which is their sign to use the insertion format.
        const std::int32_t caret = te_caret_offset(d);
        ranges.push_back(TeRange{caret, caret});
    }
    // Clamping comes before the widening, so te_paragraph_bounds is asked only about offsets
    // inside the text.
    for (TeRange& r : ranges) {
        te_order_pair(&r.start, &r.end);
        r.start = std::clamp(r.start, 0, d->textLength);
        r.end = std::clamp(r.end, 0, d->textLength);
        if (wholeParagraphs) {
            te_paragraph_bounds(d, &r);
        }
    }
    // Sorted after the widening, as that can move the starts.
    std::sort(ranges.begin(), ranges.end(), [](const TeRange& a, const TeRange& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        // Cuts what an earlier range already covers: {0, 10} and {6, 15} become {0, 10} and {10,
        // 15}, so no text is changed twice. A range lying wholly inside the one before shrinks to
        // an empty one at its end.
        ranges[i].start = std::max(ranges[i].start, ranges[i - 1].end);
        ranges[i].end = std::max(ranges[i].end, ranges[i].start);
    }
    return ranges;
}

// Returns 0 where there is no text at the offset, which cannot be told from a zero byte in the
// text. The byte is copied out before the chunk is unlocked.
unsigned char te_text_byte(TeDocument* d, std::int32_t offset)
{
    TeMemHandle text = kTeNullHandle;
    const char* at = te_chunk_text_at(d, offset, &text, nullptr);
    if (!at) {
        return 0;
    }
    const auto byte = static_cast<unsigned char>(*at);
    te_unlock_memory(text);
    return byte;
}

void te_paragraph_bounds(TeDocument* d, TeRange* range)
{
    // A hook replaces the default entirely, so all paragraph work in ranges and tabs follows its
    // idea of a paragraph.
    if (d->hooks.paragraphBounds) {
        d->hooks.paragraphBounds(d, range);
    } else {
        te_default_paragraph_bounds(d, range);
    }
}

void te_forget_document_positions(TeDocument* d)
{
    te_forget_measures(d);
}
