// A list of pictures of one size, as toolbars and drag images keep them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPixmap;

namespace mfc {

class ImageList {
public:
    ImageList(int width, int height);
    ImageList(const ImageList& other);
    ImageList& operator=(const ImageList& other);
    ~ImageList();

    int GetImageWidth() const { return mWidth; }
    int GetImageHeight() const { return mHeight; }
    int GetImageCount() const;

    // Cuts a strip into pictures of the list's size, left to right; a part
    // narrower than one picture at the end is left out. Answers how many were added.
    int AddStrip(const QImage& strip);
    // The picture at the index; a null pixmap for an index out of range.
    QPixmap GetPixmap(int index) const;
    const QImage* GetImage(int index) const;

    // A copy with every picture greyed, as a disabled button shows it.
    ImageList MakeDisabled() const;

private:
    int mWidth;
    int mHeight;
    std::vector<std::unique_ptr<QImage>> mImages;
};

// Fills the list from an image file (a Qt resource path such as ":/x.xpm"). With
// a mask image, its white pixels become transparent; without one, an image
// without transparency of its own is masked by the colour of its top-left
// pixel. False when the image cannot be read.
bool LoadImageListBitmap(ImageList& list, const std::string& bitmapPath, const std::string& maskPath = {});

} // namespace mfc
