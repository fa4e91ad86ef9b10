// What follows a keyed read: the exchange of contents, the checks of what the file said, the fixing pass.
#include "TeKeyedFixing.h"

#include "TeCharPosCache.h"
#include "TeChunks.h"
#include "TeContainers.h"
#include "TeDocument.h"
#include "TeEmbeds.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeKeyedHandlerTable.h"
#include "TeKeyedItems.h"
#include "TeKeyedRecords.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLinks.h"
#include "TeRectSet.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// checkRuns tests for this value by itself, since a list of more than 65535 formats would let it
// pass the range test.
constexpr std::uint16_t kNoIndex = 0xFFFF;
constexpr std::uint16_t kFontClearedOnRead = kTeFontTrueType | kTeFontUseAlternate;
// Bits that steer one read (16-bit names, keep the lists read so far) go once the read is done: a
// document that kept them would add its formats again each time its file was read.
constexpr std::uint32_t kAttr2Cleared = 0x200 | 0x400 | 0x800 | kTeAttr2WideNames | 0x8000 | 0x800000;
constexpr std::int32_t kDefaultEncoding = 257;
// fixResolution reads the upper 16 bits of a packed resolution as unsigned, so a negative 16-bit
// value shows up as 32768 or more and falls outside this limit.
constexpr std::int32_t kMaxResolution = 0x7FFF;

// ---- exchanging contents

using HandleField = TeMemHandle TeDocument::*;

// contentBlocks and te_exchange_contents both walk this table, so a handle listed here is swapped
// and its block also changes memory id. These fields are exchanged in every case; those in
// kFormatFields only when the document does not share its formats.
constexpr HandleField kTextFields[] = {
    &TeDocument::chunks,       &TeDocument::charRuns,      &TeDocument::paraRuns,     &TeDocument::linkSources,
    &TeDocument::linkTargets,  &TeDocument::selectionEnds, &TeDocument::rangeList,    &TeDocument::exclusionList,
    &TeDocument::pageAreaList, &TeDocument::markedRanges,
};
constexpr HandleField kFormatFields[] = {
    &TeDocument::charFormats, &TeDocument::paraFormats, &TeDocument::fonts, &TeDocument::nameRecords,
};

bool sharesFormats(const TeDocument* d)
{
    return (d->ownership & kTeOwnsSharedFormats) != 0;
}

// The names belong to the link records, so they must change memory id together with the list that
// holds them.
void addLinkNames(std::vector<TeMemHandle>& blocks, TeMemHandle list)
{
    for (std::int32_t i = 0; i < te_record_count(list); ++i) {
        if (const TeMemHandle name = te_record<TeLinkSpan>(list, i)->nameHandle) {
            blocks.push_back(name);
        }
    }
}

// Every block a read can replace, the blocks those lists own included.
std::vector<TeMemHandle> contentBlocks(const TeDocument* d)
{
    std::vector<TeMemHandle> blocks;
    for (HandleField f : kTextFields) {
        if (d->*f) {
            blocks.push_back(d->*f);
        }
    }
    // A chunk record holds handles of its own. Swapping the chunk list carries these blocks along,
    // so they are gathered here as well. layoutChunks is left out because it names the same block
    // as chunks.
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        const TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, i);
        for (TeMemHandle h : {chunk->text, chunk->lineMarks, chunk->extraLineData}) {
            if (h) {
                blocks.push_back(h);
            }
        }
    }
    addLinkNames(blocks, d->linkSources);
    addLinkNames(blocks, d->linkTargets);
    // Shared formats stay where they are in the exchange, so their blocks must keep their memory
    // id. The same holds for the two areas below.
    if (!sharesFormats(d)) {
        for (HandleField f : kFormatFields) {
            if (d->*f) {
                blocks.push_back(d->*f);
            }
        }
    }
    if (!(d->ownership & kTeOwnsSharedPageArea)) {
        blocks.push_back(d->pageArea);
    }
    if (!(d->ownership & kTeOwnsSharedExclusionArea)) {
        blocks.push_back(d->exclusionArea);
    }
    for (TeMemHandle h : d->layout.handles) {
        if (h) {
            blocks.push_back(h);
        }
    }
    return blocks;
}

void giveTo(const std::vector<TeMemHandle>& blocks, std::uint32_t memoryId)
{
    for (TeMemHandle h : blocks) {
        te_set_memory_id(h, memoryId);
    }
}

// ---- checks

// Chunks must cover the text without gaps, each holding exactly its span of text.
void checkChunks(TeDocument* d)
{
    const std::int32_t count = te_record_count(d->chunks);
    if (count < 1) {
        te_raise_bad_file(d);
    }
    std::int32_t expected = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, i);
        // The subtraction is done in 64 bits because both ends come from the file: an end of
        // 2147483647 with a begin of -1 would overflow 32 bits before the comparison with expected
        // could reject it.
        const std::int64_t length = std::int64_t{chunk->end} - chunk->begin;
        // With chunks 0 to 100 and 100 to 250, expected goes 0, 100, 250; a second chunk beginning
        // at 101 would end the read. An empty chunk passes if its text handle exists and holds no
        // characters.
        if (chunk->begin != expected || length < 0 || length > kTeChunkHardLimit || !chunk->text ||
            te_record_count(chunk->text) != length || !chunk->lineMarks) {
            te_raise_bad_file(d);
        }
        expected = chunk->end;
    }
    // The length comes from the chunks themselves, not from a length the file gave. The later
    // checks clamp and compare against it, so this must run before them.
    d->textLength = expected;
    d->layoutChunks = d->chunks;
}

// Runs ascending from 0 inside the text, ending with the sentinel; indexes name existing formats.
void checkRuns(TeDocument* d, TeMemHandle runs, std::int32_t formats, bool paragraphs)
{
    // The least a list can hold is one run and the sentinel. The code below takes records 0 and
    // count - 2 for granted.
    if (te_record_count(runs) < 2) {
        te_raise_bad_file(d);
    }
    // Kept runs move down in one pass: a file may hold a great many to drop.
    auto* records = te_record<TeFormatRun>(runs, 0);
    // The first run is moved to 0 whatever the file said, so the text has a format from its first
    // character.
    records[0].offset = 0;
    const std::int32_t last = te_record_count(runs) - 1;
    std::int32_t kept = 1;
    for (std::int32_t i = 1; i < last; ++i) {
        const TeFormatRun run = records[i];
        // Only a paragraph run may begin exactly at the end of the text, and only when the
        // document's attribute allows it.
        const bool atEnd = paragraphs && run.offset == d->textLength && (d->attributes & kTeAttrParaRunAtEnd);
        // The comparison is with the last kept run, not the previous one in the file. In a text of
        // 10 with runs at 0, 5, 3, 7 and 12, the runs at 0, 5 and 7 stay. Of two runs at one
        // offset the first wins.
        if (run.offset > records[kept - 1].offset && (run.offset < d->textLength || atEnd)) {
            records[kept++] = run;
        }
    }
    // kept is at most last here, so the sentinel moves down or stays put and overwrites no kept
    // run.
    records[kept++] = records[last];
    te_set_record_count(runs, kept);
    const std::int32_t count = kept;
    for (std::int32_t i = 0; i < count; ++i) {
        TeFormatRun* run = te_record<TeFormatRun>(runs, i);
        if (run->index == kNoIndex || run->index >= formats) {
            // Index 0 is a valid fallback because te_check_read_document has already refused a
            // document with an empty format list.
            run->index = 0;
        }
    }
    TeFormatRun* sentinel = te_record<TeFormatRun>(runs, count - 1);
    // For a text of 10 the sentinel stands at 12, beyond even a paragraph run placed at 10. It
    // repeats the index of the last real run, so a lookup that lands on it finds an existing
    // format.
    sentinel->offset = d->textLength + 2;
    sentinel->index = te_record<TeFormatRun>(runs, count - 2)->index;
}

// Uses are what the runs, the insertion format, the definitions and the scaled formats make them.
void recountUses(TeDocument* d)
{
    const std::int32_t chars = te_record_count(d->charFormats);
    for (std::int32_t i = 0; i < chars; ++i) {
        TeCharFormat* f = te_char_format_record(d, i);
        // A format related to itself is sent to format 0, as is one whose index is out of range.
        // After this only format 0 can name itself.
        if (f->relatedIndex < 0 || f->relatedIndex >= chars || f->relatedIndex == i) {
            f->relatedIndex = 0;
        }
        // The count in the file is discarded. A named style starts at 1, so it stays in use even
        // when no run refers to it.
        f->useCount = (f->listFlags & kTeListNamedStyle) ? 1 : 0;
    }
    for (std::int32_t i = 0; i < te_record_count(d->paraFormats); ++i) {
        TeParaFormat* f = te_para_format_record(d, i);
        f->useCount = (f->listFlags & kTeListNamedStyle) ? 1 : 0;
    }
    // The sentinel is left out: it repeats the last run's index and would count that format twice.
    for (std::int32_t i = 0; i + 1 < te_record_count(d->charRuns); ++i) {
        te_retain_char_format(d, te_record<TeFormatRun>(d->charRuns, i)->index);
    }
    // The insertion format goes back to 0 before it is retained, so the use counted is that of a
    // format known to exist.
    d->insertionFormat = 0;
    d->secondFormatIndex = 0;
    te_retain_char_format(d, d->insertionFormat);
    for (std::int32_t i = 0; i + 1 < te_record_count(d->paraRuns); ++i) {
        te_retain_para_format(d, te_record<TeFormatRun>(d->paraRuns, i)->index);
    }
}

std::int32_t clampOffset(const TeDocument* d, std::int32_t offset)
{
    // The end of the text itself is a valid offset. textLength must already have been set by
    // checkChunks.
    return std::clamp(offset, 0, d->textLength);
}

void checkSelection(TeDocument* d)
{
    // With fewer than two ends both are zeroed, a single stored one included, which leaves an
    // empty selection at the start of the text.
    if (te_record_count(d->selectionEnds) < 2) {
        te_set_record_count(d->selectionEnds, 2);
        std::memset(te_record_pointer(d->selectionEnds, 0, false), 0, 2 * sizeof(TeSelectionEnd));
    }
    const std::int32_t count = te_record_count(d->selectionEnds);
    // The first two ends are not counted as a selected range; each further pair allows one. Six
    // ends allow at most 2, and so do seven.
    d->selectedRanges = static_cast<std::int16_t>(std::clamp<std::int32_t>(d->selectedRanges, 0, (count - 2) / 2));
    for (std::int32_t i = 0; i < count; ++i) {
        TeSelectionEnd* end = te_record<TeSelectionEnd>(d->selectionEnds, i);
        end->offset = clampOffset(d, end->offset);
        end->flags |= kTeEndRecompute;
    }
}

void checkMarkedRanges(TeDocument* d)
{
    const std::int32_t ranges = d->markedRanges ? te_record_count(d->markedRanges) : 0;
    for (std::int32_t i = 0; i < ranges; ++i) {
        TeRange* r = te_record<TeRange>(d->markedRanges, i);
        r->start = clampOffset(d, r->start);
        // In a text of 10, a range from 8 to 3 becomes 8 to 8, and one from 12 to 20 becomes 10 to
        // 10. Such empty ranges stay in the list.
        r->end = std::max(r->start, clampOffset(d, r->end));
    }
    for (std::int32_t i = 0; i < te_record_count(d->rangeList); ++i) {
        TeRangeKey* key = te_record<TeRangeKey>(d->rangeList, i);
        key->offset = clampOffset(d, key->offset);
    }
}

// Spans inside the text, in order and not overlapping; the list ends with the sentinel.
void checkLinks(TeDocument* d, TeMemHandle list)
{
    // An empty list gets a zeroed record to serve as sentinel, so its name handle is null when
    // addLinkNames walks the list.
    if (te_record_count(list) < 1) {
        te_set_record_count(list, 1);
        std::memset(te_record_pointer(list, 0, false), 0, sizeof(TeLinkSpan));
    }
    auto* spans = te_record<TeLinkSpan>(list, 0);
    const std::int32_t last = te_record_count(list) - 1;
    std::int32_t previousEnd = 0;
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < last; ++i) {
        const TeLinkSpan span = spans[i];
        // With links 0 to 10, 5 to 15 and 10 to 20, the second is dropped and the third stays,
        // because a dropped link does not move previousEnd. Links may touch. The dropped record
        // will be overwritten, so its name is released here or its handle would be lost.
        if (span.begin < previousEnd || span.begin >= span.end || span.end > d->textLength) {
            te_dispose_memory_checked(span.nameHandle);
        } else {
            previousEnd = span.end;
            spans[kept++] = span;
        }
    }
    spans[kept++] = spans[last];
    te_set_record_count(list, kept);
    TeLinkSpan* sentinel = te_record<TeLinkSpan>(list, kept - 1);
    sentinel->begin = d->textLength + 2;
    sentinel->end = d->textLength + 2;
}

void checkAreas(TeDocument* d)
{
    for (TeRectSet shape : {d->pageArea, d->exclusionArea}) {
        // A shape with fewer than two records is set anew through the same handle, so the
        // document's own field needs no change.
        if (te_record_count(shape) < 2) {
            te_set_rect_set_single(shape, nullptr);
        }
    }
}

// ---- fixing pass

// Every chunk is laid out again: of the layout flags the file gave only the rebuild marks stay.
void invalidateLayout(TeDocument* d)
{
    for (std::int32_t i = 0; i < te_record_count(d->chunks); ++i) {
        TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, i);
        chunk->layoutFlags = static_cast<std::uint16_t>((chunk->layoutFlags & kTeChunkKeptOnInvalidate) | kTeChunkRebuilt);
    }
    // Measures kept from an earlier layout would no longer match chunks that are to be laid out
    // again.
    te_forget_measures(d);
}

void fixResolution(TeDocument* d)
{
    const std::int32_t device = te_target_resolution(&d->target);
    // A resolution packs two 16-bit halves, and only the upper one decides. A stored 0x00480048
    // gives 72; against a device at 96 the document is rescaled.
    const std::int32_t storedDpi = (d->resolution >> 16) & 0xFFFF;
    const std::int32_t deviceDpi = (device >> 16) & 0xFFFF;
    // A stored resolution outside what a device can have is the file's mistake: the device's stands.
    if (storedDpi > 0 && storedDpi <= kMaxResolution && storedDpi != deviceDpi) {
        te_rescale_document(d, d->resolution, device, true);
    }
    // This comes last because the rescaling needs the old value. It is done even when no rescaling
    // took place.
    d->resolution = device;
}

// Verbs told to a program's key-24 procedure as the fonts and formats read are gone through.
enum FontNoticeVerb : int {
    kNoticeBegin = 0,
    kNoticeCharFormat = 1,
    kNoticeFont = 2,
    kNoticeParaFormat = 3,
    kNoticeEnd = 4,
};

// A program that installed a key-24 read procedure hears of every font and format read, before
// they are completed: the verb in the data handle's place, the index as the value, the record at
// the address and its size as the length.
void tellFontNotice(TeDocument* d, TeMemHandle handlers)
{
    const TeKeyHandler* handler = te_find_key_handler(handlers, kTeKeyFontNotice, nullptr);
    if (!handler) {
        return;
    }
    // The procedure is copied out before the table is unlocked, since handler points into the
    // table. A set default bit means there is no procedure to call, whatever the read field holds.
    const TeKeyReadProc read = (handler->defaultBits & kTeDefaultRead) ? nullptr : handler->read;
    te_unlock_memory(handlers);
    if (!read) {
        return;
    }
    auto tell = [&](int verb, std::int32_t index, TeMemHandle list) {
        std::int32_t value = index;
        std::int32_t length = list ? te_record_size(list) : 0;
        const auto* record = list ? static_cast<const unsigned char*>(te_record_pointer(list, index, false)) : nullptr;
        // With three fonts the procedure is called with verb 2 and values 0, 1 and 2. Its result
        // is ignored, and changes to value or length are lost because both are local to the call.
        read(d, kTeKeyFontNotice, static_cast<TeMemHandle>(verb), &value, record, &length);
    };
    const std::pair<int, TeMemHandle> lists[] = {
        {kNoticeFont, d->fonts}, {kNoticeCharFormat, d->charFormats}, {kNoticeParaFormat, d->paraFormats}};
    tell(kNoticeBegin, 0, kTeNullHandle);
    for (const auto& [verb, list] : lists) {
        for (std::int32_t i = 0; i < te_record_count(list); ++i) {
            tell(verb, i, list);
        }
    }
    tell(kNoticeEnd, 0, kTeNullHandle);
}

void fixFonts(TeDocument* d)
{
    for (std::int32_t i = 0; i < te_record_count(d->fonts); ++i) {
        TeFontEntry* font = te_font_record(d, i);
        font->flags &= static_cast<std::uint16_t>(~kFontClearedOnRead);
        // Only bits 8 to 27 are compared. 257 is 0x101 and passes; 0x201 does not, so that font
        // has its locale saved and the flag set to say so.
        if ((font->encoding & 0x0FFFFF00) != 0x100) {
            font->savedLocale = font->locale;
            font->flags |= kTeFontSavedLocale;
        }
        if (d->hooks.fontSetup) {
            d->hooks.fontSetup(d, font);
        }
    }
}

void fixCharFormats(TeDocument* d)
{
    const std::int32_t fonts = te_record_count(d->fonts);
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        TeCharFormat* format = te_char_format_record(d, i);
        // A font handle and table index mean something only in the session that made them, so the
        // values read are cleared and the format is marked as not bound.
        format->flags &= ~kTeFormatBound;
        format->fontHandle = 0;
        format->fontTableIndex = 0;
        if (format->fontIndex < 0) {
            format->fontIndex = 0;
        } else if (format->fontIndex >= fonts) {
            // With three fonts an index of 7 becomes 2, and a negative one becomes 0. The font
            // list is never empty here if te_check_read_document has passed it, so fonts - 1 is a
            // valid index.
            format->fontIndex = static_cast<std::int16_t>(fonts - 1);
        }
        if (format->hooks.formatSetup) {
            // The hook is handed the font record too, which is why fixFonts goes through the fonts
            // first.
            format->hooks.formatSetup(d, format, te_font_record(d, format->fontIndex));
        }
    }
}

} // namespace

void te_exchange_contents(TeDocument* a, TeDocument* b)
{
    // Both lists are gathered before anything moves, because after the swaps a walk from a would
    // find b's blocks. The swaps below ask only a's ownership bits, while contentBlocks asks each
    // document's own, so both documents need the same sharing bits for memory ids and handles to
    // agree.
    const std::vector<TeMemHandle> fromA = contentBlocks(a);
    const std::vector<TeMemHandle> fromB = contentBlocks(b);
    giveTo(fromA, b->memoryId);
    giveTo(fromB, a->memoryId);
    for (HandleField f : kTextFields) {
        std::swap(a->*f, b->*f);
    }
    if (!sharesFormats(a)) {
        for (HandleField f : kFormatFields) {
            std::swap(a->*f, b->*f);
        }
        // These two are indexes into the format lists, so they move only when the lists do.
        std::swap(a->insertionFormat, b->insertionFormat);
        std::swap(a->secondFormatIndex, b->secondFormatIndex);
    }
    if (!(a->ownership & kTeOwnsSharedPageArea)) {
        std::swap(a->pageArea, b->pageArea);
    }
    if (!(a->ownership & kTeOwnsSharedExclusionArea)) {
        std::swap(a->exclusionArea, b->exclusionArea);
    }
    std::swap(a->layout.handles, b->layout.handles);
    std::swap(a->textLength, b->textLength);
    std::swap(a->selectedRanges, b->selectedRanges);
    // layoutChunks still names the chunk list each document had before the swap, so it is set
    // again from the new one.
    a->layoutChunks = a->chunks;
    b->layoutChunks = b->chunks;
}

void te_check_read_document(TeDocument* d)
{
    // The order matters: the chunks give the text length, the format lists must be known to hold a
    // record before the runs fall back to index 0, and the runs must be right before recountUses
    // follows their indexes.
    checkChunks(d);
    if (te_record_count(d->charFormats) < 1 || te_record_count(d->paraFormats) < 1 || te_record_count(d->fonts) < 1) {
        te_raise_bad_file(d);
    }
    checkRuns(d, d->charRuns, te_record_count(d->charFormats), false);
    checkRuns(d, d->paraRuns, te_record_count(d->paraFormats), true);
    te_release_unbound_embed_formats(d);
    recountUses(d);
    checkSelection(d);
    checkMarkedRanges(d);
    checkLinks(d, d->linkSources);
    checkLinks(d, d->linkTargets);
    checkAreas(d);
}

void te_fix_read_document(TeDocument* d, TeMemHandle handlers)
{
    te_copy_scale_to_target(d);
    fixResolution(d);
    // Without a handler for line marks the layout is rebuilt. With one, the layout read is kept
    // unless the encoding test further down rejects it. The search leaves the table locked when it
    // finds a handler, hence the unlock in the other branch.
    if (!te_find_key_handler(handlers, kTeKeyLineMarks, nullptr)) {
        te_invalidate_selection(d);
        invalidateLayout(d);
    } else {
        te_unlock_memory(handlers);
    }
    tellFontNotice(d, handlers);
    fixFonts(d);
    fixCharFormats(d);
    // The test needs the encoding the file gave, so it must come before the field is set to the
    // default below.
    if (d->textEncoding != kDefaultEncoding) {
        invalidateLayout(d);
    }
    d->version = kTeDocumentVersion;
    d->attributes2 &= ~kAttr2Cleared;
    d->textEncoding = kDefaultEncoding;
}

void te_restore_read_fields(TeDocument* d, const TeDocument* before)
{
    const TeFieldList lists[] = {te_document_fields_head(), te_document_fields_middle(), te_document_fields_bounds(),
                                 te_document_fields_appearance(), te_document_fields_tail()};
    auto* to = reinterpret_cast<unsigned char*>(d);
    const auto* from = reinterpret_cast<const unsigned char*>(before);
    for (const TeFieldList& list : lists) {
        for (std::size_t i = 0; i < list.count; ++i) {
            const TeStoredField& f = list.fields[i];
            // A stored field takes two bytes or four in memory. A new field kind of another size
            // needs its own case here, or the copy would cut it short or run into its neighbour.
            const std::size_t bytes = f.kind == kTeFieldS16 || f.kind == kTeFieldU16 ? 2 : 4;
            std::memcpy(to + f.offset, from + f.offset, bytes);
        }
    }
    d->scale.factor = before->scale.factor;
    d->givenScaleFactor = before->givenScaleFactor;
    d->spareValue9 = before->spareValue9;
    // The whole layout is copied, its handles included, and nothing is released. The handles in
    // before must therefore still be the ones that belong to d.
    d->layout = before->layout;
}
