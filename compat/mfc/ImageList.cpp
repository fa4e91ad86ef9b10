// Image lists: pictures cut from strips, masked and greyed.
#include "ImageList.h"

#include <QImage>
#include <QPixmap>

namespace mfc {

// Keeps equally sized pictures as separately owned images, cut from strips and stored as
// premultiplied ARGB. LoadImageListBitmap reads a file, makes its background transparent and
// passes the result to AddStrip, which appends the pieces. MakeDisabled derives a second list from
// the stored pictures. A width or height below 1 becomes 1, without which AddStrip's loop would
// not advance.
ImageList::ImageList(int width, int height) : mWidth(width > 0 ? width : 1), mHeight(height > 0 ? height : 1) {}

ImageList::ImageList(const ImageList& other) : mWidth(other.mWidth), mHeight(other.mHeight)
{
    // The pointers are unique, so each picture gets an image object of its own.
    for (const auto& image : other.mImages)
        mImages.push_back(std::make_unique<QImage>(*image));
}

ImageList& ImageList::operator=(const ImageList& other)
{
    if (this != &other) {
        // Copying comes before any change, so an exception leaves this list whole; the old
        // pictures go with the temporary.
        ImageList copy(other);
        std::swap(mWidth, copy.mWidth);
        std::swap(mHeight, copy.mHeight);
        std::swap(mImages, copy.mImages);
    }
    return *this;
}

// Defined here because the header only declares QImage, and deleting the pictures needs the full
// type.
ImageList::~ImageList() = default;

int ImageList::GetImageCount() const { return static_cast<int>(mImages.size()); }

int ImageList::AddStrip(const QImage& strip)
{
    // A strip that is too low adds nothing; of a taller one only the top mHeight rows are used.
    if (strip.isNull() || strip.height() < mHeight)
        return 0;
    const QImage argb = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int added = 0;
    // With a width of 16, a strip 70 wide gives pictures at 0, 16, 32 and 48; the last 6 columns
    // are dropped.
    for (int x = 0; x + mWidth <= argb.width(); x += mWidth, ++added)
        mImages.push_back(std::make_unique<QImage>(argb.copy(x, 0, mWidth, mHeight)));
    return added;
}

QPixmap ImageList::GetPixmap(int index) const
{
    const QImage* image = GetImage(index);
    return image ? QPixmap::fromImage(*image) : QPixmap();
}

const QImage* ImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return nullptr;
    // The list keeps ownership. Adding strips does not move the image, but assigning to or
    // destroying the list ends it.
    return mImages[static_cast<std::size_t>(index)].get();
}

ImageList ImageList::MakeDisabled() const
{
    ImageList disabled(mWidth, mHeight);
    for (const auto& image : mImages) {
        // Not premultiplied, so qGray sees the real colour of half-transparent pixels.
        QImage grey = image->convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Lightened grey keeps the shape readable on a button face.
                const int level = 128 + qGray(line[x]) / 2;
                // Levels run from 128 for black to 255 for white; the alpha is kept.
                line[x] = qRgba(level, level, level, qAlpha(line[x]));
            }
        }
        disabled.mImages.push_back(std::make_unique<QImage>(grey.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return disabled;
}

namespace {

void MaskByColour(QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is left out of the comparison, and matches anywhere in the image are cleared.
            if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                line[x] = 0;
        }
    }
}

void MaskByImage(QImage& image, const QImage& mask)
{
    // Pixels beyond a smaller mask stay as they are.
    for (int y = 0; y < image.height() && y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width() && x < mask.width(); ++x) {
            if ((mask.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
        }
    }
}

} // namespace

bool LoadImageListBitmap(ImageList& list, const std::string& bitmapPath, const std::string& maskPath)
{
    QImage image(QString::fromStdString(bitmapPath));
    if (image.isNull())
        return false;
    // Asked before the conversion, since ARGB32 has an alpha channel in every case.
    const bool ownAlpha = image.hasAlphaChannel();
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!maskPath.empty()) {
        const QImage mask(QString::fromStdString(maskPath));
        if (mask.isNull())
            return false;
        MaskByImage(image, mask);
    } else if (!ownAlpha) {
        MaskByColour(image, image.pixel(0, 0));
    }
    // Both files have been read by now, so a false result leaves the list untouched.
    list.AddStrip(image);
    return true;
}

} // namespace mfc
