// The fixed-metrics measuring device.
#include "TeMeasureDevice.h"

#include <cstdlib>

// Derives sizes from the pixel height alone with integer arithmetic, ignoring the sign so that
// negative heights measure like positive ones.
TeFontMetrics TeFixedMetricsDevice::metrics(const char*, std::int32_t pixelHeight, bool) const
{
    const std::int32_t height = std::abs(pixelHeight);
    // Adding 2 rounds to the nearest: height 16 gives 66 / 5 = 13, and the descent takes the
    // remaining 3.
    const std::int32_t ascent = (height * 4 + 2) / 5;
    return TeFontMetrics{ascent, height - ascent, 0, 0};
}

std::int32_t TeFixedMetricsDevice::charWidth(const char*, std::int32_t pixelHeight, bool bold, unsigned char c) const
{
    if (c == '\r' || c == '\n') {
        return 0;
    }
    return std::abs(pixelHeight) / 2 + (bold ? 1 : 0);
}

TeMeasureDevice& te_fixed_metrics_device()
{
    static TeFixedMetricsDevice device;
    return device;
}
