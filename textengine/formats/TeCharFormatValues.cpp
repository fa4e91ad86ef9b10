// What a character format's values mean to the device: its style bits, point size, line kind and case.
#include "TeCharFormatValues.h"

#include "CharClass.h"
#include "TeDocument.h"
#include "TeFixedPoint.h"
#include "TeFormats.h"
#include "TeLayoutAndFormatFlags.h"

// Reads a format's style, metric and flag values in the forms drawing needs: a bit mask (and
// back), a whole point size, a line kind, and text with its case changed. The functions keep
// nothing between calls except the result of te_case_text, which lies in the document's shared
// workingHandle until that is refilled.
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

void te_style_bits_to_values(std::uint32_t mask, TeCharFormat* format)
{
    for (int i = 0; i < 32; ++i) {
        // A style that held some other value, such as 6 twelfths, comes back from its bit as -1.
        format->styles[i] = (mask & (1u << i)) ? -1 : 0;
    }
}

std::int32_t te_effective_point_size(const TeCharFormat* format)
{
    std::int32_t size = format->metrics[kTeMetricPointSize] ? format->metrics[kTeMetricPointSize] : kTeDefaultPointSize;
    if (format->styles[kTeStyleTwelfths]) {
        // Sizes are 16.16 fixed: 24 points at 6 twelfths is 24 times 0.5, so 12 is returned.
        const auto ratio = static_cast<std::int32_t>(te_fixed_divide(format->styles[kTeStyleTwelfths], 12));
        size = te_fixed_multiply(size, ratio);
    }
    return te_fixed_nearest(size) >> 16;
}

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
    // Kind 8 never combines: with plain lines, style 2 or 8 gives it when 7, 9 and 18 are all off.
    if (kind == 0 && plainLines) {
        kind = (format->styles[2] || format->styles[8]) ? 8 : 0;
    }
    return kind;
}

TeMemHandle te_case_text(TeDocument* d, const TeCharFormat* format, const char* text, std::int32_t length)
{
    const bool anyCase = format->styles[kTeStyleAllCaps] || format->styles[kTeStyleLowerCase] ||
                         format->styles[kTeStyleSmallCaps];
    if ((format->flags & kTeFormatNoCaseChange) || !anyCase || length <= 0) {
        return kTeNullHandle;
    }
    te_set_record_count(d->workingHandle, length);
    auto* out = static_cast<char*>(te_record_pointer(d->workingHandle, 0, false));
    // Lower case wins when several case styles are set; small caps come out as capitals.
    const bool lower = format->styles[kTeStyleLowerCase] != 0;
    for (std::int32_t i = 0; i < length; ++i) {
        out[i] = lower ? cp1252::ToLower(text[i]) : cp1252::ToUpper(text[i]);
    }
    return d->workingHandle;
}
