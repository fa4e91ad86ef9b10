// Drawing on a document's target: the drawing bracket, clipping, scrolling pixels, filling the background, the hilite, off-screen bands, the caret and blinking.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

namespace gdi {
class Region;
} // namespace gdi

struct TeDocument;
struct TeDrawTarget;
struct TeGlobals;

// Document attribute bits of drawing and the caret.
constexpr std::uint32_t kTeAttrCaretShown = 0x40000;
constexpr std::uint32_t kTeAttrScaled = 0x80000;
constexpr std::uint32_t kTeAttrFullRedraw = 0x100000;
constexpr std::uint32_t kTeAttrPrinting = 0x200000;
constexpr std::uint32_t kTeAttrCaretCreated = 0x8000000;

// Document hook 28: verb 0 opens a drawing bracket on the target (saving the device's state), 1 closes it.
void te_default_begin_end_drawing(TeDocument* document, int verb, TeDrawTarget* target, const TeColor* colour);
TeDrawTarget* te_begin_drawing_clipped(TeDocument* document, TeDrawTarget* target, TeMemHandle shape, int clipMode);
// Clip mode 1: the shape's bounds; 0: the visible area (with the page area and without the
// exclusion area), made again only when the view changed; others: the target's clip as it is.
void te_set_clip(TeDocument* document, int clipMode, TeMemHandle shape);
// Scrolls the pixels of a rectangle (document coordinates of the window); answers the region left
// uncovered, which the caller deletes unless it is the target's extra clip region.
gdi::Region* te_scroll_window_area(TeDocument* document, const TeRect* rect, std::int32_t dv, std::int32_t dh,
                                   TeRect* uncovered);
// Fills a rectangle of the current target with its background colour.
void te_fill_background(TeGlobals* globals, const TeRect* rect, const TeScale* scale, const TePoint* origin);
void te_default_draw_hilite(TeDocument* document, TeMemHandle hiliteShape);

// Off-screen drawing of a rectangle (device coordinates of the document's target) band by band:
// draw between begin and end until end answers true.
void te_begin_offscreen_band(TeDocument* document, const TeRect* rect, TeRect* band, TePoint* offset, int drawMode);
bool te_end_offscreen_band(TeDocument* document, int drawMode);

// Document hook 10: verbs 1 and 2 show, 3 place and show, 4 and 5 hide, 6 and 9 place, 7 and 8
// refresh after a change of the caret's state.
void te_default_caret(TeDocument* document, std::int32_t offset, int verb);
bool te_blink_tick(TeDocument* document);
void te_default_idle_blink(TeDocument* document, int state);
// Where the caret at an offset stands: its x, the band and baseline of its line and its container,
// in document coordinates.
bool te_caret_geometry(TeDocument* document, std::int32_t offset, std::int32_t* x, TeRect* line,
                       std::int32_t* container, std::int32_t* baseline);
// Document coordinates to the target's logical ones: the device origin less the scroll position.
TePoint te_drawing_offset(const TeDocument* document);
