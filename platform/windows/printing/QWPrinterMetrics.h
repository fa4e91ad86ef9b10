// A printer's paper, margin and printable area in points, measured from its device capabilities.
#pragma once

#include "DeviceContext.h"
#include "QSGenericRect.h"

// Points are 72 to the inch. A device without a resolution (none answered)
// measures as US Letter with half-inch margins, never as a division by zero.
gdi::DeviceCaps ReadDeviceCaps(const gdi::DeviceContext& device);
bool HasResolution(const gdi::DeviceCaps& caps);

// The sheet: (0, 0) and the physical size, whole points truncated.
QSRect PaperRectInPoints(const gdi::DeviceCaps* caps);
// The paper inset by half an inch on each side.
QSRect MarginRectInPoints(const gdi::DeviceCaps* caps);
// Where the device's drawable area starts, from the paper corner.
QSPoint PrintableOffsetInPoints(const gdi::DeviceCaps& caps);
QSSize PrintableSizeInPoints(const gdi::DeviceCaps& caps);
