// Field tables of the keyed file format: one table per record drives both writing and reading.
#include "TeKeyedRecords.h"

#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeRuns.h"

#include <cstring>
#include <iterator>

namespace {

// Describes each stored record as a list of fields in file order and moves records between memory
// and packed form by walking that list. te_pack_fields loads each value by offset and kind and
// hands it to the packer. te_unpack_fields walks the same list, passes over fields the file's
// version does not have and stores what the unpacker returns. The data carries no field names, so
// the order, tags and version limits of a table are the format itself: moving an entry makes
// existing files read wrongly, and a new entry needs a version limit.
constexpr TeStoredField field(std::size_t offset, TeFieldKind kind, std::int32_t above = kTeAlways)
{
    const std::uint8_t tag = kind == kTeFieldS32 ? kTePack32 : kTePack16;
    return TeStoredField{static_cast<std::uint32_t>(offset), kind, tag, 0, above};
}

// A 32-bit field packed as a 16-bit number.
constexpr TeStoredField narrow(std::size_t offset, std::int32_t above = kTeAlways)
{
    // The tag changes the declared width, not the text: 0x12345 is still written and read back
    // whole, but te_fields_size counts 2 bytes for it.
    return TeStoredField{static_cast<std::uint32_t>(offset), kTeFieldS32, kTePack16, 0, above};
}

// A 16-bit field packed as a 32-bit number.
constexpr TeStoredField wide(std::size_t offset, std::int32_t above = kTeAlways)
{
    // On reading, only the low 16 bits of the number reach the field.
    return TeStoredField{static_cast<std::uint32_t>(offset), kTeFieldU16, kTePack32, 0, above};
}

constexpr TeStoredField block(std::size_t offset, std::size_t bytes, std::int32_t above = kTeAlways)
{
    // The size is kept in 16 bits, so a block field can have at most 65535 bytes.
    return TeStoredField{static_cast<std::uint32_t>(offset), kTeFieldBlock, kTePackBlock,
                         static_cast<std::uint16_t>(bytes), above};
}

// The optional last argument is the version limit. __VA_OPT__ leaves out the comma when there is
// none, so that the default kTeAlways applies.
#define S16(T, m, ...) field(offsetof(T, m), kTeFieldS16 __VA_OPT__(, ) __VA_ARGS__)
#define U16(T, m, ...) field(offsetof(T, m), kTeFieldU16 __VA_OPT__(, ) __VA_ARGS__)
#define S32(T, m, ...) field(offsetof(T, m), kTeFieldS32 __VA_OPT__(, ) __VA_ARGS__)
#define U8(T, m) field(offsetof(T, m), kTeFieldU8)
#define RECT(T, m) S32(T, m.top), S32(T, m.left), S32(T, m.bottom), S32(T, m.right)
#define COLOR(T, m) U16(T, m.red), U16(T, m.green), U16(T, m.blue), U16(T, m.extra)

template <std::size_t N>
constexpr TeFieldList listOf(const TeStoredField (&fields)[N])
{
    // The list points at the table and copies nothing, so the array must outlive it.
    return TeFieldList{fields, N};
}

using D = TeDocument;
// A limit names the last version without the field: attributes2 is absent up to 0x1000A and read
// from 0x1000B on.
constexpr TeStoredField kDocumentHead[] = {
    S32(D, version),        S32(D, textEncoding),           S32(D, attributes),
    S32(D, attributes2, 0x1000A), S32(D, spareValues[0], 0x1000F), S32(D, spareValues[1], 0x1000F),
    S32(D, spareValues[2], 0x1000F),
};
// spareValues is spread over three tables: 0 to 2 in the head, 3 here, 4 to 7 in the tail.
constexpr TeStoredField kDocumentMiddle[] = {
    S32(D, resolution),     S32(D, headerValue),    S32(D, lastLineBottom), S32(D, spareValues[3]),
    S16(D, scrollSteps[0]), S16(D, scrollSteps[1]), S16(D, scrollSteps[2]), S16(D, scrollSteps[3]),
    S32(D, stepMasks[0]), S32(D, stepMasks[1]), S32(D, sparePoints[0].v), S32(D, sparePoints[0].h),
    S32(D, sparePoints[1].v), S32(D, sparePoints[1].h), S32(D, scrollH),     S32(D, scrollV),
    S32(D, scale.originX),  S32(D, scale.originY),
};
constexpr TeStoredField kDocumentBounds[] = {RECT(D, bounds)};
// The device origin is stored h before v, the reverse of the points in the middle and tail tables.
constexpr TeStoredField kDocumentAppearance[] = {
    COLOR(D, background), S32(D, target.deviceOrigin.h), S32(D, target.deviceOrigin.v),
};
constexpr TeStoredField kDocumentTail[] = {
    S32(D, direction),       S32(D, spareValues[4]), S32(D, spareValues[5]), S32(D, spareValues[6]),
    S32(D, visibleCorner.v), S32(D, visibleCorner.h), S32(D, spareValues[7]),
};

using C = TeTextChunk;
// Counts as 68 bytes in te_fields_size: the three narrowed fields add 2 each, although they take 4
// in memory.
constexpr TeStoredField kChunk[] = {
    S32(C, begin),           S32(C, end),            U16(C, layoutFlags),
    S32(C, layoutValues[0]), narrow(offsetof(C, layoutValues[1])), S32(C, layoutValues[2]),
    narrow(offsetof(C, layoutValues[3])),
    TeStoredField{0, kTeFieldZero32, kTePack32, 0, kTeAlways},  // the extra-line data: never a handle of a file
    RECT(C, bounds),         U16(C, lastLine.offset), S16(C, lastLine.pieceValue), S16(C, lastLine.baseline),
    U16(C, lastLine.flags),  narrow(offsetof(C, lastLine.container)), RECT(C, lastLine.rect),
};

using R = TeFormatRun;
// As the first record of an item, offset 0 with index 0 is packed as 02 '0' 81: the index repeats
// the offset's value although its tag differs.
constexpr TeStoredField kRun[] = {S32(R, offset), U16(R, index)};

using F = TeCharFormat;
// A file of version 256 lacks metrics[11] in the middle and everything after styles[15]; those
// fields keep what the record held before. values16[2] has no entry, so it is neither written nor
// set by reading.
constexpr TeStoredField kCharFormat[] = {
    S16(F, fontIndex),
    S16(F, unitValue), S16(F, spare16), S16(F, ascent), S16(F, descent), S16(F, leading), S16(F, spacingUnit),
    S32(F, flags), S32(F, namedStyleKey),
    COLOR(F, textColor), COLOR(F, backColor),
    S32(F, metrics[0]), S32(F, metrics[1]), S32(F, metrics[2]), S32(F, metrics[3]), S32(F, metrics[4]),
    S32(F, metrics[5]), S32(F, metrics[6]), S32(F, metrics[7]), S32(F, metrics[8]), S32(F, metrics[9]),
    S32(F, metrics[10]), S32(F, metrics[11], 0x1000E),
    S32(F, embedValue), S32(F, useCount),
    S32(F, appValues[0]), S32(F, appValues[1]), S32(F, appValues[2]), S32(F, appValues[3]),
    S32(F, appValues[4]), S32(F, appValues[5]), S32(F, appValues[6]), S32(F, appValues[7]),
    S16(F, styles[0]), S16(F, styles[1]), S16(F, styles[2]), S16(F, styles[3]), S16(F, styles[4]),
    S16(F, styles[5]), S16(F, styles[6]), S16(F, styles[7]), S16(F, styles[8]), S16(F, styles[9]),
    S16(F, styles[10]), S16(F, styles[11]), S16(F, styles[12]), S16(F, styles[13]), S16(F, styles[14]),
    S16(F, styles[15]),
    S16(F, styles[16], 256), S16(F, styles[17], 256), S16(F, styles[18], 256), S16(F, styles[19], 256),
    S16(F, styles[20], 256), S16(F, styles[21], 256), S16(F, styles[22], 256), S16(F, styles[23], 256),
    S16(F, styles[24], 256), S16(F, styles[25], 256), S16(F, styles[26], 256), S16(F, styles[27], 256),
    S16(F, styles[28], 256), S16(F, styles[29], 256), S16(F, styles[30], 256), S16(F, styles[31], 256),
    S32(F, relatedIndex, 0xFFFF), S32(F, savedValue2, 0x1000F),
    S16(F, values16[0], 0x1000F), S16(F, values16[1], 0x1000F), S16(F, values16[3], 0x1000F),
    S32(F, savedValue, 0x10012),
};

using P = TeParaFormat;
// moreValues[0] and values16[3] have limits in mid-table. In a file of version 0x1000A the number
// after spaceAfter belongs to moreValues[1]; without the limit, each later field would take its
// neighbour's value.
constexpr TeStoredField kParaHead[] = {
    S16(P, alignment), S16(P, value16), narrow(offsetof(P, namedStyleKey)),
    S32(P, leftIndent), S32(P, rightIndent), S32(P, firstIndent),
    S32(P, lineSpacing), S32(P, spacingValues[0]), S32(P, spacingValues[1]), S32(P, spacingValues[2]),
    S32(P, spaceBefore), S32(P, spaceAfter), S32(P, moreValues[0], 0x1000A), S32(P, moreValues[1]),
    S32(P, moreValues[2]), S32(P, moreValues[3]), S32(P, moreValues[4]), S32(P, moreValues[5]),
    S16(P, values16[3], 0x1000F), S32(P, classValue), S32(P, useCount),
    S32(P, appValues[0]), S32(P, appValues[1]), S32(P, appValues[2]), S32(P, appValues[3]),
    S32(P, appValues[4]), S32(P, appValues[5]), S32(P, appValues[6]), S32(P, appValues[7]),
};
// Describes a single tab. te_pack_fields and te_unpack_fields handle one record a call, so several
// tabs take one call each.
constexpr TeStoredField kTab[] = {
    S32(TeTab, kind), S32(TeTab, position), S32(TeTab, value), S32(TeTab, value2),
};
// Every entry has a limit, so a file of version 7 or lower gives this table nothing, and one of
// version 0x1000C gives only the tab interval and the flags.
constexpr TeStoredField kParaTail[] = {
    S32(P, defaultTabInterval, 7), S16(P, flags, 0x1000B), S32(P, value32b, 0x1000F),
    S16(P, values16[0], 0x1000F), S16(P, values16[1], 0x1000F), S16(P, values16[2], 0x1000F),
    S32(P, value32, 0x10012),
};

using N = TeFontEntry;
// values32[2] comes before values32[0] and [1], so the entries cannot be sorted by memory
// position. Each name is written as its full 64 bytes, including those behind the end of the text.
// codePage has 16 bits in memory but counts as 32 in the file.
constexpr TeStoredField kFont[] = {
    block(offsetof(N, name), 64), block(offsetof(N, altName), 64, 0x1000D), U16(N, flags),
    U16(N, value1), U16(N, pitchFamily), U16(N, charsetWord), wide(offsetof(N, codePage), 0x1000F),
    S32(N, locale), S32(N, values32[2]),
    S32(N, outputPrecision), S32(N, clipPrecision), S32(N, quality), S32(N, charsetAsked),
    S32(N, savedLocale), S32(N, languageInfo), S32(N, values32[0]), S32(N, values32[1]),
    S32(N, encoding), U16(N, value3),
};

// At the start of an item an all-zero rectangle is packed as 02 '0' 82 82 82, which te_pack_finish
// folds to 02 '0' C2 03.
constexpr TeStoredField kRect[] = {S32(TeRect, top), S32(TeRect, left), S32(TeRect, bottom), S32(TeRect, right)};

using E = TeSelectionEnd;
// Counts as 32 bytes: seven 32-bit numbers and two 16-bit ones.
constexpr TeStoredField kSelectionEnd[] = {
    S32(E, offset), S32(E, unitStart), S32(E, unitEnd), S32(E, hitV), S32(E, hitH),
    U16(E, lineIndex), S32(E, caretX), S32(E, caretXCopy), U16(E, flags),
};

constexpr TeStoredField kMarkedRange[] = {S32(TeRange, start), S32(TeRange, end)};

using L = TeLayoutInfo;
// Fields with this limit are read from version 0x10010 on.
constexpr std::int32_t kLate = 0x1000F;
// Fields with this limit are read from version 0x10011 on.
constexpr std::int32_t kLater = 0x10010;
// The limits only rise along the table, so an older file just ends sooner: after orphans up to
// version 0x1000F, after pairs[9][1] at 0x10010. New fields belong at the end, with a higher
// limit.
constexpr TeStoredField kLayout[] = {
    S32(L, flags), S16(L, borderInset), S32(L, charsPerLine), S32(L, verticalGap), S32(L, horizontalGap),
    RECT(L, rects[0]), RECT(L, rects[1]), S16(L, caretWidth), S32(L, value1),
    S32(L, values[0]), S32(L, values[1]), S32(L, values[2]), S32(L, values[3]),
    S32(L, values[4]), S32(L, values[5]), S32(L, values[6]), S32(L, values[7]),
    S32(L, value2), S16(L, widows), S16(L, orphans),
    S32(L, value3, kLate), S16(L, value4, kLate), S16(L, value5, kLate),
    S32(L, rect3.top, kLate), S32(L, rect3.left, kLate), S32(L, rect3.bottom, kLate), S32(L, rect3.right, kLate),
    S16(L, values16[0], kLate), S16(L, values16[1], kLate), S16(L, values16[2], kLate),
    field(offsetof(L, bytes1[0]), kTeFieldU8, kLate), field(offsetof(L, bytes1[1]), kTeFieldU8, kLate),
    S32(L, point.v, kLate), S32(L, point.h, kLate), S32(L, value6, kLate),
    S16(L, values16b[0], kLate), S16(L, values16b[1], kLate), S16(L, values16b[2], kLate),
    S16(L, values16b[3], kLate), S32(L, values32[0], kLate), S32(L, values32[1], kLate),
    field(offsetof(L, bytes2[0]), kTeFieldU8, kLate), field(offsetof(L, bytes2[1]), kTeFieldU8, kLate),
    S16(L, value7, kLate), S32(L, values32b[0], kLate), S32(L, values32b[1], kLate),
    S32(L, pairs[0][0], kLate), S32(L, pairs[0][1], kLate), S32(L, pairs[1][0], kLate), S32(L, pairs[1][1], kLate),
    S32(L, pairs[2][0], kLate), S32(L, pairs[2][1], kLate), S32(L, pairs[3][0], kLate), S32(L, pairs[3][1], kLate),
    S32(L, pairs[4][0], kLate), S32(L, pairs[4][1], kLate), S32(L, pairs[5][0], kLate), S32(L, pairs[5][1], kLate),
    S32(L, pairs[6][0], kLate), S32(L, pairs[6][1], kLate), S32(L, pairs[7][0], kLate), S32(L, pairs[7][1], kLate),
    S32(L, pairs[8][0], kLate), S32(L, pairs[8][1], kLate), S32(L, pairs[9][0], kLate), S32(L, pairs[9][1], kLate),
    S32(L, value8, kLater), S32(L, values32c[0], kLater), S32(L, values32c[1], kLater),
    S32(L, values32c[2], kLater), S32(L, values32c[3], kLater), S32(L, values32c[4], kLater),
    S32(L, values32c[5], kLater), S32(L, value9, kLater),
};

using G = TeGlobals;
// The symbols are written as one memory image, so the size, member order and byte order of
// TeDisplaySymbol are part of the format. Their total size has to fit the 16-bit block size.
constexpr TeStoredField kGlobals[] = {
    U16(G, codes.paragraphEnd), U16(G, codes.lineBreak), U16(G, codes.tab), U16(G, codes.code31),
    U16(G, codes.backspace), U16(G, codes.pageBreak), U16(G, codes.containerBreak), U16(G, codes.left),
    U16(G, codes.right), U16(G, codes.up), U16(G, codes.down), U16(G, codes.del), U16(G, codes.escape),
    U16(G, codes.ignored),
    block(offsetof(G, symbols), sizeof(TeDisplaySymbol) * kTeDisplaySymbolCount),
    COLOR(G, defaultBackground), COLOR(G, secondBackground),
};

// Counts as 68 bytes: the 64-byte name block and two 16-bit numbers.
constexpr TeStoredField kNameRecord[] = {
    block(offsetof(TeNameRecord, name), 64), S16(TeNameRecord, values[0]), S16(TeNameRecord, values[1]),
};

// The key is signed, so a key of -1 is written as "-1" and not as FFFF.
constexpr TeStoredField kRangeList[] = {S32(TeRangeKey, offset), S16(TeRangeKey, key)};

using K = TeLinkSpan;
// Counts as 16 bytes: two 32-bit numbers and four 16-bit ones.
constexpr TeStoredField kLink[] = {
    S32(K, begin), S32(K, end), S16(K, currentStyle), S16(K, stateStyles[0]), S16(K, stateStyles[1]),
    S16(K, stateStyles[2]),
};

#undef S16
#undef U16
#undef S32
#undef U8
#undef RECT
#undef COLOR

std::int32_t loadField(const unsigned char* at, TeFieldKind kind)
{
    // The kind decides the text in the file: the bits FFFF give -1 as kTeFieldS16 and 65535 as
    // kTeFieldU16. It also decides repeats, since those two values do not match in te_pack_number.
    switch (kind) {
    case kTeFieldS8:
        return static_cast<std::int8_t>(*at);
    case kTeFieldU8:
        return *at;
    case kTeFieldS16: {
        std::int16_t v = 0;
        // Copied bytewise, because a plain byte address plus an offset gives no promise of
        // alignment.
        std::memcpy(&v, at, 2);
        return v;
    }
    case kTeFieldU16: {
        std::uint16_t v = 0;
        std::memcpy(&v, at, 2);
        return v;
    }
    // Serves kTeFieldS32; blocks and zero fields are dealt with by te_pack_fields before it gets
    // here.
    default: {
        std::int32_t v = 0;
        std::memcpy(&v, at, 4);
        return v;
    }
    }
}

void storeField(unsigned char* at, TeFieldKind kind, std::int32_t value)
{
    switch (kind) {
    case kTeFieldS8:
    case kTeFieldU8:
        *at = static_cast<unsigned char>(value);
        break;
    case kTeFieldS16:
    case kTeFieldU16: {
        // Signedness no longer matters on the way back: -1 and 65535 both leave FFFF in the field.
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(at, &v, 2);
        break;
    }
    default:
        std::memcpy(at, &value, 4);
        break;
    }
}

} // namespace

void te_pack_fields(TePacker* packer, const void* record, TeFieldList list)
{
    // The packer's last number carries over from record to record, so a record can begin with a
    // mere repeat. The records of an item must therefore be read back in the same order through
    // one unpacker.
    const auto* base = static_cast<const unsigned char*>(record);
    // The version limit is not looked at: every field is written. The file must carry a version
    // above the highest limit in the table, or reading falls out of step.
    for (std::size_t i = 0; i < list.count; ++i) {
        const TeStoredField& f = list.fields[i];
        if (f.kind == kTeFieldBlock) {
            te_pack_block(packer, base + f.offset, f.blockBytes);
        } else if (f.kind == kTeFieldZero32) {
            // The zero holds the field's place in the order and also becomes the value that the
            // next number may repeat.
            te_pack_number(packer, f.tag, 0);
        } else {
            te_pack_number(packer, f.tag, loadField(base + f.offset, f.kind));
        }
    }
}

void te_unpack_fields(TeUnpacker* unpacker, void* record, TeFieldList list, std::int32_t storedVersion,
                      bool wideNames)
{
    auto* base = static_cast<unsigned char*>(record);
    for (std::size_t i = 0; i < list.count; ++i) {
        const TeStoredField& f = list.fields[i];
        // Nothing is consumed for a skipped field, as the file holds no element for it. The record
        // keeps its earlier value, so any default must be set before the call.
        if (f.above != kTeAlways && storedVersion <= f.above) {
            continue;
        }
        if (f.kind == kTeFieldBlock) {
            // A block never spills over its field, whatever length the file gives it.
            if (wideNames) {
                // Every block in the list is treated as text here, so wideNames suits only lists
                // whose blocks are names. The whole field is overwritten, whereas the plain copy
                // below leaves the bytes behind a short block as they were.
                te_unpack_wide_block_into(unpacker, base + f.offset, f.blockBytes);
            } else {
                te_unpack_block_into(unpacker, base + f.offset, f.blockBytes);
            }
        } else if (f.kind == kTeFieldZero32) {
            // The number is taken and dropped: it must be consumed to keep the later fields in
            // step, but the record is not touched.
            te_unpack_number(unpacker);
        } else {
            storeField(base + f.offset, f.kind, te_unpack_number(unpacker));
        }
    }
}

std::int32_t te_fields_size(TeFieldList list)
{
    // Widths follow the tag, as in te_unpack_rest_size, so the two results can be compared: a
    // format run counts 4 + 2 = 6. Fields with a version limit are included, so a record in an
    // older file can be smaller.
    std::int32_t size = 0;
    for (std::size_t i = 0; i < list.count; ++i) {
        const TeStoredField& f = list.fields[i];
        size += f.kind == kTeFieldBlock ? f.blockBytes : (f.tag == kTePack16 ? 2 : 4);
    }
    return size;
}

// The lists returned from here on point at constant tables that last as long as the program, so a
// caller may keep them and has nothing to free.
TeFieldList te_document_fields_head() { return listOf(kDocumentHead); }
TeFieldList te_document_fields_middle() { return listOf(kDocumentMiddle); }
TeFieldList te_document_fields_bounds() { return listOf(kDocumentBounds); }
TeFieldList te_document_fields_appearance() { return listOf(kDocumentAppearance); }
TeFieldList te_document_fields_tail() { return listOf(kDocumentTail); }
TeFieldList te_chunk_fields() { return listOf(kChunk); }
TeFieldList te_run_fields() { return listOf(kRun); }
TeFieldList te_char_format_fields() { return listOf(kCharFormat); }
TeFieldList te_para_format_head_fields() { return listOf(kParaHead); }
TeFieldList te_tab_fields() { return listOf(kTab); }
TeFieldList te_para_format_tail_fields() { return listOf(kParaTail); }
TeFieldList te_font_fields() { return listOf(kFont); }
TeFieldList te_rect_fields() { return listOf(kRect); }
TeFieldList te_selection_end_fields() { return listOf(kSelectionEnd); }
TeFieldList te_marked_range_fields() { return listOf(kMarkedRange); }
TeFieldList te_layout_fields() { return listOf(kLayout); }
TeFieldList te_globals_fields() { return listOf(kGlobals); }
TeFieldList te_name_record_fields() { return listOf(kNameRecord); }
TeFieldList te_range_list_fields() { return listOf(kRangeList); }
TeFieldList te_link_fields() { return listOf(kLink); }
