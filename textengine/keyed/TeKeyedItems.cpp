// What each key of the keyed file format writes and reads: one writer and one reader per key, in a table.
#include "TeKeyedItems.h"

#include "Saturate.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEmbeds.h"
#include "TeFailure.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeKeyedHandlerTable.h"
#include "TeKeyedRecords.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeLinks.h"
#include "TeRectSet.h"
#include "TeRuns.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// What one key's writer works with. The value and memorySize pointers lead to the caller's
// results, so a writer that returns early leaves value as the caller set it, while memorySize has
// already been zeroed. Element picks the chunk when text is written.
struct Writer {
    TeDocument* d;
    TePacker packer;
    std::int32_t* value;
    std::int32_t element;
    std::int32_t* memorySize;
};

// What one key's reader works with. The value is a copy that te_default_key_read stores back after
// the reader returns, so a reader changes the caller's value by changing this one.
struct Reader {
    TeDocument* d;
    TeUnpacker unpacker;
    std::int32_t value;
    std::int16_t key;
};

using WriteProc = void (*)(Writer& w);
using ReadProc = void (*)(Reader& r);

constexpr std::uint32_t kAttrSaving = 0x8000;
constexpr std::uint32_t kAttrReading = 0x20000000;
// Bits of the stored attributes that are not taken over. The borrowed-target bit is among them
// because readDocument puts back the receiving document's own.
constexpr std::uint32_t kAttrDroppedOnRead = 0x10000 | 0x40000 | 0x200000 | kTeAttrBorrowedTarget;
constexpr std::uint32_t kAttr2KeepCharFormats = 0x200;
constexpr std::uint32_t kAttr2KeepParaFormats = 0x400;
constexpr std::uint32_t kAttr2KeepFonts = 0x800;
constexpr std::int32_t kDefaultEncoding = 257;
// These sizes are reported through memorySize for blocks of fixed layout; they are not the number
// of packed bytes.
constexpr std::int32_t kLayoutBlockSize = 308;
constexpr std::int32_t kDocumentInfoSize = 1156;
constexpr std::int32_t kChunkRecordSize = 92;
constexpr std::int32_t kSelectionEndSize = 36;
// A character-format record of any stored version takes more than this in memory.
constexpr std::int32_t kSmallestFormatRecord = 64;

// The bytes still unread in the item, the upper limit against which stored counts are checked.
std::int64_t restOf(const Reader& r)
{
    return te_unpack_rest_size(&r.unpacker);
}

// Names stored by a program of 16-bit text.
bool wideNames(const TeDocument* d)
{
    return (d->attributes2 & kTeAttr2WideNames) != 0;
}

// True when no part is shared. Writers of the document, formats, fonts, layout, globals and names
// write nothing otherwise, so shared parts stay out of the file.
bool ownsNothing(const TeDocument* d)
{
    return d->ownership == 0;
}

// Every record of a list, packed through its field table; the count is the item value.
void writeList(Writer& w, TeMemHandle list, TeFieldList fields)
{
    // A missing list and an empty one are treated alike: nothing is packed and the item value is
    // left alone.
    const std::int32_t count = list ? te_record_count(list) : 0;
    if (count == 0) {
        return;
    }
    *w.value = count;
    for (std::int32_t i = 0; i < count; ++i) {
        te_pack_fields(&w.packer, te_record_pointer(list, i, false), fields);
    }
    *w.memorySize = static_cast<std::int32_t>(te_memory_byte_size(list));
}

// A list whose record count becomes the item value, every record read through its table.
void readList(Reader& r, TeMemHandle list, TeFieldList fields)
{
    // The count is tested before the list is sized, so a damaged count is caught ahead of the
    // allocation. For instance, 100 records of 8 bytes need 800 bytes, and with 400 left the
    // bad-file code is raised.
    const std::int32_t count = te_checked_count(r.d, r.value, restOf(r), te_fields_size(fields));
    te_set_record_count(list, count);
    // A reused list may hold old contents; clearing it makes members that have no entry in the
    // field table start at zero.
    std::memset(te_record_pointer(list, 0, false), 0, static_cast<std::size_t>(te_memory_byte_size(list)));
    for (std::int32_t i = 0; i < count; ++i) {
        te_unpack_fields(&r.unpacker, te_record_pointer(list, i, false), fields, r.d->version);
    }
}

// Blocks made while reading carry the document's memory id, so they belong to it like its other
// blocks.
TeMemHandle newBlock(TeDocument* d, int recordSize, std::int32_t count, int growth)
{
    return te_new_memory_with_id(d->globals->pool, recordSize, count, growth, d->memoryId);
}

// ---- key 0, the document information

void writeDocument(Writer& w)
{
    if (!ownsNothing(w.d)) {
        return;
    }
    TeDocument* d = w.d;
    TePacker* p = &w.packer;
    // The order of these groups is the stored layout and must match readDocument step by step,
    // with the scale factor between the middle and bounds groups.
    te_pack_fields(p, d, te_document_fields_head());
    te_pack_fields(p, d, te_document_fields_middle());
    te_pack_number(p, kTePack32, d->givenScaleFactor);
    te_pack_fields(p, d, te_document_fields_bounds());
    te_pack_fields(p, d, te_document_fields_appearance());
    te_pack_fields(p, d, te_document_fields_tail());
    te_pack_number(p, kTePack16, d->spareValue9);
    *w.memorySize = kDocumentInfoSize;
}

void readDocument(Reader& r)
{
    TeDocument* d = r.d;
    TeUnpacker* u = &r.unpacker;
    // Saved before the head group overwrites attributes, since this bit describes the receiving
    // document and not the file.
    const std::uint32_t ownBorrowedBit = d->attributes & kTeAttrBorrowedTarget;
    // The version rules the fields that follow it: read it first, on its own.
    d->version = te_unpack_number(u);
    TeFieldList head = te_document_fields_head();
    // Skips the first head field, the version, which has just been read; taking it twice would
    // shift every field after it.
    te_unpack_fields(u, d, TeFieldList{head.fields + 1, head.count - 1}, d->version);
    // Keeps the file's bits except the dropped ones, then adds the reading bit and the document's
    // own borrowed bit. Stored attributes of 0x50000 lose both bits and become 0x20000000 plus
    // that own bit.
    d->attributes = ownBorrowedBit | kAttrReading | (d->attributes & ~kAttrDroppedOnRead);
    te_unpack_fields(u, d, te_document_fields_middle(), d->version);
    // One stored number fills both members, because the writer saves the given factor and not the
    // working one.
    d->scale.factor = te_unpack_number(u);
    d->givenScaleFactor = d->scale.factor;
    te_unpack_fields(u, d, te_document_fields_bounds(), d->version);
    // The appearance group is optional: with no more than 1 left in the unpacker it is passed over
    // and its members keep their values.
    if (u->left > 1) {
        te_unpack_fields(u, d, te_document_fields_appearance(), d->version);
    }
    te_unpack_fields(u, d, te_document_fields_tail(), d->version);
    // Versions before 0x10017 hold one more number here; it is read and dropped so that the next
    // number lands in spareValue9.
    if (d->version < 0x10017) {
        te_unpack_number(u);
    }
    d->spareValue9 = static_cast<std::int16_t>(te_unpack_number(u));
}

// ---- keys 1 and 2, the chunks and their text

void writeChunks(Writer& w)
{
    const std::int32_t count = te_record_count(w.d->chunks);
    *w.value = count;
    for (std::int32_t i = 0; i < count; ++i) {
        // The flag is set on a copy, so saving asks for a full rebuild in the file without
        // disturbing the live chunk.
        TeTextChunk chunk = *te_record<TeTextChunk>(w.d->chunks, i);
        if (w.d->attributes & kAttrSaving) {
            chunk.layoutFlags |= kTeChunkFullRebuild;
        }
        te_pack_fields(&w.packer, &chunk, te_chunk_fields());
        // A spare zero closes each chunk record. The reader skips a number at this place for
        // versions above 0x10011, so the two must change together.
        te_pack_number(&w.packer, kTePack32, 0);
    }
    *w.memorySize = count * kChunkRecordSize;
}

void readChunks(Reader& r)
{
    TeDocument* d = r.d;
    const TeFieldList fields = te_chunk_fields();
    const std::int32_t wanted = te_checked_count(d, r.value, restOf(r), te_fields_size(fields));
    const std::int32_t had = te_record_count(d->chunks);
    // Chunks already present are reused together with their text and line-mark blocks; the list
    // grows here but is not cut.
    if (had < wanted) {
        te_append_zeroed(d->chunks, wanted - had);
    }
    const std::int32_t count = te_record_count(d->chunks);
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, i);
        te_unpack_fields(&r.unpacker, chunk, fields, d->version);
        if (d->version > 0x10011) {
            te_unpack_number(&r.unpacker);
        }
        // A handle has no meaning outside the running program, so it starts as null, and the text
        // state is worked out from the document's encoding.
        chunk->extraLineData = kTeNullHandle;
        chunk->textState = te_text_state_of(d->textEncoding);
        // The sum is kept in 64 bits and saturated below, so wild offsets in a damaged file cannot
        // overflow it.
        total += static_cast<std::int64_t>(chunk->end) - chunk->begin;
    }
    // The sum is checked against the text itself once every item is in.
    d->textLength = SaturateToInt32(total);
    for (std::int32_t i = 0; i < count; ++i) {
        // The record is looked up again after each allocation instead of holding a pointer,
        // because creating a block may move the chunk list. The new handle waits in a local for
        // the same reason.
        if (!te_record<TeTextChunk>(d->chunks, i)->text) {
            const TeMemHandle text = newBlock(d, 1, 0, 32);
            te_set_purge_level(text, 32, false);
            te_record<TeTextChunk>(d->chunks, i)->text = text;
        }
        if (!te_record<TeTextChunk>(d->chunks, i)->lineMarks) {
            const TeMemHandle marks = newBlock(d, sizeof(TeLineMark), 2, 8);
            te_set_purge_level(marks, 64, false);
            te_record<TeTextChunk>(d->chunks, i)->lineMarks = marks;
        }
    }
}

void writeText(Writer& w)
{
    // Each chunk's text is an item of its own. The item value is the chunk's begin offset, which
    // readText uses to find the chunk again.
    TeDocument* d = w.d;
    TeTextChunk* chunk = te_record<TeTextChunk>(d->chunks, w.element);
    te_load_chunk_text(d, chunk);
    // Loading the text can move memory, so the chunk pointer taken before it is replaced.
    chunk = te_record<TeTextChunk>(d->chunks, w.element);
    *w.value = chunk->begin;
    const std::int32_t length = chunk->text ? te_record_count(chunk->text) : 0;
    if (length > 0) {
        te_pack_block(&w.packer, te_lock_memory(chunk->text), length);
        te_unlock_memory(chunk->text);
    }
    *w.memorySize = length;
}

void readText(Reader& r)
{
    TeDocument* d = r.d;
    std::int32_t length = 0;
    const unsigned char* bytes = te_unpack_block_view(&r.unpacker, &length);
    // An empty item changes nothing, not even the chunk list.
    if (!bytes || length == 0) {
        return;
    }
    std::int32_t count = te_record_count(d->chunks);
    std::int32_t at = count - 1;
    for (std::int32_t i = 0; i < count; ++i) {
        // The first chunk that ends beyond the offset takes the text. With chunks 0 to 100 and 100
        // to 250, offset 100 skips the first, whose end is not greater than 100, and picks the
        // second. If none qualifies, the last chunk stays chosen.
        if (te_record<TeTextChunk>(d->chunks, i)->end > r.value) {
            at = i;
            break;
        }
    }
    // The second test keeps an empty last chunk usable: offset 250 goes into a chunk 250 to 250,
    // but after a chunk 100 to 250 it needs a new one.
    if (te_record<TeTextChunk>(d->chunks, at)->end <= r.value && r.value > te_record<TeTextChunk>(d->chunks, at)->begin) {
        // No chunk reaches the offset: a chunk is appended there.
        auto* chunk = static_cast<TeTextChunk*>(te_append_zeroed(d->chunks, 1));
        chunk->begin = r.value;
        chunk->end = SaturateToInt32(std::int64_t{r.value} + length);
        chunk->layoutFlags = kTeChunkRebuilt;
        const TeMemHandle text = newBlock(d, 1, 0, 32);
        const TeMemHandle marks = newBlock(d, sizeof(TeLineMark), 2, 8);
        // Fetched again by its index, since the two allocations above may have moved the list;
        // count is still the old count and so names the appended chunk.
        chunk = te_record<TeTextChunk>(d->chunks, count);
        chunk->text = text;
        chunk->lineMarks = marks;
        at = count++;
    }
    const TeMemHandle text = te_record<TeTextChunk>(d->chunks, at)->text;
    // Bytes are added after any text the chunk already has, so several items for one chunk join up
    // in the order they are read.
    auto* out = static_cast<unsigned char*>(te_append_zeroed(text, length));
    std::memcpy(out, bytes, static_cast<std::size_t>(length));
}

// ---- keys 4 and 5, the runs

void writeCharRuns(Writer& w) { writeList(w, w.d->charRuns, te_run_fields()); }
void writeParaRuns(Writer& w) { writeList(w, w.d->paraRuns, te_run_fields()); }
void readCharRuns(Reader& r) { readList(r, r.d->charRuns, te_run_fields()); }
void readParaRuns(Reader& r) { readList(r, r.d->paraRuns, te_run_fields()); }

// ---- key 6, the character formats

void writeCharFormats(Writer& w)
{
    TeDocument* d = w.d;
    if (!ownsNothing(d)) {
        return;
    }
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < te_record_count(d->charFormats); ++i) {
        // The format is copied because the save hook and the embed marker change it, and those
        // changes are meant for the file alone.
        TeCharFormat copy = *te_char_format_record(d, i);
        // Formats marked as not saved are passed over, so the item value is the number written and
        // not the length of the list.
        if (copy.flags & kTeFormatNotSaved) {
            continue;
        }
        if (copy.hooks.prepareSave) {
            copy.hooks.prepareSave(d, &copy);
        }
        // An embed handle cannot be stored, so the marker obtained from te_embed_marker goes into
        // the record in its place.
        if (const TeMemHandle embed = te_format_embed(&copy)) {
            copy.embedValue = te_embed_marker(d, embed);
        }
        te_pack_fields(&w.packer, &copy, te_char_format_fields());
        ++written;
    }
    *w.value = written;
    *w.memorySize = written * static_cast<std::int32_t>(sizeof(TeCharFormat));
}

void readCharFormats(Reader& r)
{
    TeDocument* d = r.d;
    if ((d->ownership & kTeOwnsSharedFormats) || r.value <= 0) {
        return;  // no records leaves the list as it was
    }
    const std::int64_t rest = restOf(r);
    // Records carry no size of their own; an equal share of the rest is assumed for each. 1900
    // bytes for 10 records give 190. The test for a positive value above also rules out a division
    // by zero.
    const std::int64_t budget = rest / r.value;
    if (budget < kSmallestFormatRecord) {
        te_raise_bad_file(d);
    }
    // This record size identifies the layout of 0x1000E under the label 0x1000F. The change stays
    // in the document, so items read later follow the corrected version as well.
    if (d->version == 0x1000F && budget == 190) {
        d->version = 0x1000E;
    }
    // With the keep bit set, the formats read are added after the present ones; otherwise they
    // replace them.
    if (!(d->attributes2 & kAttr2KeepCharFormats)) {
        te_set_record_count(d->charFormats, 0);
    }
    for (std::int32_t i = 0; i < r.value; ++i) {
        TeCharFormat format{};
        // Each record starts with the full share again, so what one record used does not count
        // against the next.
        r.unpacker.budget = SaturateToInt32(budget);
        r.unpacker.budgetUsed = 0;
        te_unpack_fields(&r.unpacker, &format, te_char_format_fields(), d->version);
        // Bindings and handles belong to this run of the program, never to a file.
        format.flags &= ~kTeFormatBound;
        format.fontHandle = 0;
        format.fontTableIndex = 0;
        format.hooks = d->globals->defaultCharFormat.hooks;
        // List flags are rebuilt from the style key and not taken from the file.
        format.listFlags = format.namedStyleKey > 0 ? kTeListNamedStyle : 0;
        *static_cast<TeCharFormat*>(te_append_zeroed(d->charFormats, 1)) = format;
    }
    r.unpacker.budget = 0;
}

// ---- key 7, the paragraph formats

void writeParaFormats(Writer& w)
{
    TeDocument* d = w.d;
    if (!ownsNothing(d)) {
        return;
    }
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < te_record_count(d->paraFormats); ++i) {
        const TeParaFormat format = *te_para_format_record(d, i);
        if (format.flags & kTeParaNotSaved) {
            continue;
        }
        te_pack_fields(&w.packer, &format, te_para_format_head_fields());
        // The number stored is the clamped one, so it agrees with the tabs that follow and the
        // loop stays inside the tab array.
        const std::int32_t tabs = std::clamp<std::int32_t>(format.tabCount, 0, kTeMaxTabs);
        te_pack_number(&w.packer, kTePack16, tabs);
        for (std::int32_t t = 0; t < tabs; ++t) {
            te_pack_fields(&w.packer, &format.tabs[t], te_tab_fields());
        }
        te_pack_fields(&w.packer, &format, te_para_format_tail_fields());
        ++written;
    }
    *w.value = written;
    *w.memorySize = written * static_cast<std::int32_t>(sizeof(TeParaFormat));
}

void readParaFormats(Reader& r)
{
    TeDocument* d = r.d;
    if ((d->ownership & kTeOwnsSharedFormats) || r.value <= 0) {
        return;
    }
    // Tabs make the records vary in length, so the check uses the head fields alone as the least a
    // record can take.
    const std::int32_t count = te_checked_count(d, r.value, restOf(r), te_fields_size(te_para_format_head_fields()));
    if (!(d->attributes2 & kAttr2KeepParaFormats)) {
        te_set_record_count(d->paraFormats, 0);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        TeParaFormat format{};
        te_unpack_fields(&r.unpacker, &format, te_para_format_head_fields(), d->version);
        // The tab count comes from the file as well and is checked against the remaining bytes
        // before the loop trusts it.
        const std::int32_t tabs = te_checked_count(d, te_unpack_number(&r.unpacker), restOf(r),
                                                   te_fields_size(te_tab_fields()));
        for (std::int32_t t = 0; t < tabs; ++t) {
            TeTab tab{};
            te_unpack_fields(&r.unpacker, &tab, te_tab_fields(), d->version);
            if (t < kTeMaxTabs) {
                format.tabs[t] = tab;  // the surplus is read and dropped
            }
        }
        // Matches the number of tabs kept above, so later loops over the record stay within its
        // array.
        format.tabCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(tabs, 0, kTeMaxTabs));
        te_unpack_fields(&r.unpacker, &format, te_para_format_tail_fields(), d->version);
        format.hooks = d->globals->defaultParaFormat.hooks;
        format.listFlags = format.namedStyleKey > 0 ? kTeListNamedStyle : 0;
        *static_cast<TeParaFormat*>(te_append_zeroed(d->paraFormats, 1)) = format;
    }
}

// ---- key 8, the fonts

void writeFonts(Writer& w)
{
    TeDocument* d = w.d;
    if (!ownsNothing(d)) {
        return;
    }
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < te_record_count(d->fonts); ++i) {
        // A copy again: the locale and encoding put in for the file must not reach the font in
        // use.
        TeFontEntry font = *te_font_record(d, i);
        if (font.flags & kTeFontNotSaved) {
            continue;
        }
        const bool savedLocale = (font.flags & kTeFontSavedLocale) != 0;
        // A nonzero saved locale goes back into the file in place of the current one. Fonts
        // without the flag are written with the default encoding.
        if (savedLocale && font.savedLocale != 0) {
            font.locale = font.savedLocale;
        }
        if (!savedLocale) {
            font.encoding = kDefaultEncoding;
        }
        te_pack_fields(&w.packer, &font, te_font_fields());
        ++written;
    }
    *w.value = written;
    *w.memorySize = written * static_cast<std::int32_t>(sizeof(TeFontEntry));
}

// A name field is a length byte and its characters, or a terminated string: either way it ends inside.
void terminateNames(TeFontEntry* font)
{
    font->name[63] = (font->flags & kTeFontNameTerminated) ? 0 : font->name[63];
    font->altName[63] = (font->flags & kTeFontAltTerminated) ? 0 : font->altName[63];
    // In the unterminated form the first byte is the length. A stored 200 is cut to 63, which with
    // the length byte itself fills the 64-byte field exactly.
    if (!(font->flags & kTeFontNameTerminated) && font->name[0] > 63) {
        font->name[0] = 63;
    }
    if (!(font->flags & kTeFontAltTerminated) && font->altName[0] > 63) {
        font->altName[0] = 63;
    }
}

void readFonts(Reader& r)
{
    TeDocument* d = r.d;
    if ((d->ownership & kTeOwnsSharedFormats) || r.value <= 0) {
        return;
    }
    // The two 64-byte name fields, 128 bytes together, are left out of the record size, so the
    // check is a lower bound and not an exact fit.
    const std::int32_t count = te_checked_count(d, r.value, restOf(r), te_fields_size(te_font_fields()) - 128);
    if (!(d->attributes2 & kAttr2KeepFonts)) {
        te_set_record_count(d->fonts, 0);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        TeFontEntry font{};
        te_unpack_fields(&r.unpacker, &font, te_font_fields(), d->version, wideNames(d));
        if (d->version < 256) {
            font.flags &= ~2u;
            font.encoding = kDefaultEncoding;
            font.value3 = 0;
        }
        // For these versions only the low byte of the locale is kept when the encoding has no
        // higher bits: 0x0409 becomes 0x09. The default encoding 257 is 0x101, so fonts that were
        // just given it are not affected.
        if (d->version <= 0x10011 && (font.encoding & 0x0FFFFF00) == 0) {
            font.locale &= 0xFF;
        }
        terminateNames(&font);
        *static_cast<TeFontEntry*>(te_append_zeroed(d->fonts, 1)) = font;
    }
}

// ---- keys 9 to 11, the areas

void writeArea(Writer& w, TeRectSet shape, std::uint8_t sharedBit)
{
    // An area shared with others is not this document's to save; no value and no bytes are
    // produced for it.
    if (!(w.d->ownership & sharedBit)) {
        writeList(w, shape, te_rect_fields());
    }
}

void writeVisibleArea(Writer& w) { writeArea(w, w.d->visibleArea, kTeOwnsSharedVisibleArea); }
void writePageArea(Writer& w) { writeArea(w, w.d->pageArea, kTeOwnsSharedPageArea); }
void writeExclusionArea(Writer& w) { writeArea(w, w.d->exclusionArea, kTeOwnsSharedExclusionArea); }

void readArea(Reader& r, TeRectSet shape, std::uint8_t sharedBit)
{
    // A shared area is left as it is, even when the file holds one.
    if (r.d->ownership & sharedBit) {
        return;
    }
    readList(r, shape, te_rect_fields());
    // With fewer than two records the list is reset through te_set_rect_set_single with no
    // rectangle, before the bounds are worked out.
    if (te_record_count(shape) < 2) {
        te_set_rect_set_single(shape, nullptr);
    }
    // The stored bounds are the file's word only: they are made again from the rectangles.
    te_recompute_bounds(shape);
}

// The stored visible area is ignored and the document keeps its own. The entry remains so that the
// key counts as known.
void readVisibleArea(Reader&) {}
void readPageArea(Reader& r) { readArea(r, r.d->pageArea, kTeOwnsSharedPageArea); }
void readExclusionArea(Reader& r) { readArea(r, r.d->exclusionArea, kTeOwnsSharedExclusionArea); }

// ---- key 12, the selection

void writeSelection(Writer& w)
{
    TeDocument* d = w.d;
    // Each range has two ends, so 3 ranges write 6 records. With no range a single end is written,
    // and the list length caps both cases.
    const std::int32_t ends = std::min(d->selectedRanges > 0 ? 2 * d->selectedRanges : 1,
                                       te_record_count(d->selectionEnds));
    *w.value = ends;
    for (std::int32_t i = 0; i < ends; ++i) {
        te_pack_fields(&w.packer, te_record_pointer(d->selectionEnds, i, false), te_selection_end_fields());
    }
    *w.memorySize = ends * kSelectionEndSize;
}

void readSelection(Reader& r)
{
    TeDocument* d = r.d;
    const TeFieldList fields = te_selection_end_fields();
    const std::int32_t stored = te_checked_count(d, r.value, restOf(r), te_fields_size(fields));
    // The list is made two records longer than the item says, so even an item without ends leaves
    // one pair in the document.
    te_set_record_count(d->selectionEnds, stored + 2);
    std::memset(te_record_pointer(d->selectionEnds, 0, false), 0,
                static_cast<std::size_t>(te_memory_byte_size(d->selectionEnds)));
    // Pairs are counted from the stored ends alone: 6 give 3 ranges, and the single end of an
    // empty selection gives 0. The cap keeps the result within 16 bits.
    d->selectedRanges = static_cast<std::int16_t>(std::min(stored / 2, 0x7FFF));
    for (std::int32_t i = 0; i < stored + 2; ++i) {
        auto* end = te_record<TeSelectionEnd>(d->selectionEnds, i);
        te_unpack_fields(&r.unpacker, end, fields, d->version);
        // For versions before 10 the copy is taken from the caret position itself.
        if (d->version < 10) {
            end->caretXCopy = end->caretX;
        }
    }
}

// ---- key 14, the marked ranges

void writeMarkedRanges(Writer& w) { writeList(w, w.d->markedRanges, te_marked_range_fields()); }

void readMarkedRanges(Reader& r)
{
    TeDocument* d = r.d;
    // A zero value means no marked ranges. The list is disposed and its handle cleared, and the
    // writer treats a null list as nothing to store.
    if (r.value == 0) {
        te_dispose_memory_checked(d->markedRanges);
        d->markedRanges = kTeNullHandle;
        return;
    }
    if (!d->markedRanges) {
        d->markedRanges = newBlock(d, sizeof(TeRange), 0, 4);
    }
    readList(r, d->markedRanges, te_marked_range_fields());
}

// ---- key 15, the layout block

void writeLayout(Writer& w)
{
    if (!ownsNothing(w.d)) {
        return;
    }
    const TeLayoutInfo& layout = w.d->layout;
    te_pack_fields(&w.packer, &layout, te_layout_fields());
    // The blocks follow the fields in handle order, and a handle without contents adds none. The
    // reader walks the handles in the same order.
    for (TeMemHandle h : layout.handles) {
        if (h && te_memory_byte_size(h) > 0) {
            te_pack_block(&w.packer, te_lock_memory(h), static_cast<std::int32_t>(te_memory_byte_size(h)));
            te_unlock_memory(h);
        }
    }
    *w.memorySize = kLayoutBlockSize;
}

void readLayout(Reader& r)
{
    TeDocument* d = r.d;
    // The same condition as in the writer: a document that shares any part keeps its present
    // layout.
    if (!ownsNothing(d)) {
        return;
    }
    te_unpack_fields(&r.unpacker, &d->layout, te_layout_fields(), d->version);
    for (TeMemHandle& h : d->layout.handles) {
        // The old block goes first and the handle is cleared, so a handle for which no block
        // follows ends as null and not as a stale reference.
        te_dispose_memory_checked(h);
        h = kTeNullHandle;
        if (te_unpack_at_block(&r.unpacker)) {
            h = newBlock(d, 1, 0, 0);
            te_unpack_block_handle(&r.unpacker, h);
        }
    }
}

// ---- keys 16 and 17, the value lists of the areas

void writeValues(Writer& w, TeMemHandle list)
{
    const std::int32_t count = list ? te_record_count(list) : 0;
    if (count == 0) {
        return;
    }
    *w.value = count;
    for (std::int32_t i = 0; i < count; ++i) {
        te_pack_number(&w.packer, kTePack32, *te_record<std::int32_t>(list, i));
    }
    *w.memorySize = count * 4;
}

void readValues(Reader& r, TeMemHandle list)
{
    // The low 16 bits hold the count: 0x30002 asks for 2 values. Zero and negative values give an
    // empty list.
    const std::int32_t asked = r.value > 0 ? (r.value & 0xFFFF) : 0;
    const std::int32_t count = te_checked_count(r.d, asked, restOf(r), 4);
    te_set_record_count(list, count);
    for (std::int32_t i = 0; i < count; ++i) {
        *te_record<std::int32_t>(list, i) = te_unpack_number(&r.unpacker);
    }
}

void writeExclusionValues(Writer& w) { writeValues(w, w.d->exclusionList); }
void writePageValues(Writer& w) { writeValues(w, w.d->pageAreaList); }
void readExclusionValues(Reader& r) { readValues(r, r.d->exclusionList); }
void readPageValues(Reader& r) { readValues(r, r.d->pageAreaList); }

// ---- key 19, the display settings of the globals

void writeGlobals(Writer& w)
{
    if (ownsNothing(w.d)) {
        te_pack_fields(&w.packer, w.d->globals, te_globals_fields());
    }
}

// Read into a copy and compared: a file never changes the globals.
void readGlobals(Reader& r)
{
    // The copy starts as the present globals, so a member the field table does not fill compares
    // as equal.
    TeGlobals copy = *r.d->globals;
    te_unpack_fields(&r.unpacker, &copy, te_globals_fields(), r.d->version);
    const TeFieldList fields = te_globals_fields();
    const auto* now = reinterpret_cast<const unsigned char*>(r.d->globals);
    const auto* read = reinterpret_cast<const unsigned char*>(&copy);
    bool differs = false;
    for (std::size_t i = 0; i < fields.count; ++i) {
        // Comparing field by field leaves out padding and members that are not stored. A field
        // that is not a block is compared as two bytes.
        const std::size_t bytes = fields.fields[i].kind == kTeFieldBlock ? fields.fields[i].blockBytes : 2;
        differs |= std::memcmp(now + fields.fields[i].offset, read + fields.fields[i].offset, bytes) != 0;
    }
    if (differs) {
        // Null for the list selects the globals' own table. The default notice reader turns 1027
        // into 0, so a difference stops the read only when a replaced procedure keeps the code.
        const std::uint16_t code = te_key_error_notice(r.d, kTeNullHandle, kTeGlobalsDiffer, 0, kTeNullHandle);
        if (code) {
            te_raise_failure(r.d->globals->pool, code, kTeNullHandle);
        }
    }
}

// ---- key 22, the notices

void writeNotice(Writer& w)
{
    // Clears the one code that is a mere notice when writing, 1028; other codes keep their value
    // and remain failures.
    if (*w.value == kTeNotDefaultWrite) {
        *w.value = 0;
    }
}

void readNotice(Reader& r)
{
    // Clears 768 and 1027 when reading. A code such as 776 stays, and te_key_error_notice then
    // returns it.
    if (r.value == kTeNoKeyHandler || r.value == kTeGlobalsDiffer) {
        r.value = 0;
    }
}

// ---- key 23, the name records

void writeNames(Writer& w)
{
    if (ownsNothing(w.d)) {
        writeList(w, w.d->nameRecords, te_name_record_fields());
    }
}

void readNames(Reader& r)
{
    TeDocument* d = r.d;
    if ((d->ownership & kTeOwnsSharedFormats) || r.value <= 0) {
        return;
    }
    // Name records vary in length, so 4 bytes serve as the least size for the check.
    const std::int32_t count = te_checked_count(d, r.value, restOf(r), 4);
    if (!d->nameRecords) {
        d->nameRecords = newBlock(d, sizeof(TeNameRecord), 0, 4);
    }
    // Records are added after those already in the list, which is not emptied here.
    for (std::int32_t i = 0; i < count; ++i) {
        TeNameRecord record{};
        te_unpack_fields(&r.unpacker, &record, te_name_record_fields(), d->version, wideNames(d));
        *static_cast<TeNameRecord*>(te_append_zeroed(d->nameRecords, 1)) = record;
    }
}

// ---- key 26, the range list

void writeRangeList(Writer& w) { writeList(w, w.d->rangeList, te_range_list_fields()); }

void readRangeList(Reader& r)
{
    // Items from versions up to 0x10016 are passed over, and the document keeps the range list it
    // has.
    if (r.d->version > 0x10016) {
        readList(r, r.d->rangeList, te_range_list_fields());
    }
}

// ---- keys 296 and 297, the links

void writeLinkSources(Writer& w) { *w.value = te_write_links(&w.packer, w.d->linkSources, w.memorySize); }
void writeLinkTargets(Writer& w) { *w.value = te_write_links(&w.packer, w.d->linkTargets, w.memorySize); }
// Sources and targets share one reader and differ in the procedure given to it: sources use the
// default link procedure, targets the one that ignores links.
void readLinkSources(Reader& r) { te_read_links(r.d, &r.unpacker, te_default_link_proc, r.value, r.d->linkSources); }
void readLinkTargets(Reader& r) { te_read_links(r.d, &r.unpacker, te_ignore_link, r.value, r.d->linkTargets); }

// Ties a key to its writer and reader, so both directions of one stored layout stand side by side.
struct KeyProcs {
    std::int16_t key;
    WriteProc write;
    ReadProc read;
};

// Lookup is by equality, so the order is free. Keys 13, 18, 21 and 25 get a handler record from
// te_init_key_handlers but have no row here, so their default procedures transfer nothing and
// still report the key as finished.
constexpr KeyProcs kKeys[] = {
    {0, writeDocument, readDocument},
    {1, writeChunks, readChunks},
    {2, writeText, readText},
    {4, writeCharRuns, readCharRuns},
    {5, writeParaRuns, readParaRuns},
    {6, writeCharFormats, readCharFormats},
    {7, writeParaFormats, readParaFormats},
    {8, writeFonts, readFonts},
    {9, writeVisibleArea, readVisibleArea},
    {10, writePageArea, readPageArea},
    {11, writeExclusionArea, readExclusionArea},
    {12, writeSelection, readSelection},
    {14, writeMarkedRanges, readMarkedRanges},
    {15, writeLayout, readLayout},
    {16, writeExclusionValues, readExclusionValues},
    {17, writePageValues, readPageValues},
    {19, writeGlobals, readGlobals},
    {22, writeNotice, readNotice},
    {23, writeNames, readNames},
    {26, writeRangeList, readRangeList},
    {296, writeLinkSources, readLinkSources},
    {297, writeLinkTargets, readLinkTargets},
};

// Null is a normal answer for a key without a row; both callers then skip the work instead of
// failing.
const KeyProcs* procsOf(std::int16_t key)
{
    for (const KeyProcs& p : kKeys) {
        if (p.key == key) {
            return &p;
        }
    }
    return nullptr;
}

} // namespace

// Returns the first of the n new records. Callers fill it at once or look it up again later,
// because the next growth of the list can move it.
void* te_append_zeroed(TeMemHandle list, std::int32_t n)
{
    const std::int32_t old = te_record_count(list);
    // The list grows before the pointer is taken, since resizing can move the records.
    te_set_record_count(list, old + n);
    void* first = te_record_pointer(list, old, false);
    std::memset(first, 0, static_cast<std::size_t>(n) * static_cast<std::size_t>(te_record_size(list)));
    return first;
}

void te_raise_bad_file(TeDocument* document)
{
    te_raise_failure(document->globals->pool, kTeBadFile, kTeNullHandle);
}

std::int32_t te_checked_count(TeDocument* document, std::int64_t count, std::int64_t restSize,
                              std::int32_t recordSize)
{
    // Dividing the rest avoids the overflow a multiplication could cause: with 100 bytes left and
    // records of 12, up to 8 pass. A record size of zero or less skips that test, leaving the sign
    // and the INT32_MAX / 2 limit.
    if (count < 0 || count > INT32_MAX / 2 || (recordSize > 0 && count > restSize / recordSize)) {
        te_raise_bad_file(document);
    }
    return static_cast<std::int32_t>(count);
}

// The default reader for all keys. It sets up an unpacker over the item's bytes, lets the key's
// reader run, and checks for damage once at the end.
std::uint16_t te_default_key_read(TeDocument* document, std::int16_t key, TeMemHandle, std::int32_t* value,
                                  const unsigned char* address, std::int32_t* length)
{
    Reader r{document, {}, *value, key};
    // A null length pointer is taken as an item of no bytes.
    te_unpack_begin(&r.unpacker, address, length ? *length : 0);
    if (key == kTeKeySignature) {
        // The signature is the exception to the fixed result: 1 means the number matched and 0
        // that it did not. The value is left alone.
        return te_unpack_number(&r.unpacker) == kTeSignatureNumber ? 1 : 0;
    }
    if (const KeyProcs* procs = procsOf(key)) {
        procs->read(r);
    }
    // The unpacker remembers damage met on the way, so the single readers need no test after each
    // number.
    if (r.unpacker.damaged) {
        te_raise_bad_file(document);
    }
    *value = r.value;
    // One call finishes the item. The notice loop in te_key_error_notice depends on this nonzero
    // result to end.
    return 1;
}

std::uint16_t te_default_key_write(TeDocument* document, std::int16_t key, TeMemHandle data, std::int32_t* value,
                                   std::int32_t element, std::int32_t* memorySize)
{
    std::int32_t scratch = 0;
    // A caller may pass no memorySize; the local takes its place so that writers can store through
    // the pointer without a test.
    Writer w{document, {}, value, element, memorySize ? memorySize : &scratch};
    *w.memorySize = 0;
    // A notice only changes the value, so it is dealt with before packing starts and the data
    // handle stays untouched.
    if (key == kTeKeyNotice) {
        writeNotice(w);
        return 1;
    }
    te_pack_begin(&w.packer, data);
    // The signature and terminator items carry the same number and are told apart by their keys.
    if (key == kTeKeySignature || key == kTeKeyTerminator) {
        te_pack_number(&w.packer, kTePack16, kTeSignatureNumber);
    } else if (const KeyProcs* procs = procsOf(key)) {
        procs->write(w);
    }
    // A writer that packed nothing, such as one for a shared part, skips the finishing step.
    if (w.packer.used > 0) {
        te_pack_finish(&w.packer);
    }
    return 1;
}
