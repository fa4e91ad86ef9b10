// Drawing runs of text: the default run drawing, decoration lines, marks of invisible characters and tab leaders.
#pragma once

#include "TeTypes.h"

#include <cstdint>

struct TeDocument;
struct TeDrawContext;
struct TeCharFormat;
struct TeTab;

void te_default_draw_text(TeDocument* document, TeDrawContext* context, const unsigned char* text,
                          std::int32_t offset, std::int32_t length, std::int32_t extra, int drawMode);
void te_default_text_output(TeDocument* document, TeDrawContext* context, std::int32_t offset,
                            std::int32_t pieceStart, std::int32_t length);
void te_default_draw_symbols(TeDocument* document, TeDrawContext* context, const TeTab* tab, const TeRect* tabRect);
// The device drawing goes to: the target being drawn on, else the document's own; given back after use.
namespace gdi {
class DeviceContext;
}
gdi::DeviceContext* te_drawing_dc(TeDocument* document);
void te_release_drawing_dc(TeDocument* document);
// Underline-type lines of a format's line kind from a logical position (x, the baseline) for a width.
void te_draw_line_decoration(TeDocument* document, std::int32_t x, std::int32_t y, std::int32_t width,
                             const TeCharFormat* format, std::uint32_t kind);
