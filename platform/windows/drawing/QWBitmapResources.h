// The program's own small bitmaps (scene markers and marks), drawn here rather than loaded from a resource file.
#pragma once

#include "Bitmap.h"

#include <cstdint>

struct QWBitmapResource {
    gdi::Bitmap bitmap;  // null when the program has no bitmap of that id
    int bitsPerPixel = 0;
};

// Ids 185 and 187 are 16 x 16 with one bit a pixel; 186 and 188 are their 32-bit forms.
QWBitmapResource LoadBitmapResource(std::int32_t id);
