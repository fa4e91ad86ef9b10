// Undo steps: preparing what each kind of change destroys, restoring it, and the step that redoes it.
#include "TeUndo.h"

#include "TeBoundaries.h"
#include "TeChunks.h"
#include "TeDisplayUpdate.h"
#include "TeEditing.h"
#include "TeHiddenText.h"
#include "TeHilite.h"
#include "TeSelection.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeKeyedItems.h"
#include "TeRuns.h"
#include "TeScrap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kAttr2Recording = 0x200000;
constexpr int kVerbToldOnCopy = 1;
constexpr int kMessageReplaced = 4;
constexpr int kMessageGivenBack = 12;
constexpr std::uint16_t kNone = 0xFFFF;
constexpr int kNoticePrepared = 0;
constexpr int kNoticePerformed = 1;

TeUndoStep* stepOf(TeMemHandle h)
{
    return static_cast<TeUndoStep*>(te_record_pointer(h, 0, false));
}

TeMemHandle newStep(TeDocument* d, int verb)
{
    const TeMemHandle h = te_new_memory(d->globals->pool, sizeof(TeUndoStep), 1, 0, true);
    TeUndoStep* step = stepOf(h);
    step->verb = step->actingVerb = static_cast<std::int16_t>(verb);
    step->globals = d->globals;
    return h;
}

// The document's undo hook hears of each step while the recording bit is still set.
void tellUndoHook(TeDocument* d, TeMemHandle step, std::intptr_t data, int verb)
{
    if (step && d->hooks.undoNotice) {
        d->hooks.undoNotice(d, step, data, verb);
    }
}

void disposeStep(TeMemHandle h);

// A new step filled by the body; a failure while filling disposes it and goes on outward.
template <class Fill>
TeMemHandle madeStep(TeDocument* d, int verb, Fill&& fill)
{
    TeMemPool* pool = d->globals->pool;
    const TeMemHandle h = newStep(d, verb);
    te_under_frame(pool, [&] { fill(h); },
                   [&] {
                       disposeStep(h);
                       te_reraise_last(pool);
                   });
    return h;
}

TeMemHandle rangeList(TeMemPool* pool, const std::vector<TeRange>& ranges)
{
    const TeMemHandle list = te_new_memory(pool, sizeof(TeRange), static_cast<std::int32_t>(ranges.size()), 4, false);
    if (!ranges.empty()) {
        std::memcpy(te_record_pointer(list, 0, false), ranges.data(), ranges.size() * sizeof(TeRange));
    }
    return list;
}

std::vector<TeRange> rangesOf(TeMemHandle list)
{
    std::vector<TeRange> out;
    for (std::int32_t i = 0; list && i < te_record_count(list); ++i) {
        out.push_back(*te_record<TeRange>(list, i));
    }
    return out;
}

std::int32_t textLengthOf(TeMemHandle scrap)
{
    return scrap ? te_text_length(scrap) : 0;
}

// ---- the paragraphs at the ends of changed text

// The formats of the paragraphs each range starts and ends in, two for each range.
TeMemHandle endFormats(TeDocument* d, const std::vector<TeRange>& ranges)
{
    const TeMemHandle list = te_new_memory(d->globals->pool, sizeof(TeParaFormat),
                                           2 * static_cast<std::int32_t>(ranges.size()), 4, false);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto k = static_cast<std::int32_t>(2 * i);
        *te_record<TeParaFormat>(list, k) = *te_para_format_at(d, ranges[i].start);
        *te_record<TeParaFormat>(list, k + 1) = *te_para_format_at(d, ranges[i].end);
    }
    return list;
}

// The paragraphs over the range take the format, their lines laid out again.
void giveRangeParagraphFormat(TeDocument* d, TeRange range, const TeParaFormat& format)
{
    std::int32_t index = te_add_para_format(d, nullptr, kTeVerbChanged, &format);
    te_apply_to_runs(d, true, {range}, te_fixed_run_index, &index);
    TeRange lines{std::min(range.start, d->textLength), std::min(range.end, d->textLength)};
    te_paragraph_bounds(d, &lines);
    te_invalidate_range(d, lines.start, lines.end);
}

// The paragraph holding the offset takes the format. Text that ends without a paragraph end has
// its last paragraph's format at its end too, unless a run of its own starts there; past a final
// paragraph end, the empty last paragraph is a paragraph of its own and keeps its format, unless it
// is the one given the format.
void giveParagraphFormat(TeDocument* d, std::int32_t offset, const TeParaFormat& format)
{
    TeRange paragraph{offset, offset};
    te_paragraph_bounds(d, &paragraph);
    const bool endsWithParagraph = d->textLength > 0 && te_is_paragraph_end(d->textLength - 1, d);
    if (paragraph.end == d->textLength &&
        (endsWithParagraph ? paragraph.start == paragraph.end
                           : paragraph.start < paragraph.end &&
                                 te_find_run(d->paraRuns, d->textLength, nullptr)->offset != d->textLength)) {
        paragraph.end = d->textLength + 1;
    }
    giveRangeParagraphFormat(d, paragraph, format);
    te_clean_formats(d, 0);
}

// After the range's text is back at [at, at + length) (none, for a caret): the paragraph it
// starts in, and the one it ends in when a paragraph end inside it split the two again, take the
// formats they had.
void restoreEnds(TeDocument* d, std::int32_t at, std::int32_t length, TeMemHandle ends, std::int32_t range)
{
    if (!ends || 2 * range + 1 >= te_record_count(ends)) {
        return;
    }
    const TeParaFormat first = *te_record<TeParaFormat>(ends, 2 * range);
    const TeParaFormat last = *te_record<TeParaFormat>(ends, 2 * range + 1);
    giveParagraphFormat(d, at, first);
    TeRange paragraph{at + length, at + length};
    te_paragraph_bounds(d, &paragraph);
    if (length > 0 && paragraph.start > at) {
        giveParagraphFormat(d, at + length, last);
    }
}

// ---- the step's own formats of removed characters

// Format messages to the step's own formats; an embedded object's format gives its use back.
void giveBackFormats(TeUndoStep* step)
{
    for (std::int32_t i = 0; step->charFormats && i < te_record_count(step->charFormats); ++i) {
        TeCharFormat* f = te_record<TeCharFormat>(step->charFormats, i);
        if (f->hooks.formatMessage) {
            f->hooks.formatMessage(nullptr, step->globals, kMessageGivenBack, step->charFormats, f);
        }
    }
}

void disposeContents(TeUndoStep* step)
{
    giveBackFormats(step);
    if (step->scrap) {
        te_dispose_document(step->scrap);
    }
    for (TeMemHandle h : {step->typing, step->charFormats, step->paraFormats, step->ranges, step->shape, step->list,
                          step->layout, step->ends}) {
        te_dispose_memory_checked(h);
    }
    const std::int16_t verb = step->verb;
    TeGlobals* globals = step->globals;
    *step = TeUndoStep{};
    step->verb = step->actingVerb = verb;
    step->globals = globals;
}

template <class Format>
std::uint16_t ownIndex(TeMemHandle list, const Format& format, std::size_t compareBytes)
{
    for (std::int32_t i = 0; i < te_record_count(list); ++i) {
        if (std::memcmp(te_record<Format>(list, i), &format, compareBytes) == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    *static_cast<Format*>(te_append_zeroed(list, 1)) = format;
    return static_cast<std::uint16_t>(te_record_count(list) - 1);
}

// One removed character, its formats kept in the step's own lists (an embed's format holds a use).
void recordCharacter(TeDocument* d, TeUndoStep* step, std::int32_t offset)
{
    TeMemPool* pool = d->globals->pool;
    if (!step->typing) {
        step->typing = te_new_memory(pool, sizeof(TeTypingRecord), 0, 16, true);
        step->charFormats = te_new_memory(pool, sizeof(TeCharFormat), 0, 2, true);
        step->paraFormats = te_new_memory(pool, sizeof(TeParaFormat), 0, 2, true);
    }
    const TeCharFormat charFormat = *te_char_format_at(d, offset);
    const TeParaFormat paraFormat = *te_para_format_at(d, offset);
    const std::int32_t before = te_record_count(step->charFormats);
    TeTypingRecord record{te_text_byte(d, offset), 0, ownIndex(step->charFormats, charFormat, kTeCharCompareBytes),
                          ownIndex(step->paraFormats, paraFormat, kTeParaCompareBytes), kNone};
    if (te_is_paragraph_end(offset, d)) {
        record.following = ownIndex(step->paraFormats, *te_para_format_at(d, offset + 1), kTeParaCompareBytes);
    }
    if (te_record_count(step->charFormats) > before) {
        TeCharFormat* own = te_record<TeCharFormat>(step->charFormats, record.charFormat);
        if (own->hooks.formatNotice) {
            own->hooks.formatNotice(d, d, kVerbToldOnCopy, step->charFormats, own);
        }
    }
    *static_cast<TeTypingRecord*>(te_append_zeroed(step->typing, 1)) = record;
}

// ---- preparing

void saveSelection(TeDocument* d, TeUndoStep* step)
{
    const std::vector<TeRange> selected = te_selection_ranges(d, nullptr, false, false);
    step->scrap = te_copy_range(d->self, kTeNullHandle, nullptr);
    step->ends = endFormats(d, selected);
    step->ranges = rangeList(d->globals->pool, selected);
    step->replaced = TeRange{selected.front().start, selected.back().end};
    step->begin = step->end = selected.front().start;
}

TeMemHandle prepareTyping(TeDocument* d, int verb, TeMemHandle given)
{
    const bool selected = d->selectedRanges > 0;
    const std::int32_t position = te_caret_offset(d) + (d->pendingTyped ? te_record_count(d->pendingTyped) : 0);
    if (!selected && ((verb == kTeUndoBackspace && position <= 0) || (verb == kTeUndoDelete && position >= d->textLength))) {
        return given;
    }
    TeMemHandle h = given;
    if (given && stepOf(given)->verb == verb && stepOf(given)->end == position && !selected) {
        // The same kind of typing goes on where the step ends: it grows.
    } else {
        if (given) {
            disposeContents(stepOf(given));
            stepOf(given)->verb = stepOf(given)->actingVerb = static_cast<std::int16_t>(verb);
        } else {
            h = newStep(d, verb);
        }
        stepOf(h)->begin = stepOf(h)->end = position;
    }
    if (selected) {
        saveSelection(d, stepOf(h));
        if (verb != kTeUndoTyping) {
            stepOf(h)->actingVerb = kTeUndoBackspace;
            return h;
        }
    }
    TeUndoStep* step = stepOf(h);
    if (verb == kTeUndoTyping) {
        ++step->end;
        return h;
    }
    const bool backspace = verb == kTeUndoBackspace;
    const std::int32_t caret = step->end;
    const std::int32_t at = backspace ? caret - 1 : caret;
    if (at < 0 || at >= d->textLength || te_hidden_at(d, at)) {
        return h;
    }
    // Every byte the key erases: a character of several bytes goes whole,
    // and so must come back whole. Backspace records are given back last
    // first, so its bytes go in from the end.
    const std::int32_t other = te_erase_boundary(d, caret, !backspace);
    const std::int32_t from = std::max(std::min(caret, other), 0);
    const std::int32_t to = std::min(std::max(caret, other), d->textLength);
    if (backspace) {
        for (std::int32_t i = to - 1; i >= from; --i) {
            recordCharacter(d, stepOf(h), i);
        }
    } else {
        for (std::int32_t i = from; i < to; ++i) {
            recordCharacter(d, stepOf(h), i);
        }
    }
    step = stepOf(h);
    step->begin = step->end = backspace ? from : caret;
    return h;
}

// A scrap document holding copies of the run lists, the format lists and the fonts.
TeMemHandle copyFormats(TeDocument* d)
{
    const TeMemHandle scrap = te_new_default_document(d->globals);
    if (!scrap) {
        te_raise_failure(d->globals->pool, kTeOutOfMemory, d->self);
    }
    TeDocument* s = te_lock_document(scrap);
    TeMemPool* pool = d->globals->pool;
    const std::uint32_t saved = pool->currentId;
    pool->currentId = s->memoryId;
    te_send_format_message(s, s->globals, kTeMessageDisposed, s->charFormats, s->paraFormats);
    for (auto field : {&TeDocument::charRuns, &TeDocument::paraRuns, &TeDocument::charFormats, &TeDocument::paraFormats,
                       &TeDocument::fonts}) {
        te_dispose_memory(s->*field);
        s->*field = te_duplicate_memory(d->*field);
    }
    pool->currentId = saved;
    for (std::int32_t i = 0; i < te_record_count(s->charFormats); ++i) {
        TeCharFormat* f = te_char_format_record(s, i);
        if (f->hooks.formatNotice) {
            f->hooks.formatNotice(d, s, kVerbToldOnCopy, s->charFormats, f);
        }
    }
    s->insertionFormat = d->insertionFormat;
    te_unlock_document(scrap);
    return scrap;
}

TeMemHandle duplicateIn(TeMemPool* pool, TeMemHandle h)
{
    const std::uint32_t saved = pool->currentId;
    pool->currentId = pool->lastId;
    const TeMemHandle copy = h ? te_duplicate_memory(h) : kTeNullHandle;
    pool->currentId = saved;
    return copy;
}

void saveAreas(TeDocument* d, TeUndoStep* step, int verb)
{
    TeMemPool* pool = d->globals->pool;
    switch (std::abs(verb)) {
    case kTeUndoPageArea:
        step->shape = duplicateIn(pool, d->pageArea);
        step->list = duplicateIn(pool, d->pageAreaList);
        break;
    case kTeUndoVisibleArea:
        step->shape = duplicateIn(pool, d->visibleArea);
        break;
    case kTeUndoExclusionArea:
        step->shape = duplicateIn(pool, d->exclusionArea);
        step->list = duplicateIn(pool, d->exclusionList);
        break;
    default:
        step->shape = duplicateIn(pool, d->pageArea);
        step->list = duplicateIn(pool, d->pageAreaList);
        step->layout = te_new_memory(pool, sizeof(TeLayoutInfo), 1, 0, true);
        *te_record<TeLayoutInfo>(step->layout, 0) = d->layout;
        break;
    }
}

// Inserting: the selection it replaces is saved, and the span the new text will take.
void saveInsertion(TeDocument* d, TeUndoStep* step, std::int32_t at, std::int32_t length)
{
    if (d->selectedRanges > 0) {
        saveSelection(d, step);
        at = step->begin;
    } else {
        step->ends = endFormats(d, {TeRange{at, at}});
    }
    step->begin = at;
    step->end = at + length;
}

void fillStep(TeDocument* d, TeMemHandle h, int verb, std::intptr_t data)
{
    switch (verb) {
    case kTeUndoClear: {
        const auto* range = reinterpret_cast<const TeRange*>(data);
        const std::vector<TeRange> ranges = te_selection_ranges(d, range, false, false);
        stepOf(h)->scrap = te_copy_range(d->self, kTeNullHandle, range);
        stepOf(h)->ends = endFormats(d, ranges);
        stepOf(h)->ranges = rangeList(d->globals->pool, ranges);
        break;
    }
    case kTeUndoPaste:
        saveInsertion(d, stepOf(h), te_caret_offset(d), textLengthOf(static_cast<TeMemHandle>(data)));
        break;
    case kTeUndoFormats:
        stepOf(h)->scrap = copyFormats(d);
        break;
    case kTeUndoInsertion:
        saveInsertion(d, stepOf(h), te_caret_offset(d), *reinterpret_cast<const std::int32_t*>(data));
        break;
    case kTeUndoEmbed:
        saveInsertion(d, stepOf(h), *reinterpret_cast<const std::int32_t*>(data), 2);
        break;
    case kTeUndoInsertionAt: {
        // Text inserted at a given offset leaves the selection where it is
        // and its text in the document: only the new span is recorded. Saving
        // the selection as replaced would put a second copy of it back on undo.
        const auto* pair = reinterpret_cast<const TeRange*>(data);
        stepOf(h)->begin = pair->start;
        stepOf(h)->end = pair->start + pair->end;
        stepOf(h)->actingVerb = kTeUndoInsertion;
        stepOf(h)->ends = endFormats(d, {TeRange{pair->start, pair->start}});
        break;
    }
    default:
        saveAreas(d, stepOf(h), verb);
        break;
    }
}

TeMemHandle prepare(TeDocument* d, int verb, std::intptr_t data)
{
    if (verb == kTeUndoTyping || verb == kTeUndoBackspace || verb == kTeUndoDelete) {
        return prepareTyping(d, verb, static_cast<TeMemHandle>(data));
    }
    return madeStep(d, verb, [&](TeMemHandle h) { fillStep(d, h, verb, data); });
}

// ---- restoring

void select(TeDocument* d, const std::vector<TeRange>& ranges)
{
    te_set_selection_list(d->self, ranges.data(), static_cast<std::int32_t>(ranges.size()), 0, 0);
}

void caretAt(TeDocument* d, std::int32_t at)
{
    select(d, {TeRange{at, at}});
}

void deleteRanges(TeDocument* d, const std::vector<TeRange>& ranges)
{
    std::vector<TeRange> some;
    for (const TeRange& r : ranges) {
        if (r.end > r.start) {
            some.push_back(r);
        }
    }
    if (!some.empty()) {
        te_delete_text(d->self, some.data(), static_cast<std::int32_t>(some.size()), 0);
    }
}

// The saved copy whole at the step's begin; its paragraphs at both ends take the formats the
// first saved range started in and the last one ended in.
void insertSavedAt(TeDocument* d, const TeUndoStep& step)
{
    caretAt(d, step.begin);
    te_insert_scrap(d->self, step.scrap, step.begin, false, 0, true);
    const std::int32_t ranges = step.ends ? te_record_count(step.ends) / 2 : 0;
    if (ranges > 0) {
        const std::int32_t length = textLengthOf(step.scrap);
        restoreEnds(d, step.begin, length, step.ends, 0);
        restoreEnds(d, step.begin, length, step.ends, ranges - 1);
    }
}

// The saved copy back: range by range where they stood, or whole at the begin.
void reinsertSaved(TeDocument* d, const TeUndoStep& step)
{
    if (!step.scrap) {
        // Nothing was replaced: the paragraph the text went into takes its format back.
        restoreEnds(d, step.begin, 0, step.ends, 0);
        return;
    }
    const std::vector<TeRange> ranges = rangesOf(step.ranges);
    const std::int32_t pieces = te_scrap_range_count(step.scrap);
    if (!ranges.empty() && static_cast<std::int32_t>(ranges.size()) == pieces) {
        for (std::int32_t i = 0; i < pieces; ++i) {
            const TeRange& at = ranges[static_cast<std::size_t>(i)];
            caretAt(d, at.start);
            te_insert_scrap_range(d->self, step.scrap, i, at.start);
            const TeRange piece = te_scrap_range(step.scrap, i);
            restoreEnds(d, at.start, piece.end - piece.start, step.ends, i);
        }
        select(d, ranges);
        return;
    }
    insertSavedAt(d, step);
    select(d, {TeRange{step.begin, step.begin + textLengthOf(step.scrap)}});
}

// Removed characters back, group by group under their saved formats.
void restoreRecords(TeDocument* d, const TeUndoStep& step)
{
    const std::int32_t count = step.typing ? te_record_count(step.typing) : 0;
    std::vector<TeTypingRecord> records;
    for (std::int32_t i = 0; i < count; ++i) {
        records.push_back(*te_record<TeTypingRecord>(step.typing, i));
    }
    if (step.verb == kTeUndoBackspace) {
        std::reverse(records.begin(), records.end());  // removed from the end backwards
    }
    std::int32_t at = step.begin;
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i;
        std::string group;
        while (j < records.size() && records[j].charFormat == records[i].charFormat &&
               records[j].paraFormat == records[i].paraFormat) {
            group += static_cast<char>(records[j++].byte);
        }
        const auto length = static_cast<std::int32_t>(group.size());
        te_insert_text(d->self, group.data(), length, at, kTeInsertPlain, 0, 0);
        const TeCharFormat charFormat = *te_record<TeCharFormat>(step.charFormats, records[i].charFormat);
        std::int32_t index = te_add_char_format(d, nullptr, kTeVerbChanged, &charFormat);
        // The text went in measured and laid out in the format before it: under its own, it is
        // measured and laid out again.
        if (te_apply_to_runs(d, false, {TeRange{at, at + length}}, te_fixed_run_index, &index)) {
            te_invalidate_range(d, at, at + length);
        }
        at += length;
        i = j;
    }
    // Each record holds the formats of the paragraphs around its character when it was removed; a
    // removal made after another one joined paragraphs saw the joined paragraph's format, not the
    // ones the text had. Undone as the removals were made, last first, the earliest record of a
    // paragraph gives it its format: a paragraph end back splits the joined paragraph again, the
    // part after it its own paragraph.
    const auto giveBack = [&](std::size_t k) {
        const TeTypingRecord& r = records[k];
        const std::int32_t offset = step.begin + static_cast<std::int32_t>(k);
        const TeParaFormat own = *te_record<TeParaFormat>(step.paraFormats, r.paraFormat);
        if (std::memcmp(te_para_format_at(d, offset), &own, kTeParaCompareBytes) != 0) {
            giveParagraphFormat(d, offset, own);
        }
        if (r.following != kNone) {
            const TeParaFormat following = *te_record<TeParaFormat>(step.paraFormats, r.following);
            if (std::memcmp(te_para_format_at(d, offset + 1), &following, kTeParaCompareBytes) != 0) {
                giveParagraphFormat(d, offset + 1, following);
            }
        }
    };
    // Backspace records were reversed above: the last removed comes first.
    if (step.verb == kTeUndoBackspace) {
        for (std::size_t k = 0; k < records.size(); ++k) {
            giveBack(k);
        }
    } else {
        for (std::size_t k = records.size(); k-- > 0;) {
            giveBack(k);
        }
    }
    te_clean_formats(d, 0);
    if (count > 0) {
        te_run_messages(d, nullptr, kTeRunRestored, step.begin, count, kTeRunTextMessage, 0, 0, 0);
        caretAt(d, at);
    }
}

void restoreFormats(TeDocument* d, const TeUndoStep& step)
{
    te_send_format_message(d, d->globals, kMessageReplaced, d->charFormats, d->paraFormats);
    TeDocument* s = te_lock_document(step.scrap);
    for (auto field : {&TeDocument::charRuns, &TeDocument::paraRuns, &TeDocument::charFormats, &TeDocument::paraFormats,
                       &TeDocument::fonts}) {
        te_copy_memory_into(s->*field, d->*field);
    }
    d->insertionFormat = std::min<std::int16_t>(s->insertionFormat,
                                               static_cast<std::int16_t>(te_record_count(d->charFormats) - 1));
    te_unlock_document(step.scrap);
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        TeCharFormat* f = te_char_format_record(d, i);
        if (f->hooks.formatNotice) {
            f->hooks.formatNotice(d, d, kVerbToldOnCopy, d->charFormats, f);
        }
    }
    te_mark_chunks_changed(d, 0, -1);
    te_forget_document_positions(d);
    te_update_insertion_format(d);
}

void restoreAreas(TeDocument* d, const TeUndoStep& step)
{
    switch (std::abs(step.actingVerb)) {
    case kTeUndoPageArea:
        te_copy_memory_into(step.shape, d->pageArea);
        te_copy_memory_into(step.list, d->pageAreaList);
        d->target.changeBits |= kTeChangePageArea;
        te_mark_chunks_changed(d, 0, -1);
        break;
    case kTeUndoVisibleArea:
        te_copy_memory_into(step.shape, d->visibleArea);
        d->target.changeBits |= kTeChangeVisibleArea;
        break;
    case kTeUndoExclusionArea:
        te_copy_memory_into(step.shape, d->exclusionArea);
        te_copy_memory_into(step.list, d->exclusionList);
        d->target.changeBits |= kTeChangeExclusionArea;
        te_mark_chunks_changed(d, 0, -1);
        break;
    default:
        te_set_layout_info(d->self, te_record<TeLayoutInfo>(step.layout, 0), true, 0);
        te_copy_memory_into(step.shape, d->pageArea);
        te_copy_memory_into(step.list, d->pageAreaList);
        break;
    }
}

bool replacesText(int acting)
{
    switch (std::abs(acting)) {
    case kTeUndoTyping:
    case kTeUndoPaste:
    case kTeUndoInsertion:
    case kTeUndoEmbed:
    case kTeUndoInsertionAt:
        return true;
    default:
        return false;
    }
}

void restore(TeDocument* d, const TeUndoStep& step)
{
    const int acting = step.actingVerb;
    if (replacesText(acting) && acting > 0) {
        deleteRanges(d, {TeRange{step.begin, step.end}});
        reinsertSaved(d, step);
    } else if (replacesText(acting)) {
        // Redoing: what stands there goes, the saved text comes in its place.
        const std::vector<TeRange> ranges = rangesOf(step.ranges);
        deleteRanges(d, ranges.empty() ? std::vector<TeRange>{TeRange{step.begin, step.end}} : ranges);
        caretAt(d, step.begin);
        if (step.scrap) {
            insertSavedAt(d, step);
        }
        select(d, {TeRange{step.begin, step.begin + textLengthOf(step.scrap)}});
    } else if (acting == kTeUndoBackspace || acting == kTeUndoDelete) {
        restoreRecords(d, step);
        reinsertSaved(d, step);
    } else if (acting == kTeUndoClear) {
        reinsertSaved(d, step);
    } else if (acting == -kTeUndoClear) {
        deleteRanges(d, rangesOf(step.ranges));
    } else if (std::abs(acting) == kTeUndoFormats) {
        restoreFormats(d, step);
    } else {
        restoreAreas(d, step);
    }
}

// ---- the step that redoes, prepared from the document as it is just before restoring

int reversedReport(const TeUndoStep& step)
{
    if (step.verb == kTeUndoInsertionAt) {
        return -kTeUndoInsertion;
    }
    return -step.verb;
}

// A copy of the ranges that hold text into the step, with the formats of the paragraphs their ends lie in.
void saveCopy(TeDocument* d, const std::vector<TeRange>& ranges, TeUndoStep& step)
{
    std::vector<TeRange> some;
    for (const TeRange& r : ranges) {
        if (r.end > r.start) {
            some.push_back(r);
        }
    }
    if (some.empty()) {
        // No text to save: the paragraph at the caret keeps its format all the same.
        if (!ranges.empty()) {
            step.ends = endFormats(d, {TeRange{ranges.front().start, ranges.front().start}});
        }
        return;
    }
    const TeMemHandle scrap = te_new_default_document(d->globals);
    if (!scrap) {
        te_raise_failure(d->globals->pool, kTeOutOfMemory, d->self);
    }
    step.scrap = scrap;
    for (const TeRange& r : some) {
        te_copy_range(d->self, scrap, &r);
    }
    step.ends = endFormats(d, some);
}

void fillReverse(TeDocument* d, const TeUndoStep& step, TeMemHandle h)
{
    TeMemPool* pool = d->globals->pool;
    TeUndoStep& r = *stepOf(h);
    const int acting = step.actingVerb;
    r.begin = step.begin;
    if (replacesText(acting) && acting > 0) {
        r.actingVerb = static_cast<std::int16_t>(acting == kTeUndoTyping ? -kTeUndoPaste : -acting);
        saveCopy(d, {TeRange{step.begin, step.end}}, r);
        std::vector<TeRange> restored = rangesOf(step.ranges);
        if (restored.empty()) {
            restored.push_back(TeRange{step.begin, step.begin + textLengthOf(step.scrap)});
        }
        stepOf(h)->ranges = rangeList(pool, restored);
        stepOf(h)->end = step.begin + textLengthOf(stepOf(h)->scrap);
    } else if (replacesText(acting)) {
        const std::vector<TeRange> removed = rangesOf(step.ranges);
        r.actingVerb = static_cast<std::int16_t>(-acting);
        r.end = step.begin + textLengthOf(step.scrap);
        saveCopy(d, removed.empty() ? std::vector<TeRange>{TeRange{step.begin, step.end}} : removed, *stepOf(h));
        stepOf(h)->ranges = rangeList(pool, removed);
    } else if (acting == kTeUndoBackspace || acting == kTeUndoDelete) {
        const std::int32_t restored = step.typing ? te_record_count(step.typing) : 0;
        const std::vector<TeRange> selection = rangesOf(step.ranges);
        r.actingVerb = static_cast<std::int16_t>(selection.empty() ? kTeUndoPaste : -kTeUndoPaste);
        r.end = step.begin + restored;
        stepOf(h)->ranges = rangeList(pool, selection);
        if (selection.empty()) {
            // The keys joined paragraph by paragraph, each into the one before it; the redo
            // removes the text at once, and the paragraph it joins takes the format the keys left.
            stepOf(h)->ends = endFormats(d, {TeRange{step.begin, step.begin}});
        }
    } else if (std::abs(acting) == kTeUndoClear) {
        r.actingVerb = static_cast<std::int16_t>(-acting);
        stepOf(h)->ranges = rangeList(pool, rangesOf(step.ranges));
        if (acting < 0) {
            saveCopy(d, rangesOf(step.ranges), *stepOf(h));
        }
    } else if (std::abs(acting) == kTeUndoFormats) {
        r.actingVerb = static_cast<std::int16_t>(-acting);
        stepOf(h)->scrap = copyFormats(d);
    } else {
        r.actingVerb = static_cast<std::int16_t>(-acting);
        saveAreas(d, stepOf(h), acting);
    }
}

TeMemHandle reverseOf(TeDocument* d, const TeUndoStep& step)
{
    return madeStep(d, reversedReport(step), [&](TeMemHandle h) { fillReverse(d, step, h); });
}

// Runs the body with the recording bit set and the document locked; failures give null.
template <class Body>
TeMemHandle recording(TeMemHandle document, Body&& body)
{
    TeDocument* d = te_lock_document(document);
    TeMemPool* pool = d->globals->pool;
    const bool was = (d->attributes2 & kAttr2Recording) != 0;
    d->attributes2 |= kAttr2Recording;
    TeMemHandle result = kTeNullHandle;
    te_under_frame(
        pool, [&] { result = body(d); },
        [&] {
            te_unlock_memory_of_id(pool, d->memoryId);
            te_lock_document(document);
            result = kTeNullHandle;
        });
    if (!was) {
        d->attributes2 &= ~kAttr2Recording;
    }
    te_unlock_document(document);
    return result;
}

void disposeStep(TeMemHandle h)
{
    if (h) {
        disposeContents(stepOf(h));
        te_dispose_memory(h);
    }
}

} // namespace

TeMemHandle te_prepare_undo(TeMemHandle document, int verb, std::intptr_t data)
{
    return recording(document, [&](TeDocument* d) {
        // The redo of a typing step is prepared from the typing step itself.
        const TeMemHandle step =
            verb == -kTeUndoTyping ? reverseOf(d, *stepOf(static_cast<TeMemHandle>(data))) : prepare(d, verb, data);
        tellUndoHook(d, step, data, kNoticePrepared);
        return step;
    });
}

TeMemHandle te_perform_undo(TeMemHandle document, TeMemHandle step, bool makeReverse, int drawMode)
{
    TeMemHandle reverse = kTeNullHandle;
    const TeMemHandle done = recording(document, [&](TeDocument* d) {
        const TeUndoStep copy = *stepOf(step);
        if (makeReverse) {
            reverse = reverseOf(d, copy);
        }
        if (drawMode) {
            te_hide_selection(d);
        }
        restore(d, copy);
        d->changeCount += copy.actingVerb > 0 ? -1 : 1;
        te_redraw_all(d, drawMode);
        tellUndoHook(d, step, 0, kNoticePerformed);
        return step;
    });
    if (!done) {
        te_dispose_undo(reverse);
        return kTeNullHandle;
    }
    return reverse;
}

int te_undo_verb(TeMemHandle step)
{
    return step ? stepOf(step)->verb : 0;
}

void te_dispose_undo(TeMemHandle step)
{
    disposeStep(step);
}
