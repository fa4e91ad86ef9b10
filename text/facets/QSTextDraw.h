// The text facet for drawing as well as measuring.
#pragma once

#include "QSColor.h"
#include "QSTextCalculate.h"

// Adds painting, a visible rectangle and colours to the measuring facet, whose text object does
// the work. The operations are virtual, so the editing facet built on this one can replace them.
class QSGraphics;

class QSTextDraw : public QSTextCalculate {
public:
    QSTextDraw() = default;
    ~QSTextDraw() override;

    // Gives a lease the drawing mode in place of the measuring one.
    void ApplyDisplayMode() override;
    virtual void Draw(QSGraphics& graphics, const QSRect& rect);
    virtual void DrawToDevice(QSGraphics& graphics, const QSRect& rect);
    virtual void SetVisibleRect(const QSRect& rect);
    virtual QSRect GetPaintSurfaceRect();
    virtual void SetBackgroundColor(const QSColor& color);
    virtual QSColor GetBackgroundColor();
    virtual void SetTextColor(const QSColor& color);
    virtual QSColor GetTextColor();
};
