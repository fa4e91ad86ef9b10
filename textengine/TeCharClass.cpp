// Single-byte character classes. Double-byte text, quotes and East Asian break classes come with the
// multi-byte support; here every byte stands alone.
#include "TeCharClass.h"

#include "TeDocument.h"
#include "TeGlobals.h"
#include "TeRuns.h"

namespace {

// Works out the class bits of one byte and returns those the query asks for. Hidden text and
// formats with units are settled first, from the format alone; other bytes go to the control,
// blank or printable case, and the letter bits are added before the final mask.
std::uint32_t unitClass(const TeFormatCursor* cursor)
{
    const std::int32_t n = cursor->charFormat->unitValue + 1;
    const TeFormatRun* run = te_char_run_at(cursor->document, cursor->offset, nullptr);
    // The position in the run, counted in groups of n, picks the class. With unitValue 2, n is 3
    // and offsets 0, 1 and 2 give first, middle and last; with n of 1 each offset is a first.
    const auto k = static_cast<std::int16_t>((cursor->offset - run->offset) % n);
    if (k == 0) {
        return 0x02000806;
    }
    return k == n - 1 ? 0x02001036 : 0x02002000;
}

std::uint32_t controlClass(const TeGlobals* g, unsigned char c, std::uint32_t query)
{
    std::uint32_t cls = 0x40;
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
    return cls | 0x6;
}

std::uint32_t printableClass(const TeGlobals* g, unsigned char c, std::uint32_t query)
{
    if (c == g->codes.del) {
        return 0x80;
    }
    // '(' is 40, below '0' at 48, and stops here; the apostrophe goes on and ends like a letter,
    // with 0x30.
    if (c < '0' && c != '\'' && c != '-' && c != '.') {
        return 0x14;
    }
    if (c == 0x93 || c == 0x94) {
        return 0x14;
    }
    if (!(query & 0x36)) {
        return 0;
    }
    if (c == '-') {
        return 0x10 | 0x2;
    }
    if (c == '.' || (c >= 58 && c <= 64)) {
        return 0x10 | 0x4;
    }
    return 0x10 | 0x20;
}

std::uint32_t letterClass(unsigned char c, std::uint32_t query)
{
    if (!(query & 0xC0D40000)) {
        return 0;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0x100000;
    }
    if (c >= '0' && c <= '9') {
        return 0x40000;
    }
    return (c >= 33 && c <= 63) ? 0x40000000 : 0;
}

} // namespace

std::uint32_t te_default_char_class(TeDocument* d, TeFormatCursor* cursor, const unsigned char* text, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t index, std::uint32_t query)
{
    const TeCharFormat* format = cursor->charFormat;
    if ((d->attributes & kTeAttrHideHidden) && format->styles[kTeStyleHidden]) {
        return 0;
    }
    if ((query & ~0x1800u) == 0) {
        return 0;
    }
    if (format->unitValue > 0 || (format->flags & (0x20 | kTeFormatHidden))) {
        return unitClass(cursor) & query;
    }
    const unsigned char c = text[index];
    // Asked alone, this bit covers every byte up to 32. In a wider query a control byte gets it
    // only if it is one of the five codes in controlClass.
    if (query == 1) {
        return c <= 32 ? 1 : 0;
    }
    // Bits 0x800 to 0x2000 come only from unitClass, so ordinary text cannot match them.
    if ((query & ~0x3800u) == 0) {
        return 0;
    }
    const TeGlobals* g = d->globals;
    std::uint32_t cls = 0;
    if (c < 32) {
        cls = controlClass(g, c, query);
    } else if (c == 32) {
        cls = 0x1 | 0x6;
    } else {
        cls = printableClass(g, c, query);
    }
    cls |= letterClass(c, query);
    return cls & query;
}
