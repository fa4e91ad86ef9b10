// The display update: drawing what changed by draw mode, the page extras, and drawing with other areas or devices.
#pragma once

#include "TeMemory.h"
#include "TeTypes.h"

#include <cstdint>

namespace gdi {
class DeviceContext;
} // namespace gdi

struct TeDocument;
struct TeDrawTarget;

// Draw modes that leave the area around and below the text as it is.
bool te_draw_mode_keeps_surroundings(int drawMode);

// Draws the text from the line holding the first offset to the one holding the last (-1: the end)
// on the target (null: the document's own), inside the visible area (null: the document's; given
// in the target's logical coordinates), moved by the offset when one is given. A mode that erases
// first erases as far as those lines' ink reaches and draws the lines beside them again inside
// that band, so that it shows what a drawing of the whole text shows. Afterwards the caret is shown
// again when asked. Answers the first offset not drawn (the text length when all was).
std::int32_t te_update_display(TeDocument* document, TeDrawTarget* target, std::int32_t first, std::int32_t last,
                               const TeRect* visible, const TePoint* offset, int drawMode, bool caret);
// The whole text again with the draw mode (1 becomes 5), then the page extras when asked for.
void te_redraw_all(TeDocument* document, int drawMode);
// Document hook 18 for every repeated page meeting the visible area (once without repeating pages).
void te_draw_page_extras(TeDocument* document, int drawMode);
// The repeated pages the laid-out text takes (1 without repetition).
std::int32_t te_page_count(TeDocument* document);
// After typing: when the number of pages changed, the pages that went are erased and the extras drawn.
void te_check_page_count(TeDocument* document, int drawMode);

// Draws with a page area (re-laying the lines for it, and again afterwards), a visible area and a
// target of the caller's, the document's own put back afterwards. Null areas keep the document's.
void te_draw_with_areas(TeMemHandle document, TeDrawTarget* target, TeMemHandle visible, TeMemHandle page,
                        std::int32_t offset, int drawMode);
// Draws the whole text into another device (null: the document's own) inside the rectangle, the page
// laid out in the page rectangle (null: the rectangle), without the caret.
void te_draw_into_device(TeMemHandle document, gdi::DeviceContext* device, const TeRect* rect,
                         const TeRect* pageRect, int drawMode);
