// What a paint surface needs of the window it belongs to: where its client area is on the screen, and repainting.
#pragma once

#include "QSGenericRect.h"

// Implemented by the window layer's host windows.
class QSPaintWindow {
public:
    virtual ~QSPaintWindow();

    // The client area in screen coordinates.
    virtual QSRect GetClientRectOnScreen() const = 0;
    // Marks a rectangle of the client area for repainting, without erasing it first.
    virtual void InvalidateClientRect(const QSRect& rect) = 0;
};
