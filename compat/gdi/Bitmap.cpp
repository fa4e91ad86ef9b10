// Bitmaps over QImage.
#include "Bitmap.h"

#include "GdiQt.h"

#include <cstdint>

namespace gdi {

// Makes and reads bitmaps whose pixels sit in a shared QImage, so a copied Bitmap shows what is
// drawn through another. Create allocates the image, FromBits decodes raw rows into one from
// Create, and BitmapFromImage takes in an existing QImage. Bad sizes and null images give a null
// Bitmap, which the readers accept.
Bitmap WrapBitmapData(std::shared_ptr<BitmapData> data)
{
    return Bitmap(std::move(data));
}

Bitmap Bitmap::Create(int width, int height)
{
    if (width < 1 || height < 1)
        return {};
    auto data = std::make_shared<BitmapData>();
    data->image = QImage(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image rather than by throwing.
    if (data->image.isNull())
        return {};
    // A new QImage holds uninitialised pixels.
    data->image.fill(QColor(0, 0, 0));
    return Bitmap(std::move(data));
}

Bitmap Bitmap::FromBits(int width, int height, int bitsPerPixel, const void* bits, std::size_t byteCount)
{
    if (width < 1 || height < 1 || !bits || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return {};
    // Rows are padded to whole 16-bit words.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * static_cast<unsigned>(bitsPerPixel);
    // Rounds up to whole words: 3 pixels at 24 bits are 72 bits, so (72 + 15) / 16 * 2 gives 10
    // bytes, one of them padding.
    const std::uint64_t stride = (rowBits + 15) / 16 * 2;
    if (stride * static_cast<std::uint64_t>(height) > byteCount)
        return {};
    Bitmap bitmap = Create(width, height);
    if (bitmap.IsNull())
        return {};
    QImage& image = bitmap.data_->image;
    const auto* bytes = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bytes + stride * static_cast<std::uint64_t>(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 1) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                const bool white = (row[x / 8] >> (7 - x % 8)) & 1;
                out[x] = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                const unsigned char* p = row + static_cast<std::ptrdiff_t>(x) * (bitsPerPixel / 8);
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return bitmap;
}

int Bitmap::Width() const
{
    return data_ ? data_->image.width() : 0;
}

int Bitmap::Height() const
{
    return data_ ? data_->image.height() : 0;
}

ColorRef Bitmap::PixelAt(int x, int y) const
{
    if (!data_ || !data_->image.valid(x, y))
        return CLR_INVALID;
    return FromQRgb(data_->image.pixel(x, y));
}

const QImage& ImageOf(const Bitmap& bitmap)
{
    // Static, so the returned reference stays valid for a null bitmap too.
    static const QImage none;
    return bitmap.Data() ? bitmap.Data()->image : none;
}

Bitmap BitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    auto data = std::make_shared<BitmapData>();
    const bool ok32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
    // Both branches give the bitmap pixels of its own, so drawing on it leaves the caller's image
    // alone; converting to RGB32 drops any alpha.
    data->image = ok32 ? image.copy() : image.convertToFormat(QImage::Format_RGB32);
    return WrapBitmapData(std::move(data));
}

} // namespace gdi
