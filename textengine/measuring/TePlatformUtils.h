// Small conversions shared by the device layer, the file format and the text layer: colours, style
// bits, fixed-point numbers, rectangles, display symbols, font names, case and character counts.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeCharFormat;
struct TeFontEntry;
struct TeTextChunk;
struct TeGlobals;

// A device rectangle in the system's left, top, right, bottom order.
struct TeWinRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

constexpr std::int32_t kTeDeviceLimit = 16380;

void te_rgb_to_color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, TeColor* out);
std::uint32_t te_color_to_colorref(const TeColor* color);
bool te_same_rgb(const TeColor* a, const TeColor* b);
// Whether the colour is the globals' transparent background (the second default colour): a run
// with that background is drawn without filling behind it.
bool te_is_transparent_colour(const TeGlobals* globals, const TeColor* colour);
std::uint32_t te_style_values_to_bits(const TeCharFormat* format);
void te_style_bits_to_values(std::uint32_t mask, TeCharFormat* format);

// (a << 16) / b in the low half, the remainder in the high half; b is taken as 16-bit; 0 for b = 0.
std::uint64_t te_fixed_divide(std::int32_t a, std::int32_t b);
std::int32_t te_fixed_multiply(std::int32_t value, std::int32_t factor);
std::int32_t te_fixed_divide_by(std::int32_t value, std::int32_t factor);
std::int32_t te_fixed_nearest(std::int32_t value);

void te_swap_rect_order(const void* source, void* destination);
void te_rect_to_windows(const TeRect* rect, const TePoint* offset, TeWinRect* out);
std::int32_t te_symbol_code(const unsigned char* symbol);
std::int32_t te_copy_symbol(const unsigned char* characters, unsigned char* destination, std::int32_t length);

void te_normalize_font_names(TeFontEntry* font);
std::int32_t te_effective_point_size(const TeCharFormat* format);
std::uint32_t te_line_kind(const TeCharFormat* format);
TeMemHandle te_case_text(TeDocument* document, const TeCharFormat* format, const char* text, std::int32_t length);
std::int32_t te_count_char(const TeTextChunk* chunk, unsigned char byte);
bool te_view_changed(TeDocument* document, bool save);
