// Embedded objects in the laid-out text: the width their characters take, the rectangle their callback draws in, the mouse on them.
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeEmbeds.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeRuns.h"
#include "TeSelection.h"
#include "TeTextDraw.h"

#include "DeviceContext.h"
#include "PenBrush.h"

#include <algorithm>
#include <cstddef>

namespace {

static_assert(offsetof(TeEmbedDrawRequest, offset) == 4 * sizeof(std::int32_t));

const TeEmbedItem* itemOf(TeMemHandle embed)
{
    return static_cast<const TeEmbedItem*>(te_record_pointer(embed, 0, false));
}

// The object's sizes are in the document's units, as the glyphs around it are:
// a scaled target maps those units through its device's mapping, so scaling
// them here as well would make the object wider than its text on a zoomed
// window or a printed page (and narrower on the window's point scale).
std::int32_t ownWidth(const TeEmbedItem& item) { return std::max(item.width, item.minWidth); }

// The width the object takes in the text: its own (no less than its minimum) and its side margins.
std::int32_t totalWidth(const TeEmbedItem& item) { return ownWidth(item) + item.margins[2] + item.margins[3]; }

} // namespace

void te_embed_measure(TeDocument* d, TeDrawContext* context, const unsigned char* text, std::int32_t count,
                      std::int32_t extra, std::int32_t* positions, std::uint16_t* classWords, std::int32_t callNumber)
{
    // The class words are those of the characters; the positions are the object's.
    te_default_measure(d, context, text, count, extra, positions, classWords, callNumber);
    const TeMemHandle embed = te_format_embed(context->format);
    if (!embed || count <= 0) {
        return;
    }
    // The object keeps the size its maker gave it: the text layer sizes its objects as it inserts
    // them, and asking the measure verb on every layout would replace that size with the
    // application's measure answer, which differs from it by its own rules.
    const std::int64_t total = totalWidth(*itemOf(embed));
    for (std::int32_t i = 1; i <= count; ++i) {
        positions[i] = positions[0] + static_cast<std::int32_t>(total * i / count);
    }
}

void te_embed_draw(TeDocument* d, TeDrawContext* context, const unsigned char* text, std::int32_t offset,
                   std::int32_t length, std::int32_t extra, int drawMode)
{
    const TeMemHandle embed = te_format_embed(context->format);
    if (!embed) {
        te_default_draw_text(d, context, text, offset, length, extra, drawMode);
        return;
    }
    const TeEmbedItem item = *itemOf(embed);
    TeRect rect{};
    rect.left = context->penH + item.margins[2];
    rect.right = rect.left + ownWidth(item);
    rect.bottom = context->baseline + item.descent;
    rect.top = rect.bottom - item.height;
    TeEmbedDrawRequest request{context->baseline, context->penH, context->top, context->bottom, offset, context};
    te_call_embed(d, embed, const_cast<TeCharFormat*>(context->format), kTeEmbedDraw,
                  reinterpret_cast<std::intptr_t>(&rect), reinterpret_cast<std::intptr_t>(&request));
    context->penH += totalWidth(item);
}

void te_draw_embed_frame(TeDocument* d, const TeRect* rect)
{
    gdi::DeviceContext* dc = te_drawing_dc(d);
    dc->FrameRect(gdi::Rect{rect->left, rect->top, rect->right, rect->bottom}, gdi::SolidBrush(gdi::Rgb(0, 0, 0)));
    te_release_drawing_dc(d);
}

std::int32_t te_embed_mouse(TeDocument* d, TeCharFormat* format, int verb, TeSelectionEnd* end, const TePoint* point,
                            int modifiers, std::int32_t)
{
    const TeMemHandle embed = te_format_embed(format);
    if (!embed || !end || !point) {
        return 0;
    }
    // The object's span across its line's band: where its characters stand, its width and margins.
    TeRect band{};
    te_offset_rect(d->self, end->pieceStart, false, false, &band);
    const std::int32_t right = band.left + totalWidth(*itemOf(embed));
    const bool inside = point->h >= band.left && point->h < right && point->v >= band.top && point->v < band.bottom;
    if (verb == kTeTrackPress && !inside) {
        return 0;
    }
    int asked = kTeEmbedRelease;
    if (verb == kTeTrackPress) {
        // The words modifier is what a double click selects by.
        asked = (modifiers & kTeSelWords) ? kTeEmbedDoublePress : kTeEmbedPress;
    } else if (verb == kTeTrackDrag) {
        asked = kTeEmbedDrag;
    }
    const std::int32_t result =
        te_call_embed(d, embed, format, asked, reinterpret_cast<std::intptr_t>(point), end->pieceStart);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(2, te_selection_end_count(d)); ++i) {
        TeSelectionEnd* each = te_selection_end(d, i);
        each->flags = static_cast<std::uint16_t>(result ? each->flags | kTeEndObjectHit : each->flags & ~kTeEndObjectHit);
    }
    return result;
}
