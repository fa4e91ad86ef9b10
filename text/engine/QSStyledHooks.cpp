// The engine hook procedures the text layer installs: line heights, invisible-character marks, the area around the page, spell ranges, extra run drawers and typing without spell flags.
#include "QSStyledHooks.h"

#include "QSGraphics.h"
#include "QSRectOperations.h"
#include "QSRegion.h"
#include "QSStyledConversions.h"
#include "QSStyledFactory.h"
#include "QSStyledRunCursor.h"
#include "QSStyledText.h"
#include "QSTextDrawerList.h"
#include "TeBoundaries.h"
#include "TeChunks.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeFonts.h"
#include "TeFormats.h"
#include "TeGlobals.h"
#include "TeTextDraw.h"

#include <algorithm>
#include <memory>

namespace {

// Index into a character format's styles array; ClearAdornmentForTyping zeroes this entry.
constexpr int kAdornmentStyleEntry = 29;
// Attribute bit: the document draws without its caret (printing, previews): no screen chrome.
constexpr std::uint32_t kAttrDrawingWithoutCaret = 0x200000;

// How much each line grows by the text's line-height adjustment.
std::int32_t LineHeightChange(std::int32_t adjustment)
{
    // From -1 to 2 the change is the adjustment minus one, so 1 is the neutral setting. Values
    // outside that range also change nothing.
    switch (adjustment) {
    case -1: return -2;
    case 0: return -1;
    case 2: return 1;
    default: return 0;
    }
}

} // namespace

void AdjustLineHeights(TeDocument* document, TeLineBuilder* builder, TeLineMark* marks, std::int32_t count,
                       TeRect* line, const TeParaFormat* format)
{
    // The engine's own adjustment runs first, and the text's change is then added to the bottoms
    // it leaves.
    te_default_line_adjust(document, builder, marks, count, line, format);
    const QSStyledText* text = QSStyledText::FromDocument(document);
    const std::int32_t change = text ? LineHeightChange(text->GetLineHeightAdjustment()) : 0;
    if (change == 0)
        return;
    // The marks and the line must move by the same amount to stay in step: with adjustment 0, a
    // bottom of 20 becomes 19 in both.
    for (std::int32_t i = 0; i < count; ++i)
        marks[i].rect.bottom += change;
    line->bottom += change;
}

void DrawTextRunHook(TeDocument* document, TeDrawContext* context, std::int32_t offset, std::int32_t pieceStart,
                     std::int32_t length)
{
    const QSStyledText* text = QSStyledText::FromDocument(document);
    TeGlobals* globals = document->globals;
    // With the marks off, or no styled text behind the document, the default draws with the
    // globals untouched.
    if (!globals->marksFlag || !text) {
        te_default_text_output(document, context, offset, pieceStart, length);
        return;
    }
    // The marks are drawn in the default format's colour: the text's second colour for this one call.
    const TeColor saved = globals->defaultCharFormat.textColor;
    globals->defaultCharFormat.textColor = QSColorToTeColor(text->GetDrawTextColor());
    // The globals serve all documents, so the old colour has to come back on every way out, also
    // when the drawing throws. The guard refers to the live field and keeps its own copy of the
    // old value.
    struct Restore {
        TeColor& colour;
        TeColor saved;
        ~Restore() { colour = saved; }
    } restore{globals->defaultCharFormat.textColor, saved};
    te_default_text_output(document, context, offset, pieceStart, length);
}

// Fills the visible area minus the page with the document's background colour.
void PaintOutsidePagesHook(TeDocument* document, const TeRect* rects, std::int16_t count, std::int32_t,
                           const TePoint* offset, std::int32_t, std::int32_t)
{
    if (document->attributes & kAttrDrawingWithoutCaret)
        return;
    std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(document->self);
    if (!graphics)
        return;
    // The page rectangle is scaled by the document's scale below, so the graphics must not apply a
    // zoom of its own on top.
    graphics->SetScalePercent(100);
    TeColor background{};
    te_get_background_color(document->self, &background);
    const QSColor colour = TeColorToQSColor(background);
    const QSShape visible = MakeShapeFromEngineShape(document->visibleArea);
    std::unique_ptr<QSRegion> region(visible.CreateRegion());
    // The rectangles count as one page: gaps between them lie inside the bounds and are not
    // painted.
    QSRect page = MakeShapeFromRects(rects, count).GetBounds();
    if (offset) {
        page.top += offset->v;
        page.left += offset->h;
    }
    // The offset is added before scaling and is therefore scaled along with the page: at half
    // size, a left edge of 0 with offset 40 lands at 20.
    page = IntersectRects(ScaleRectByDocument(document->self, page), visible.GetBounds());
    // When no part of the page is visible, nothing is cut out and the whole visible area is
    // filled.
    if (page.width > 0 && page.height > 0)
        region->SubtractRect(page);
    graphics->DrawRegion(*region, QSPen(colour, 0), QSBrush(colour, 0));
}

void TextChangedHook(TeDocument* document, std::int32_t offset, std::int32_t change)
{
    if (QSStyledText* text = QSStyledText::FromDocument(document))
        text->ShiftSpellRanges(offset, change);
}

void AfterDrawRunHook(TeDocument* document, TeDrawContext* context, const unsigned char* text, std::int32_t offset,
                      std::int32_t length, std::int32_t extra, int drawMode)
{
    // The pen must be read before the default draws, since drawing advances it. A run that moves
    // it from 100 to 160 gives the drawers these two positions on the same baseline.
    const QSPoint start = TePointToQSPoint(TePoint{context->baseline, context->penH});
    te_default_draw_text(document, context, text, offset, length, extra, drawMode);
    const QSPoint end = TePointToQSPoint(TePoint{context->baseline, context->penH});
    QSTextDrawerList& drawers = QSTextDrawerList::GetList();
    // Leaving here spares making a graphics for every run when no drawer is registered.
    if (drawers.GetCount() == 0)
        return;
    std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(document->self);
    if (!graphics)
        return;
    const QSFontDesc font = DescribeCharFormat(document, *context->format).GetFontDesc();
    drawers.DrawAll(*graphics, start, end, length, offset, reinterpret_cast<const char*>(text), font);
}

// Answers 1 only if the format was changed, so a format without the adornment passes through
// untouched.
std::int32_t ClearAdornmentForTyping(TeDocument*, TeCharFormat* format, std::int32_t)
{
    if (format->styles[kAdornmentStyleEntry] == 0)
        return 0;
    format->styles[kAdornmentStyleEntry] = 0;
    return 1;
}

void SetShapeRects(QSShape& shape, const TeRect* rects, std::int32_t count)
{
    // Clearing first lets a shape be reused: it ends up with the given rectangles only, and with
    // none if the count is 0.
    shape.Clear();
    shape.SetStackRects(true);
    for (std::int32_t i = 0; i < count; ++i)
        shape.AddRect(TeRectToQSRect(rects[i]));
}

QSShape MakeShapeFromRects(const TeRect* rects, std::int32_t count)
{
    QSShape shape;
    SetShapeRects(shape, rects, count);
    return shape;
}

// The set hands out its rectangles one by one, so they are gathered into an array for
// MakeShapeFromRects. An empty set gives an empty shape.
QSShape MakeShapeFromEngineShape(TeRectSet shape)
{
    const std::int32_t count = te_rect_set_count(shape);
    std::vector<TeRect> rects;
    for (std::int32_t i = 0; i < count; ++i)
        rects.push_back(te_rect_set_rect(shape, i));
    return MakeShapeFromRects(rects.data(), count);
}
