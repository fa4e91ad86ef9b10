// Default font completion and format metrics, measured on the globals' measuring device.
#pragma once

#include <cstdint>
#include <string>

struct TeDocument;
struct TeFontEntry;
struct TeCharFormat;

void te_default_font_setup(TeDocument* document, TeFontEntry* font);
std::int32_t te_default_format_setup(TeDocument* document, TeCharFormat* format, TeFontEntry* font);
// The name a font entry is drawn with: the alternate under flag 0x20.
std::string te_font_face(const TeFontEntry* font);
