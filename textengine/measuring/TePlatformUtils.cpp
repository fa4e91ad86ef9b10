// Colour, style, fixed-point, rectangle, symbol, font-name and case helpers of the engine.
#include "TePlatformUtils.h"

#include "CharClass.h"
#include "MulDiv.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeLayoutAndFormatFlags.h"
#include "TeRectSet.h"
#include "TeRects.h"

#include <algorithm>
#include <cstring>

namespace {

// Spreads an 8-bit channel over 16 bits with a low byte of 255, except that 0 stays 0, so black is
// exactly zero. For example 1 becomes 511 and 255 becomes 65535; shifting right by 8, as
// te_color_to_colorref does, gives the original byte back.
std::uint16_t widen(std::uint8_t channel)
{
    return channel ? static_cast<std::uint16_t>(channel * 256 + 255) : 0;
}

// Takes a 64-bit value so that the caller's sum is limited before it is narrowed to 32 bits.
std::int32_t clampDevice(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kTeDeviceLimit, kTeDeviceLimit));
}

// A terminated name becomes a length byte and at most 62 characters, terminated.
void normalizeName(unsigned char* field)
{
    // The field is 64 bytes long and may lack a terminator, so the scan stops there. The cap of 62
    // leaves room for the length byte in front and a zero at the end.
    const std::size_t length = std::min<std::size_t>(strnlen(reinterpret_cast<const char*>(field), 64), 62);
    // The characters move up by one byte within the same field, so they are assembled in a
    // separate buffer; its zero fill supplies the terminator and clears leftovers of the old name.
    unsigned char copy[64] = {};
    std::memcpy(copy + 1, field, length);
    copy[0] = static_cast<unsigned char>(length);
    std::memcpy(field, copy, 64);
}

} // namespace

void te_rgb_to_color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, TeColor* out)
{
    *out = TeColor{widen(red), widen(green), widen(blue), 0};
}

// Keeps the high byte of each channel and packs red lowest, then green, then blue. Red 0xFFFF with
// the other two at zero gives 0x0000FF.
std::uint32_t te_color_to_colorref(const TeColor* color)
{
    return static_cast<std::uint32_t>(color->blue >> 8) << 16 | static_cast<std::uint32_t>(color->green >> 8) << 8 |
           static_cast<std::uint32_t>(color->red >> 8);
}

// The fourth field of TeColor takes no part in the comparison. The channels are compared at their
// full 16 bits, so colours that give the same colorref can still differ here.
bool te_same_rgb(const TeColor* a, const TeColor* b)
{
    return a->red == b->red && a->green == b->green && a->blue == b->blue;
}

bool te_is_transparent_colour(const TeGlobals* globals, const TeColor* colour)
{
    return te_same_rgb(colour, &globals->secondBackground);
}

// Any non-zero value sets its bit, so magnitudes are lost: a style holding 6 comes back from
// te_style_bits_to_values as -1.
std::uint32_t te_style_values_to_bits(const TeCharFormat* format)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 32; ++i) {
        if (format->styles[i]) {
            bits |= 1u << i;
        }
    }
    return bits;
}

// Overwrites all 32 values, including those whose bit is clear, which become 0.
void te_style_bits_to_values(std::uint32_t mask, TeCharFormat* format)
{
    for (int i = 0; i < 32; ++i) {
        format->styles[i] = (mask & (1u << i)) ? -1 : 0;
    }
}

std::uint64_t te_fixed_divide(std::int32_t a, std::int32_t b)
{
    // Only the low 16 bits of b count, as a signed number. The zero test has to follow the
    // narrowing, since a b of 0x10000 also becomes 0.
    const auto divisor = static_cast<std::int16_t>(b);
    if (divisor == 0) {
        return 0;
    }
    // Widened before scaling so that the product cannot overflow. For a = 6 and b = 12 the
    // dividend is 393216, giving a quotient of 32768, which is one half in 16.16, and a remainder
    // of 0.
    const std::int64_t dividend = static_cast<std::int64_t>(a) * 65536;
    const auto quotient = static_cast<std::uint32_t>(static_cast<std::int32_t>(dividend / divisor));
    const auto remainder = static_cast<std::uint32_t>(static_cast<std::int32_t>(dividend % divisor));
    // Both halves pass through unsigned 32-bit values first; a negative quotient would otherwise
    // extend its sign over the remainder.
    return static_cast<std::uint64_t>(remainder) << 32 | quotient;
}

std::int32_t te_fixed_multiply(std::int32_t value, std::int32_t factor)
{
    return MulDiv(value, factor, 65536);
}

std::int32_t te_fixed_divide_by(std::int32_t value, std::int32_t factor)
{
    // A zero factor in stored data stands for no scaling, never for a division.
    return factor == 0 ? value : MulDiv(value, 65536, factor);
}

// Rounds a 16.16 number to a whole one by adding a half and clearing the fraction: 0x00018000
// (1.5) becomes 0x00020000. The sum is unsigned so that it wraps instead of overflowing a signed
// type.
std::int32_t te_fixed_nearest(std::int32_t value)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) + 0x8000u) & 0xFFFF0000u);
}

// Exchanges the two numbers within each pair, so applying it twice restores the order. The values
// go through local arrays, which lets source and destination be the same memory and need no
// alignment.
void te_swap_rect_order(const void* source, void* destination)
{
    std::int32_t v[4];
    std::memcpy(v, source, sizeof(v));
    const std::int32_t swapped[4] = {v[1], v[0], v[3], v[2]};
    std::memcpy(destination, swapped, sizeof(swapped));
}

void te_rect_to_windows(const TeRect* rect, const TePoint* offset, TeWinRect* out)
{
    // A null offset means no shift. The 64-bit type keeps the sums below from overflowing before
    // they are clamped: an edge of 20000 moved by 100 ends at 16380.
    const std::int64_t dv = offset ? offset->v : 0;
    const std::int64_t dh = offset ? offset->h : 0;
    *out = TeWinRect{clampDevice(rect->left + dh), clampDevice(rect->top + dv), clampDevice(rect->right + dh),
                     clampDevice(rect->bottom + dv)};
}

// The first byte selects the form: below 2 the code is the single byte after it, otherwise two
// bytes with the high one first. The bytes 2, 0x81, 0x40 give 0x8140.
std::int32_t te_symbol_code(const unsigned char* symbol)
{
    return symbol[0] < 2 ? symbol[1] : (symbol[1] << 8 | symbol[2]);
}

// Copies one to three bytes whatever the length says, stopping early after a zero byte. The zero
// is copied and counted too, and a null destination only counts.
std::int32_t te_copy_symbol(const unsigned char* characters, unsigned char* destination, std::int32_t length)
{
    const std::int32_t wanted = length < 2 ? 1 : std::min(length, 3);
    std::int32_t count = 0;
    while (count < wanted) {
        const unsigned char c = characters[count];
        if (destination) {
            destination[count] = c;
        }
        ++count;
        if (c == 0) {
            break;
        }
    }
    return count;
}

// Brings both names to the length-byte form. Clearing a flag after its conversion matters, because
// a second pass would take the length byte for a character.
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
    // Names that already had a length byte were not checked above; the cap keeps length byte and
    // characters within 64 bytes.
    font->name[0] = std::min<unsigned char>(font->name[0], 63);
    font->altName[0] = std::min<unsigned char>(font->altName[0], 63);
}

// Works in 16.16 and returns whole points. A stored size of zero falls back to the default, and a
// non-zero twelfths style scales the result: 12 points with a value of 6 gives a ratio of 32768
// and so 6 points.
std::int32_t te_effective_point_size(const TeCharFormat* format)
{
    std::int32_t size = format->metrics[kTeMetricPointSize] ? format->metrics[kTeMetricPointSize] : kTeDefaultPointSize;
    if (format->styles[kTeStyleTwelfths]) {
        const auto ratio = static_cast<std::int32_t>(te_fixed_divide(format->styles[kTeStyleTwelfths], 12));
        size = te_fixed_multiply(size, ratio);
    }
    return te_fixed_nearest(size) >> 16;
}

// Bits 1, 2, 4 and 0x10 can combine, while 8 occurs only alone. With the plain-lines flag,
// styles[8] no longer gives 4 but may give 8: set by itself it yields 8, together with styles[7]
// it yields 1.
std::uint32_t te_line_kind(const TeCharFormat* format)
{
    const bool plainLines = (format->flags & kTeFormatPlainLines) != 0;
    std::uint32_t kind = 0;
    if (format->styles[7]) {
        kind |= 1;
    }
    if (format->styles[9]) {
        kind |= 2;
    }
    if (format->styles[8] && !plainLines) {
        kind |= 4;
    }
    if (format->styles[18]) {
        kind |= 0x10;
    }
    if (kind == 0 && plainLines) {
        kind = (format->styles[2] || format->styles[8]) ? 8 : 0;
    }
    return kind;
}

// Returns the document's shared working handle, so the caller must not dispose of it and the next
// use of that handle overwrites the text. A null handle means that no converted copy was made.
TeMemHandle te_case_text(TeDocument* d, const TeCharFormat* format, const char* text, std::int32_t length)
{
    const bool anyCase = format->styles[kTeStyleAllCaps] || format->styles[kTeStyleLowerCase] ||
                         format->styles[kTeStyleSmallCaps];
    if ((format->flags & kTeFormatNoCaseChange) || !anyCase || length <= 0) {
        return kTeNullHandle;
    }
    te_set_record_count(d->workingHandle, length);
    auto* out = static_cast<char*>(te_record_pointer(d->workingHandle, 0, false));
    const bool lower = format->styles[kTeStyleLowerCase] != 0;
    // Lower case wins when several case styles are set; all caps and small caps both give
    // capitals. Conversion goes byte for byte, so the length and the offsets into the text stay
    // the same.
    for (std::int32_t i = 0; i < length; ++i) {
        out[i] = lower ? cp1252::ToLower(text[i]) : cp1252::ToUpper(text[i]);
    }
    return d->workingHandle;
}

std::int32_t te_count_char(const TeTextChunk* chunk, unsigned char byte)
{
    if (!chunk->text) {
        return 0;
    }
    const std::int32_t length = te_record_count(chunk->text);
    const auto* text = static_cast<const unsigned char*>(te_record_pointer(chunk->text, 0, false));
    return static_cast<std::int32_t>(std::count(text, text + length, byte));
}

// Compares the current view with the last saved one. Without save nothing is updated, so the same
// change is reported again on the next call.
bool te_view_changed(TeDocument* d, bool save)
{
    TeDrawTarget& t = d->target;
    TeRect visible{};
    te_rect_set_bounds(d->visibleArea, &visible);
    const TeRect page = te_rect_set_count(d->pageArea) > 0 ? te_rect_set_rect(d->pageArea, 0) : TeRect{};
    bool changed = t.changeBits != 0 || t.savedScaleFactor != t.scale.factor || t.savedOrigin.v != t.deviceOrigin.v ||
                   t.savedOrigin.h != t.deviceOrigin.h || t.savedScroll.v != d->scrollV || t.savedScroll.h != d->scrollH ||
                   !te_rects_equal(&t.savedVisibleBounds, &visible);
    // With this layout flag a different page rectangle alone does not count as a change, though it
    // is still stored on save.
    if (!(d->layout.flags & kTeLayoutStretchLast)) {
        changed = changed || !te_rects_equal(&t.savedPageBounds, &page);
    }
    // Saving comes after the comparison, so the result still describes the difference from the
    // earlier state.
    if (save) {
        t.savedScaleFactor = t.scale.factor;
        t.savedOrigin = t.deviceOrigin;
        t.savedScroll = TePoint{d->scrollV, d->scrollH};
        t.savedVisibleBounds = visible;
        t.savedPageBounds = page;
        t.changeBits = 0;
    }
    return changed;
}
