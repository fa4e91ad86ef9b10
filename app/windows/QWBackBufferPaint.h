// Painting a host window's back buffer to the screen, with the window's caret drawn over it.
#pragma once

#include "Bitmap.h"

class QRegion;
class QWidget;

namespace gdi {
class WindowHost;
}

// Copies the region of the buffer onto the widget and inverts the host's caret when it is shown.
void PaintBackBuffer(QWidget& widget, const gdi::WindowHost& host, const gdi::Bitmap& buffer, const QRegion& region);
