// Painting a host window's back buffer to the screen, with the window's caret drawn over it.
#pragma once

#include "Bitmap.h"

#include <vector>

class QRect;
class QRegion;
class QWidget;

namespace gdi {
class WindowHost;
}

// Copies the region of the buffer onto the widget and inverts the host's caret
// when it is shown and in the on phase of its blink.
void PaintBackBuffer(QWidget& widget, const gdi::WindowHost& host, const gdi::Bitmap& buffer, const QRegion& region,
                     bool caretOn);

// The rectangles to redraw for an invalid region. Each redraw walks the window's
// whole layout, so the region's rectangles are merged wherever the rectangle
// around them covers little more than they do; the pixels drawn are the same.
std::vector<QRect> RectsToRedraw(const QRegion& region);
