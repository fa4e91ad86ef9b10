// Default font completion and format metrics on the measuring device.
#include "TeDefaultMetrics.h"

#include "MulDiv.h"
#include "TeDocument.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeMeasureDevice.h"
#include "TePlatformUtils.h"


// Completes font entries and measures character formats on the globals' device. Font setup
// normalises the names and sets the flag that picks the main or alternate one; the face lookup
// reads that flag, and format setup measures with the resulting face, so a font should be set up
// before its formats.
std::string te_font_face(const TeFontEntry* font)
{
    const bool alternate = (font->flags & kTeFontUseAlternate) != 0;
    const unsigned char* field = alternate ? font->altName : font->name;
    const bool terminated = (font->flags & (alternate ? kTeFontAltTerminated : kTeFontNameTerminated)) != 0;
    return te_font_name_text(field, terminated);
}

void te_default_font_setup(TeDocument* d, TeFontEntry* font)
{
    // Must come first: the names are read below as length-prefixed, which holds only after this
    // call.
    te_normalize_font_names(font);
    if (font->name[0] == 0) {
        return;
    }
    if (font->encoding == 0) {
        font->encoding = 257;
    }
    font->flags &= static_cast<std::uint16_t>(~(kTeFontUseAlternate | 0x02 | 0x08));
    const TeMeasureDevice* device = d->globals->device;
    // Both names are length-prefixed once normalised.
    const std::string name = te_font_name_text(font->name, false);
    const std::string alternate = te_font_name_text(font->altName, false);
    if (device->isTrueTypeFamily(name.c_str())) {
        font->flags |= 0x04;
    } else if (!alternate.empty() && device->isTrueTypeFamily(alternate.c_str())) {
        // 0x24 includes kTeFontUseAlternate, so te_font_face returns the alternate name from here
        // on.
        font->flags |= 0x24;
    } else {
        font->flags |= 0x0A;
    }
    if (font->outputPrecision == 0) {
        font->outputPrecision = 7;
    }
    if (font->quality == 0) {
        font->quality = 1;
    }
    font->codePage = 1252;
}

std::int32_t te_default_format_setup(TeDocument* d, TeCharFormat* format, TeFontEntry* font)
{
    const TeMeasureDevice* device = d->globals->device;
    const std::int32_t dpi = d->resolution ? (d->resolution >> 16) : d->globals->defaultResolution;
    // A size of 12 at 96 dpi gives 12 * 96 / 72 = 16 pixels. A resolution that is not positive
    // counts as 96.
    const std::int32_t pixels = MulDiv(te_effective_point_size(format), dpi > 0 ? dpi : 96, 72);
    const std::string face = te_font_face(font);
    const TeFontMetrics m = device->metrics(face.c_str(), pixels, format->styles[kTeStyleBold] != 0);
    format->ascent = static_cast<std::int16_t>(m.ascent);
    format->descent = static_cast<std::int16_t>(m.descent);
    format->leading = static_cast<std::int16_t>(m.leading);
    format->metrics[kTeMetricOverhang] = m.overhang;
    return 0;
}
