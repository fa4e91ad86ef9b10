// The names of a font entry as stored: terminated names become counted ones of at most 62 characters.
#include "TeFontNames.h"

#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"

#include <algorithm>
#include <cstring>

namespace {

// A terminated name becomes a length byte and at most 62 characters, terminated.
void normalizeName(unsigned char* field)
{
    const std::size_t length = std::min<std::size_t>(strnlen(reinterpret_cast<const char*>(field), 64), 62);
    unsigned char copy[64] = {};
    std::memcpy(copy + 1, field, length);
    copy[0] = static_cast<unsigned char>(length);
    std::memcpy(field, copy, 64);
}

} // namespace

void te_normalize_font_names(TeFontEntry* font)
{
    if (font->flags & kTeFontNameTerminated) {
        normalizeName(font->name);
        font->flags &= static_cast<std::uint16_t>(~kTeFontNameTerminated);
    }
    if (font->flags & kTeFontAltTerminated) {
        normalizeName(font->altName);
        font->flags &= static_cast<std::uint16_t>(~kTeFontAltTerminated);
    }
    font->name[0] = std::min<unsigned char>(font->name[0], 63);
    font->altName[0] = std::min<unsigned char>(font->altName[0], 63);
}
