// A raster image a memory device draws on; copies share the same pixels, like a bitmap handle.
#pragma once

#include "GdiTypes.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace gdi {

struct BitmapData;

class Bitmap {
public:
    Bitmap() = default;

    // An opaque 32-bit image compatible with the screen, cleared to black.
    static Bitmap Create(int width, int height);
    // An image from device-dependent bits: rows top-down, each padded to a multiple of
    // 16 bits; 1 bit a pixel (0 black, 1 white), 24 (blue, green, red) or 32 (blue,
    // green, red, unused). Null for another depth, a size below 1 or too few bytes.
    static Bitmap FromBits(int width, int height, int bitsPerPixel, const void* bits, std::size_t byteCount);

    bool IsNull() const { return !data_; }
    int Width() const;
    int Height() const;
    Size Dimensions() const { return {Width(), Height()}; }
    // The colour of one pixel; CLR_INVALID outside the image.
    ColorRef PixelAt(int x, int y) const;

    friend bool operator==(const Bitmap& a, const Bitmap& b) { return a.data_ == b.data_; }

    BitmapData* Data() const { return data_.get(); }

private:
    explicit Bitmap(std::shared_ptr<BitmapData> data) : data_(std::move(data)) {}
    std::shared_ptr<BitmapData> data_;
    friend Bitmap WrapBitmapData(std::shared_ptr<BitmapData> data);
};

} // namespace gdi
