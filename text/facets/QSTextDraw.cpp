// The text facet for drawing as well as measuring.
#include "QSTextDraw.h"

#include "QSTextObject.h"

// Each call goes straight to the text object the base facet owns. No state is kept here, so the
// colours and the visible rectangle live in that object.
QSTextDraw::~QSTextDraw() = default;

// Without this mode Draw would paint nothing, since a calculating text never draws.
void QSTextDraw::ApplyDisplayMode() { GetTextObject().SetDisplayMode(kTextDisplayDrawing); }
void QSTextDraw::Draw(QSGraphics& graphics, const QSRect& rect) { GetTextObject().Draw(graphics, rect); }
// A white background stays white here, where Draw would first turn it into the system window
// colour.
void QSTextDraw::DrawToDevice(QSGraphics& graphics, const QSRect& rect) { GetTextObject().DrawToDevice(graphics, rect); }
void QSTextDraw::SetVisibleRect(const QSRect& rect) { GetTextObject().SetVisibleRect(rect); }
QSRect QSTextDraw::GetPaintSurfaceRect() { return GetTextObject().GetPaintSurfaceRect(); }
void QSTextDraw::SetBackgroundColor(const QSColor& color) { GetTextObject().SetBackgroundColor(color); }
QSColor QSTextDraw::GetBackgroundColor() { return GetTextObject().GetBackgroundColor(); }
void QSTextDraw::SetTextColor(const QSColor& color) { GetTextObject().SetTextColor(color); }
QSColor QSTextDraw::GetTextColor() { return GetTextObject().GetTextColor(); }
