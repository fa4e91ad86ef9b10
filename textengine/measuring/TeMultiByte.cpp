// Double-byte characters, the line-break classes of four East Asian character sets, character types,
// typographic quotes and 16-bit text.
#include "TeMultiByte.h"

#include "TeChunks.h"
#include "TeCodePage.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeRuns.h"
#include "TeSymbols.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Lists of 16-bit codes, single bytes by value and double-byte characters as first << 8 | second,
// built from inclusive ranges.
struct Range {
    std::uint16_t first;
    std::uint16_t last;
};

// Appends each range's codes in the order given; {0xA1, 0xA5} gives the five codes 0xA1 to 0xA5.
// Ranges are neither sorted nor checked for overlap, which is enough for a linear search.
std::vector<std::uint16_t> expand(std::initializer_list<Range> ranges)
{
    std::vector<std::uint16_t> codes;
    for (const Range& r : ranges) {
        // The counter is wider than the codes, so a range ending at 0xFFFF would still end the
        // loop instead of wrapping to 0.
        for (std::uint32_t c = r.first; c <= r.last; ++c) {
            codes.push_back(static_cast<std::uint16_t>(c));
        }
    }
    // te_find_code16 gets a bare pointer without a length and stops at this zero. Code 0 can
    // therefore not be a member of a list.
    codes.push_back(0);
    return codes;
}

// The two lists of one character set, both zero-terminated by expand. The charSet value is
// compared with the low 12 bits of a font's charsetWord.
struct BreakLists {
    int charSet;
    std::vector<std::uint16_t> noBreakBefore;
    std::vector<std::uint16_t> noBreakAfter;
};

// The table is built on the first call and shared from then on, so callers may keep pointers into
// its lists. A new character set needs the array size raised as well as an entry added.
const std::array<BreakLists, 4>& breakLists()
{
    static const std::array<BreakLists, 4> lists = {{
        {128,
         expand({{0x21, 0x21}, {0x25, 0x25}, {0x29, 0x29}, {0x2C, 0x2C}, {0x2E, 0x2E}, {0x3F, 0x3F}, {0x5D, 0x5D},
                 {0x7D, 0x7D}, {0xA1, 0xA5}, {0xA7, 0xA7}, {0xA9, 0xB0}, {0xDE, 0xDF}, {0x8141, 0x814B},
                 {0x8152, 0x8155}, {0x8158, 0x8158}, {0x815B, 0x815B}, {0x8166, 0x8166}, {0x8168, 0x8168},
                 {0x816A, 0x816A}, {0x816C, 0x816C}, {0x816E, 0x816E}, {0x8170, 0x8170}, {0x8172, 0x8172},
                 {0x8174, 0x8174}, {0x8176, 0x8176}, {0x8178, 0x8178}, {0x817A, 0x817A}, {0x818B, 0x818E},
                 {0x8191, 0x8191}, {0x8193, 0x8193}, {0x81F1, 0x81F1}, {0x829F, 0x829F}, {0x82A1, 0x82A1},
                 {0x82A3, 0x82A3}, {0x82A5, 0x82A5}, {0x82A7, 0x82A7}, {0x82C1, 0x82C1}, {0x82E1, 0x82E1},
                 {0x82E3, 0x82E3}, {0x82E5, 0x82E5}, {0x82EC, 0x82EC}, {0x8340, 0x8340}, {0x8342, 0x8342},
                 {0x8344, 0x8344}, {0x8346, 0x8346}, {0x8348, 0x8348}, {0x8362, 0x8362}, {0x8383, 0x8383},
                 {0x8385, 0x8385}, {0x8387, 0x8387}, {0x838E, 0x838E}, {0x8395, 0x8396}}),
         expand({{0x24, 0x24}, {0x28, 0x28}, {0x5B, 0x5C}, {0x7B, 0x7B}, {0xA2, 0xA2}, {0x8165, 0x8165},
                 {0x8167, 0x8167}, {0x8169, 0x8169}, {0x816B, 0x816B}, {0x816D, 0x816D}, {0x816F, 0x816F},
                 {0x8171, 0x8171}, {0x8173, 0x8173}, {0x8175, 0x8175}, {0x8177, 0x8177}, {0x8179, 0x8179},
                 {0x818F, 0x8190}, {0x8192, 0x8192}})},
        {129,
         expand({{0x21, 0x21}, {0x25, 0x25}, {0x29, 0x29}, {0x2C, 0x2C}, {0x2E, 0x2E}, {0x3A, 0x3B}, {0x3F, 0x3F},
                 {0x5D, 0x5D}, {0x7D, 0x7D}, {0xA1A2, 0xA1A2}, {0xA1AF, 0xA1AF}, {0xA1B1, 0xA1B1}, {0xA1B3, 0xA1B3},
                 {0xA1B5, 0xA1B5}, {0xA1B7, 0xA1B7}, {0xA1B9, 0xA1B9}, {0xA1BB, 0xA1BB}, {0xA1BD, 0xA1BD},
                 {0xA1C6, 0xA1C9}, {0xA1CB, 0xA1CB}, {0xA3A1, 0xA3A1}, {0xA3A5, 0xA3A5}, {0xA3A9, 0xA3A9},
                 {0xA3AC, 0xA3AC}, {0xA3AE, 0xA3AE}, {0xA3BA, 0xA3BB}, {0xA3BF, 0xA3BF}, {0xA3DC, 0xA3DD},
                 {0xA3FD, 0xA3FD}}),
         expand({{0x28, 0x28}, {0x5B, 0x5C}, {0x7B, 0x7B}, {0xA1AE, 0xA1AE}, {0xA1B0, 0xA1B0}, {0xA1B2, 0xA1B2},
                 {0xA1B4, 0xA1B4}, {0xA1B6, 0xA1B6}, {0xA1B8, 0xA1B8}, {0xA1BA, 0xA1BA}, {0xA1BC, 0xA1BC},
                 {0xA3A4, 0xA3A4}, {0xA3A8, 0xA3A8}, {0xA3DB, 0xA3DC}, {0xA3FB, 0xA3FB}})},
        {134,
         expand({{0x21, 0x21}, {0x29, 0x29}, {0x2C, 0x2C}, {0x2E, 0x2E}, {0x3A, 0x3B}, {0x3F, 0x3F}, {0x5D, 0x5D},
                 {0x7D, 0x7D}, {0xA1A2, 0xA1AD}, {0xA1AF, 0xA1AF}, {0xA1B1, 0xA1B1}, {0xA1B3, 0xA1B3},
                 {0xA1B5, 0xA1B5}, {0xA1B7, 0xA1B7}, {0xA1B9, 0xA1B9}, {0xA1BB, 0xA1BB}, {0xA1BD, 0xA1BD},
                 {0xA1BF, 0xA1BF}, {0xA1C3, 0xA1C3}, {0xA3A1, 0xA3A2}, {0xA3A7, 0xA3A7}, {0xA3A9, 0xA3A9},
                 {0xA3AC, 0xA3AC}, {0xA3AE, 0xA3AE}, {0xA3BA, 0xA3BB}, {0xA3BF, 0xA3BF}, {0xA3DD, 0xA3DD},
                 {0xA3E0, 0xA3E0}, {0xA3FC, 0xA3FD}}),
         expand({{0x28, 0x28}, {0x5B, 0x5B}, {0x7B, 0x7B}, {0xA1AE, 0xA1AE}, {0xA1B0, 0xA1B0}, {0xA1B2, 0xA1B2},
                 {0xA1B4, 0xA1B4}, {0xA1B6, 0xA1B6}, {0xA1B8, 0xA1B8}, {0xA1BA, 0xA1BA}, {0xA1BC, 0xA1BC},
                 {0xA1BE, 0xA1BE}, {0xA3A8, 0xA3A8}, {0xA3AE, 0xA3AE}, {0xA3B0, 0xA3B9}, {0xA3DB, 0xA3DB},
                 {0xA3FB, 0xA3FB}})},
        {136,
         expand({{0x21, 0x21}, {0x29, 0x29}, {0x2C, 0x2C}, {0x2E, 0x2E}, {0x3A, 0x3B}, {0x3F, 0x3F}, {0x5D, 0x5D},
                 {0x7D, 0x7D}, {0xA141, 0xA15C}, {0xA15E, 0xA15E}, {0xA160, 0xA160}, {0xA162, 0xA162},
                 {0xA164, 0xA164}, {0xA166, 0xA166}, {0xA168, 0xA168}, {0xA16A, 0xA16A}, {0xA16C, 0xA16C},
                 {0xA16E, 0xA16E}, {0xA170, 0xA170}, {0xA172, 0xA172}, {0xA174, 0xA174}, {0xA176, 0xA176},
                 {0xA178, 0xA178}, {0xA17A, 0xA17A}, {0xA17C, 0xA17C}, {0xA17E, 0xA17E}, {0xA1A2, 0xA1A2},
                 {0xA1A4, 0xA1A4}, {0xA1A6, 0xA1A6}, {0xA1A8, 0xA1A8}, {0xA1AA, 0xA1AA}, {0xA1AC, 0xA1AC}}),
         expand({{0x28, 0x28}, {0x5B, 0x5B}, {0x7B, 0x7B}, {0xA15D, 0xA15D}, {0xA15F, 0xA15F}, {0xA161, 0xA161},
                 {0xA163, 0xA163}, {0xA165, 0xA165}, {0xA167, 0xA167}, {0xA169, 0xA169}, {0xA16B, 0xA16B},
                 {0xA16D, 0xA16D}, {0xA16F, 0xA16F}, {0xA171, 0xA171}, {0xA173, 0xA173}, {0xA175, 0xA175},
                 {0xA177, 0xA177}, {0xA179, 0xA179}, {0xA17B, 0xA17B}, {0xA17D, 0xA17D}, {0xA1A1, 0xA1A1},
                 {0xA1A3, 0xA1A3}, {0xA1A5, 0xA1A5}, {0xA1A7, 0xA1A7}, {0xA1A9, 0xA1A9}, {0xA1AB, 0xA1AB}})},
    }};
    return lists;
}

// Accepts the byte-order mark as it reads in either byte order, so it tells only that a mark is
// there, not which order the text has.
bool isMark(std::uint16_t unit)
{
    return unit == 0xFEFF || unit == 0xFFFE;
}

// The lookup depends on the font's code page alone; the font's locale is not consulted. For length
// 2, code is first << 8 | second.
std::uint16_t typingLocaleTypes(const TeFontEntry* font, std::uint32_t code, std::int32_t length)
{
    return te_char_types(font->codePage, code, length);
}

} // namespace

// Tells whether the byte at index is a single byte, the first of a pair or the second. The value
// alone cannot decide it, since many second bytes are also valid lead bytes. With knownStart the
// caller vouches that a character begins at index and the search back is skipped. Otherwise lowest
// must itself be a character start, because pairing may be counted from there.
std::uint32_t te_dbcs_byte_kind(std::int32_t index, std::uint16_t codePage, const unsigned char* text,
                                std::int32_t lowest, bool knownStart)
{
    if (!knownStart && index > lowest) {
        // Back to the nearest byte that cannot begin a pair; from just after it, pairs are certain.
        std::int32_t scan = index - 1;
        // A byte that is no lead byte ends a character, whether it is a single or a second byte,
        // so the byte after it starts one. The scan also stops below lowest.
        while (scan >= lowest && te_is_lead_byte(codePage, text[scan])) {
            --scan;
        }
        std::int32_t at = scan + 1;
        // Steps over whole characters up to index; passing it means that index lies inside a pair.
        // With bytes 0x61 0x81 0x81 0x41 in code page 932, index 2 starts at 1 and jumps to 3, so
        // it is a second byte. Index 3 is reached exactly, so 0x41 is a single byte.
        while (at < index) {
            at += te_is_lead_byte(codePage, text[at]) ? 2 : 1;
        }
        if (at > index) {
            return kTeDbcsSecondByte;
        }
    }
    return te_is_lead_byte(codePage, text[index]) ? kTeDbcsFirstByte : 0;
}

// Classifies the double-byte character that covers index, whichever of its two bytes index points
// at. For a single byte it returns 0, sets a given type to 0 and leaves code unwritten, so the
// caller must handle that case itself.
std::uint32_t te_dbcs_char_class(std::int32_t index, bool knownStart, TeDocument* d, TeFormatCursor* cursor,
                                 const unsigned char* text, std::int32_t lowest, std::int32_t end, std::uint32_t query,
                                 std::uint16_t* type, std::uint32_t* code)
{
    const TeFontEntry* font = cursor->font;
    const std::uint32_t kind = te_dbcs_byte_kind(index, font->codePage, text, lowest, knownStart);
    if (type) {
        *type = 0;
    }
    if (kind == 0) {
        return 0;
    }
    // These values stay for a first byte with nothing after it before end: it is looked up as a
    // character of length 1, though the result still carries the first-byte kind.
    std::uint32_t character = text[index];
    std::int32_t length = 1;
    std::int32_t start = index;
    if (kind == kTeDbcsSecondByte && index > lowest) {
        // For the bytes 0x81 0x41 both indexes give 0x8141; from the second byte the start moves
        // back one, so that the type hook below sees the whole pair.
        character = static_cast<std::uint32_t>(text[index - 1]) << 8 | text[index];
        length = 2;
        start = index - 1;
    } else if (kind == kTeDbcsFirstByte && index + 1 < end) {
        character = static_cast<std::uint32_t>(text[index]) << 8 | text[index + 1];
        length = 2;
    }
    std::uint32_t cls = kind;
    // The type lookup is made only when the query asks for something it can answer. The blank bit
    // is then reported even if another bit caused the lookup.
    if (query & 0xC0D40001) {
        const std::uint16_t types = typingLocaleTypes(font, character, length);
        if (types & kTeTypeBlank) {
            cls |= 0x1;
        }
        // One bit of this mask is enough to bring in all four results below, so the returned class
        // may hold bits the caller did not ask for.
        if (query & 0xC0D40000) {
            cls |= (types & kTeTypePunct) ? 0x40000000u : 0u;
            cls |= (types & kTeTypeUpper) ? 0x100000u : 0u;
            cls |= (types & kTeTypeLower) ? 0x200000u : 0u;
            cls |= (types & kTeTypeDigit) ? 0x40000u : 0u;
        }
    }
    // Without a hook the type keeps the 0 stored above.
    if (type && d->hooks.charType) {
        *type = d->hooks.charType(d, text + start, length, cursor->charFormat, font);
    }
    if (code) {
        *code = character;
    }
    return cls;
}

// True when the character after absoluteOffset opens a new character run whose font differs in
// code page, requested character set or locale. The cursor must stand at that offset, since its
// font and nextCharRun are taken as they are.
bool te_font_script_changes(const TeFormatCursor* cursor, std::int32_t absoluteOffset)
{
    if (absoluteOffset <= 0) {
        return false;
    }
    TeDocument* d = cursor->document;
    const std::int32_t next = cursor->nextCharRun;
    if (next >= te_record_count(d->charRuns)) {
        return false;
    }
    const TeFormatRun* run = static_cast<const TeFormatRun*>(te_record_pointer(d->charRuns, next, false));
    // Only a run starting at the very next character counts: for offset 9 it must start at 10. A
    // run at or past the end of the text has no character to compare.
    if (run->offset != absoluteOffset + 1 || run->offset >= d->textLength) {
        return false;
    }
    const TeFontEntry* other = te_font_record(d, te_char_format_record(d, run->index)->fontIndex);
    const TeFontEntry* current = cursor->font;
    // A different font entry is not enough; two entries that differ in other fields only, yet
    // agree in these three, count as no change.
    return other->codePage != current->codePage || other->charsetAsked != current->charsetAsked ||
           other->locale != current->locale;
}

// Linear search up to the zero terminator; a list without one would be read past its end.
bool te_find_code16(const std::uint16_t* list, std::uint32_t code)
{
    for (; *list; ++list) {
        if (*list == code) {
            return true;
        }
    }
    return false;
}

// Adds 0x20000 to the class for a character in the set's noBreakBefore list and 0x10000 for one in
// noBreakAfter. Fonts of other character sets get the class back unchanged.
std::uint32_t te_default_dbcs_break_classes(TeDocument*, const unsigned char* character, std::int32_t length,
                                            const TeCharFormat*, const TeFontEntry* font, std::uint32_t cls)
{
    const std::uint32_t code = length == 2 ? (static_cast<std::uint32_t>(character[0]) << 8 | character[1])
                                           : character[0];
    // The top four bits of the word are no part of the character set and would defeat the
    // comparison.
    const int charSet = font->charsetWord & 0x0FFF;
    for (const BreakLists& lists : breakLists()) {
        if (lists.charSet != charSet) {
            continue;
        }
        // This list is searched first and ends the search, so a code in both lists, such as 0xA2
        // in set 128, gets 0x20000 alone.
        if (te_find_code16(lists.noBreakBefore.data(), code)) {
            return cls | 0x20000;
        }
        if (te_find_code16(lists.noBreakAfter.data(), code)) {
            return cls | 0x10000;
        }
        return cls;
    }
    return cls;
}

std::uint16_t te_default_char_type(TeDocument*, const unsigned char* character, std::int32_t length,
                                   const TeCharFormat*, const TeFontEntry* font)
{
    const std::uint32_t code = length == 2 ? (static_cast<std::uint32_t>(character[0]) << 8 | character[1])
                                           : character[0];
    std::uint16_t types = te_char_script_types(font->codePage, code, length);
    // The length, not the table, decides between 0x40 for one byte and 0x80 for two, so exactly
    // one of them is set. Script types 0x1C3 with length 2 become 0x183 here and 0x180 after the
    // mask below.
    types = static_cast<std::uint16_t>((types & ~0xC0u) | (length == 1 ? 0x40u : 0x80u));
    return static_cast<std::uint16_t>(types & 0x01F0);
}

// Chooses the opening or closing form of a typed quote from the text before it and writes its
// bytes to out. Without bit 0x04000000 in the class, out and outLength stay untouched, so the
// caller must have set them beforehand.
void te_default_smart_quotes(TeDocument* d, std::int32_t offset, std::uint32_t cls, unsigned char* out,
                             std::int32_t* outLength)
{
    if (!(cls & 0x04000000)) {
        return;
    }
    std::int32_t index = 0;
    TeTextChunk* chunk = te_chunk_at_offset(d, offset, &index, false, true);
    // What is needed from the chunk is copied out first, as the chunk pointer is not used after
    // d->chunks is unlocked.
    const std::int32_t begin = chunk->begin;
    const std::int32_t length = chunk->end - chunk->begin;
    const TeMemHandle textHandle = chunk->text;
    te_unlock_memory(d->chunks);
    const auto* text = static_cast<const unsigned char*>(te_lock_memory(textHandle));
    TeFormatCursor cursor{};
    // At the start of the chunk there is nothing before the quote, which counts as following a
    // blank and gives the opening form.
    bool afterBlank = offset <= begin;
    for (std::int32_t at = offset - 1; !afterBlank && at >= begin; --at) {
        te_cursor_at(d, at, &cursor, false);
        const TeCharClassProc proc = cursor.charFormat->hooks.charClass;
        const std::uint32_t before = proc ? proc(d, &cursor, text, begin, 0, length, at - begin, 0x3501) : 0;
        // Made before the continue and the break, so each positioning of the cursor is followed by
        // this call on all ways through the loop.
        te_cursor_at(d, 0, nullptr, false);
        // Bytes with a 0x3000 bit are passed over in search of an earlier one. At the chunk's
        // first byte there is none, so that byte's own blank bit decides.
        if ((before & 0x3000) && at > begin) {
            continue;
        }
        afterBlank = (before & 0x1) != 0;
        break;
    }
    te_unlock_memory(textHandle);
    const bool single = (cls & 0x08000000) != 0;
    // Entries 11 and 12 are the single opening and closing quotes, 13 and 14 the double ones. A
    // single quote after a letter gives 12.
    const int symbol = afterBlank ? (single ? 11 : 13) : (single ? 12 : 14);
    const unsigned char* characters = d->globals->symbols[symbol];
    *outLength = te_copy_symbol(characters + 1, out, characters[0]);
}

// Turns bytes into 16-bit units and returns the number of units. Text with a byte-order mark is
// copied as it is, mark included; other text becomes one unit per byte. With a null destination
// nothing is written, and the result is nonzero for marked text only.
std::int32_t te_default_text_in(const unsigned char* source, std::uint16_t* destination, const TeCharFormat*,
                                std::int32_t byteCount)
{
    if (byteCount <= 0) {
        return 0;
    }
    // The even count is tested first, so that a single byte never leads to a read of source[1].
    const bool marked = byteCount % 2 == 0 && isMark(static_cast<std::uint16_t>(source[0] | source[1] << 8));
    if (!destination) {
        return marked ? byteCount / 2 : 0;
    }
    if (marked) {
        std::copy(source, source + byteCount, reinterpret_cast<unsigned char*>(destination));
        return byteCount / 2;
    }
    // From the end, so that the destination may be the source's own block grown in place.
    for (std::int32_t i = byteCount - 1; i >= 0; --i) {
        // Unit i covers bytes 2i and 2i + 1, which never lie below i. Writing unit 3 touches bytes
        // 6 and 7, while source bytes 0 to 2 are still to be read.
        destination[i] = source[i];
    }
    return byteCount;
}

// Writes one byte for each unit and drops the other half, so the text must fit in single bytes. A
// leading mark is not written: a mark and two characters give 2 bytes.
std::int32_t te_default_text_out(const std::uint16_t* source, unsigned char* destination, const TeCharFormat*,
                                 std::int32_t unitCount)
{
    if (unitCount <= 0) {
        return 0;
    }
    const bool marked = isMark(source[0]);
    const bool highByte = source[0] == 0xFEFF;
    std::int32_t written = 0;
    for (std::int32_t i = marked ? 1 : 0; i < unitCount; ++i) {
        destination[written++] = static_cast<unsigned char>(highByte ? source[i] >> 8 : source[i] & 0xFF);
    }
    return written;
}

// Removes a leading mark in place, exchanges the bytes of the units if needed and returns the new
// count. A text of just a mark becomes a zero unit with count 0.
std::int32_t te_normalize_wide_text(std::uint16_t* text, std::int32_t count, bool swap)
{
    if (count <= 0) {
        return count;
    }
    // Settled before the mark is removed, because the shift overwrites text[0].
    const bool swapped = swap || text[0] == 0xFEFF;
    if (isMark(text[0])) {
        std::copy(text + 1, text + count, text);
        // The shift leaves the last unit doubled at the end; clearing it keeps the old character
        // from staying behind the shortened text.
        text[count - 1] = 0;
        --count;
    }
    if (swapped) {
        for (std::int32_t i = 0; i < count; ++i) {
            text[i] = static_cast<std::uint16_t>(text[i] << 8 | text[i] >> 8);
        }
    }
    return count;
}
