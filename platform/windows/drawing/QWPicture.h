// The desktop's pictures: bitmaps of the program's resources drawn on a device, and the factory that caches them.
#pragma once

#include "QSPictureFactory.h"
#include "QWBitmapResources.h"

// The device layer has no per-pixel alpha blending, so this platform counts as one
// without alpha support: a bitmap that needs blending is replaced by the plainer one
// registered for it (SetResourceIdSubstitution), copied at its own size.
class QWPicture : public QSPicture {
public:
    explicit QWPicture(std::int32_t id);
    ~QWPicture() override;

    QSSize GetSize() const override;
    bool Draw(QSGraphics& graphics, const QSRect& rect) override;
    bool DrawAt(QSGraphics& graphics, const QSPoint& point) override;

    static bool HasAlphaSupport() { return false; }
    int GetBitsPerPixel() const { return mResource.bitsPerPixel; }

private:
    QWBitmapResource mResource;
};

class QWPictureFactory : public QSPictureFactory {
public:
    ~QWPictureFactory() override;

protected:
    std::unique_ptr<QSPicture> NewPicture(std::int32_t id) override;
};
