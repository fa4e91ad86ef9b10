// Character classes of the engine's text: single bytes by the Windows-1252 tables, units of embedded
// objects, double-byte characters through the code page.
#include "TeCharClass.h"

#include "CharClass.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeHiddenText.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeMultiByte.h"
#include "TeRuns.h"
#include "TeSymbols.h"

#include <algorithm>

namespace {

// Answers which class bits a byte of text has, for callers that ask with a query mask.
// te_char_class_at finds the chunk, text and format of a document offset and calls the format's
// class hook, while te_default_char_class works on a byte array with a cursor standing at the
// byte. Bits gathered from embedded units, double-byte characters and single bytes go through
// finish, which adds the decimal, quote and catch-all bits and masks the word with the query.
// Helpers skip work the query does not ask for, so the words they return can be partial.
constexpr std::uint32_t kDoubleByte = 0x01000000;
constexpr std::uint32_t kUnitByte = 0x02000000;
constexpr std::uint32_t kQuoteBits = 0x3C000000;
constexpr std::uint32_t kOtherCharacter = 0x200000;
constexpr std::uint32_t kDecimalPoint = 0x80000;
constexpr std::uint32_t kDigit = 0x40000;
constexpr std::uint32_t kPunctuation = 0x40000000;
// The quote, punctuation, 0x400000, upper case and digit bits together: a character that has one
// of them does not get kOtherCharacter. The decimal point bit is not among them.
constexpr std::uint32_t kNamedClasses = 0x7C540000;

// Display symbols taking part in classes.
constexpr int kSymbolHyphen = 0;
constexpr int kSymbolDecimal = 1;
constexpr int kSymbolStraightSingle = 9;
constexpr int kSymbolStraightDouble = 10;
constexpr int kSymbolOpenSingle = 11;
constexpr int kSymbolCloseSingle = 12;
constexpr int kSymbolOpenDouble = 13;
constexpr int kSymbolCloseDouble = 14;

// The arguments the helpers share about one byte. absolute is the document offset of text[0], so
// the byte itself stands at absolute + index. length and code start as 1 and the byte's own value,
// and change once a double-byte character is found.
struct Probe {
    TeDocument* d;
    TeFormatCursor* cursor;
    const unsigned char* text;
    std::int32_t absolute;
    std::int32_t lowest;
    std::int32_t end;
    std::int32_t index;
    std::uint32_t query;
    bool doubleByteMode;
    std::int32_t length;  // the character's length for the break-class hook
    std::uint32_t code;
};

std::int32_t symbolCode(const TeGlobals* g, int symbol)
{
    return te_symbol_code(g->symbols[symbol]);
}

// The hidden flag counts here too, but only for text that te_text_hidden lets through:
// te_default_char_class has already answered 0 for the rest.
bool groupsUnits(const TeCharFormat* format)
{
    return format->unitValue > 0 || (format->flags & (kTeFormatUnits | kTeFormatHidden)) != 0;
}

// The place in the unit is the distance from the run's start modulo n. With a unitValue of 2, n is
// 3 and the bytes in turn get 0x02000806 (first), 0x02002000 (inside) and 0x02001036 (last). With
// n at 1 each byte is a first one, because k == 0 is tested before the last place.
std::uint32_t unitClass(const TeFormatCursor* cursor)
{
    // A unit value read from a file can be anything: below 0 it counts as 0
    // (units of one character), so a unit never has no characters.
    const std::int64_t n = std::int64_t{std::max<std::int32_t>(cursor->charFormat->unitValue, 0)} + 1;
    const TeFormatRun* run = te_char_run_at(cursor->document, cursor->offset, nullptr);
    const auto k = static_cast<std::int16_t>(static_cast<std::int16_t>(cursor->offset - run->offset) % n);
    if (k == 0) {
        return 0x02000806;
    }
    return k == n - 1 ? 0x02001036 : 0x02002000;
}

std::uint32_t controlClass(const TeGlobals* g, unsigned char c, std::uint32_t query)
{
    std::uint32_t cls = 0x40;
    // The codes are compared only when a bit of this group is asked for. The first match wins, and
    // a control byte that matches none gets 0x80, as del does in printableClass.
    if (query & 0xC780) {
        if (c == g->codes.paragraphEnd) {
            cls |= 0x101;
        } else if (c == g->codes.lineBreak) {
            cls |= 0x201;
        } else if (c == g->codes.tab) {
            cls |= 0x401;
        } else if (c == g->codes.containerBreak) {
            cls |= 0x4001;
        } else if (c == g->codes.pageBreak) {
            cls |= 0x8001;
        } else {
            cls |= 0x80;
        }
    }
    if (c == g->codes.code31) {
        // This code drops the 0x6 bits that the other control bytes get, and counts as blank
        // through the 0x1 in 0x39.
        return (cls & ~0x6u) | 0x39;
    }
    return cls | 0x6;
}

// A byte followed by a double-byte character, or by a run in another script, ends a word there.
bool endsBeforeOtherScript(Probe& p)
{
    if (p.doubleByteMode && (p.query & 0x6) && p.index + 1 < p.end &&
        (te_dbcs_char_class(p.index + 1, true, p.d, p.cursor, p.text, p.lowest, p.end, 0x1800, nullptr, nullptr) &
         0x1800)) {
        return true;
    }
    // Without a document offset (absolute is -1) the runs cannot be looked up, so a change of
    // script goes unnoticed.
    return p.absolute >= 0 && te_font_script_changes(p.cursor, p.absolute + p.index);
}

std::uint32_t printableClass(Probe& p, unsigned char c, std::int32_t hyphen, std::int32_t decimal)
{
    const TeGlobals* g = p.d->globals;
    if (c == g->codes.del) {
        return 0x80;
    }
    if (endsBeforeOtherScript(p)) {
        return 0x36;
    }
    const bool quoteClose = c == symbolCode(g, kSymbolOpenDouble) || c == symbolCode(g, kSymbolCloseDouble);
    // A comma gives 0x14 here and a letter reaches 0x30 below. The hyphen symbol gets 0x32, but
    // only when the query holds 0x2: otherwise hyphen is 0, which no printable byte equals, and a
    // '-' falls under this test like the comma.
    if ((c < '0' && c != symbolCode(g, kSymbolStraightSingle) && c != decimal && c != hyphen) || quoteClose) {
        return 0x14;
    }
    if (!(p.query & 0x36)) {
        return 0;
    }
    std::uint32_t cls = 0x10;
    if (c == hyphen) {
        cls |= 0x2;
    }
    if (c == decimal || (c >= 58 && c <= 64)) {
        return cls | 0x4;
    }
    return cls | 0x20;
}

// Upper case, digits and punctuation of a single byte, from the Windows-1252 tables.
std::uint32_t namedClass(unsigned char c, std::uint32_t query)
{
    if (!(query & 0xC0D40000)) {
        return 0;
    }
    const char ch = static_cast<char>(c);
    if (cp1252::IsUpper(ch)) {
        return kTeClassUpper;
    }
    if (cp1252::IsDigit(ch)) {
        return kDigit;
    }
    // Digits lie inside this range but have returned already, so '5' is a digit and ':' is
    // punctuation.
    return (c >= 33 && c <= 63) ? kPunctuation : 0;
}

// The bits combine: 0x04000000 marks a straight quote, 0x08000000 a single one, 0x10000000 an
// opening and 0x20000000 a closing one. A closing single quote is therefore 0x28000000.
std::uint32_t quoteClass(const TeGlobals* g, std::uint32_t code)
{
    const std::int32_t c = static_cast<std::int32_t>(code);
    if (c == symbolCode(g, kSymbolStraightSingle)) {
        return 0x0C000000;
    }
    if (c == symbolCode(g, kSymbolStraightDouble)) {
        return 0x04000000;
    }
    if (c == symbolCode(g, kSymbolOpenSingle)) {
        return 0x18000000;
    }
    if (c == symbolCode(g, kSymbolCloseSingle)) {
        return 0x28000000;
    }
    if (c == symbolCode(g, kSymbolOpenDouble)) {
        return 0x10000000;
    }
    return c == symbolCode(g, kSymbolCloseDouble) ? 0x20000000 : 0;
}

// Steps 9 to 11: the decimal point, quotes, the catch-all class, East Asian break classes.
std::uint32_t finish(Probe& p, std::uint32_t cls, std::int32_t decimal)
{
    const TeGlobals* g = p.d->globals;
    if (decimal != 0 && static_cast<std::int32_t>(p.code) == decimal) {
        cls |= kDecimalPoint;
    }
    if (p.query & kQuoteBits) {
        cls |= quoteClass(g, p.code);
    }
    if ((p.query & kOtherCharacter) && !(cls & kNamedClasses)) {
        cls |= kOtherCharacter;
    }
    // The hook sees only the first byte of a character: units and bytes with 0x1000 or 0x2000 set
    // are left out. Its answer replaces the whole word, so it must keep the bits it was given.
    if ((p.query & 0x30006) && !(cls & 0x02003000) && p.d->hooks.dbcsBreakClasses) {
        cls = p.d->hooks.dbcsBreakClasses(p.d, p.text + p.index, p.length, p.cursor->charFormat, p.cursor->font, cls);
    }
    return cls & p.query;
}

// The 0x1000 bit of the answer tells the second byte from the first. Only the first byte looks
// ahead, to index + 2, where the next character starts: a single-byte neighbour adds 0x36, a
// double-byte one of another type 0x24.
std::uint32_t doubleByteClass(Probe& p, std::uint32_t answer, std::uint16_t type)
{
    std::uint32_t cls = answer | kDoubleByte | 0x2;
    const bool second = (answer & 0x1000) != 0;
    if (answer & 0x1) {
        cls |= second ? 0x24 : 0x4;
    }
    if (type & 0x08) {
        cls |= 0x400000;
    }
    if (p.index + 1 < p.end) {
        p.length = 2;
    }
    if (!second && (p.query & 0x6) && p.index + 2 < p.end) {
        std::uint16_t nextType = 0;
        const std::uint32_t next =
            te_dbcs_char_class(p.index + 2, true, p.d, p.cursor, p.text, p.lowest, p.end, 0x1800, &nextType, nullptr);
        if (!(next & 0x1800)) {
            cls |= 0x36;
        } else if (nextType != type) {
            cls |= 0x24;
        }
    }
    return cls;
}

} // namespace

std::uint32_t te_default_char_class(TeDocument* d, TeFormatCursor* cursor, const unsigned char* text,
                                    std::int32_t absoluteOffset, std::int32_t lowest, std::int32_t end,
                                    std::int32_t index, std::uint32_t query)
{
    const TeCharFormat* format = cursor->charFormat;
    if (te_text_hidden(d, format)) {
        return 0;
    }
    Probe p{d, cursor, text, absoluteOffset, lowest, end, index, query, false, 1, text[index]};
    // A query for nothing but 0x100, 0x200 and 0x400 is answered from the byte alone, even in a
    // double-byte font.
    p.doubleByteMode = (cursor->font->charsetWord & 0x4000) && (query & ~0x0700u);
    // The 0x3000 query of te_inside_sequence gets past this test through its 0x2000 bit, and so
    // still reaches unitClass.
    if (!(query & ~0x1800u) && !p.doubleByteMode) {
        return 0;
    }
    const TeGlobals* g = d->globals;
    const std::int32_t hyphen = (query & 0x2) ? symbolCode(g, kSymbolHyphen) : 0;
    const std::int32_t decimal = (query & kDecimalPoint) ? symbolCode(g, kSymbolDecimal) : 0;
    std::uint32_t cls = 0;
    if (groupsUnits(format)) {
        cls = unitClass(cursor);
        if (p.doubleByteMode) {
            return finish(p, cls, decimal);
        }
    } else if (p.doubleByteMode) {
        std::uint16_t type = 0;
        std::uint32_t code = p.code;
        const std::uint32_t answer = te_dbcs_char_class(index, false, d, cursor, text, lowest, end, query, &type, &code);
        if (answer & 0x1800) {
            // From here the decimal and quote tests compare the whole character's code, not its
            // first byte.
            p.code = code;
            return finish(p, doubleByteClass(p, answer, type), decimal);
        }
    }
    const unsigned char c = text[index];
    // Asked for alone, the blank bit is set for every byte up to 32, without a look at the control
    // codes.
    if (query == 1) {
        return finish(p, cls | (c <= 32 ? 1u : 0u), decimal);
    }
    if (!(query & ~0x3800u)) {
        return finish(p, cls, decimal);
    }
    if (c < 32) {
        cls |= controlClass(g, c, query);
    } else if (c == 32) {
        cls |= 0x7;
    } else {
        cls |= printableClass(p, c, hyphen, decimal);
    }
    cls |= namedClass(c, query);
    return finish(p, cls, decimal);
}

// Answers 0 when the offset has no text or the format has no class hook.
std::uint32_t te_char_class_at(TeDocument* d, std::int32_t offset, std::uint32_t query)
{
    TeMemHandle text = kTeNullHandle;
    std::int32_t available = 0;
    const char* at = te_chunk_text_at(d, offset, &text, &available);
    if (!at) {
        return 0;
    }
    const TeTextChunk* chunk = te_chunk_at_offset(d, offset, nullptr, false, false);
    // Copied out while the chunk records are still locked; the chunk pointer is not used after the
    // unlock.
    const std::int32_t begin = chunk->begin;
    const std::int32_t length = chunk->end - chunk->begin;
    te_unlock_memory(d->chunks);
    TeFormatCursor cursor{};
    te_cursor_at(d, offset, &cursor, false);
    // Steps back to the chunk's first byte, because the hook takes an index from there together
    // with the chunk's begin.
    const auto* bytes = reinterpret_cast<const unsigned char*>(at) - (offset - begin);
    const TeCharClassProc proc = cursor.charFormat->hooks.charClass;
    const std::uint32_t cls = proc ? proc(d, &cursor, bytes, begin, 0, length, offset - begin, query) : 0;
    te_cursor_at(d, 0, nullptr, false);
    te_unlock_memory(text);
    return cls;
}

// Bytes of an embedded unit after its first count as inside as well, since unitClass gives them
// 0x2000 or 0x1000.
bool te_inside_sequence(TeDocument* d, std::int32_t offset)
{
    return offset > 0 && offset < d->textLength && (te_char_class_at(d, offset, kTeClassInSequence) & kTeClassInSequence);
}
