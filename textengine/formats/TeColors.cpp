// Colours of the engine: 16-bit channels from 8-bit ones and back as the system's colour value.
#include "TeColors.h"

#include "TeGlobals.h"

namespace {

std::uint16_t widen(std::uint8_t channel)
{
    return channel ? static_cast<std::uint16_t>(channel * 256 + 255) : 0;
}

} // namespace

void te_rgb_to_color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, TeColor* out)
{
    *out = TeColor{widen(red), widen(green), widen(blue), 0};
}

std::uint32_t te_color_to_colorref(const TeColor* color)
{
    return static_cast<std::uint32_t>(color->blue >> 8) << 16 | static_cast<std::uint32_t>(color->green >> 8) << 8 |
           static_cast<std::uint32_t>(color->red >> 8);
}

bool te_same_rgb(const TeColor* a, const TeColor* b)
{
    return a->red == b->red && a->green == b->green && a->blue == b->blue;
}

bool te_is_transparent_colour(const TeGlobals* globals, const TeColor* colour)
{
    return te_same_rgb(colour, &globals->secondBackground);
}
