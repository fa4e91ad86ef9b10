// Colours of the engine: 16-bit channels from 8-bit ones and back as the system's colour value.
#pragma once

#include "TeTypes.h"

#include <cstdint>

struct TeGlobals;

void te_rgb_to_color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, TeColor* out);
std::uint32_t te_color_to_colorref(const TeColor* color);
bool te_same_rgb(const TeColor* a, const TeColor* b);
// Whether the colour is the globals' transparent background (the second default colour): a run
// with that background is drawn without filling behind it.
bool te_is_transparent_colour(const TeGlobals* globals, const TeColor* colour);
