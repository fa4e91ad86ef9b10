// Rectangles as the device takes them: the system's left, top, right, bottom order, within the device's range.
#include "TeDeviceRects.h"

#include <algorithm>
#include <cstring>

namespace {

std::int32_t clampDevice(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kTeDeviceLimit, kTeDeviceLimit));
}

} // namespace

void te_swap_rect_order(const void* source, void* destination)
{
    std::int32_t v[4];
    std::memcpy(v, source, sizeof(v));
    const std::int32_t swapped[4] = {v[1], v[0], v[3], v[2]};
    std::memcpy(destination, swapped, sizeof(swapped));
}

void te_rect_to_windows(const TeRect* rect, const TePoint* offset, TeWinRect* out)
{
    const std::int64_t dv = offset ? offset->v : 0;
    const std::int64_t dh = offset ? offset->h : 0;
    *out = TeWinRect{clampDevice(rect->left + dh), clampDevice(rect->top + dv), clampDevice(rect->right + dh),
                     clampDevice(rect->bottom + dv)};
}
