// Rectangles as the device takes them: the system's left, top, right, bottom order, within the device's range.
#pragma once

#include "TeTypes.h"

#include <cstdint>

// A device rectangle in the system's left, top, right, bottom order.
struct TeWinRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

constexpr std::int32_t kTeDeviceLimit = 16380;

void te_swap_rect_order(const void* source, void* destination);
void te_rect_to_windows(const TeRect* rect, const TePoint* offset, TeWinRect* out);
