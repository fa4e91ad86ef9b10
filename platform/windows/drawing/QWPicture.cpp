// The desktop's pictures and their factory.
#include "QWPicture.h"

#include "DeviceContext.h"
#include "QSGraphics.h"
#include "QWGraphicsImp.h"

// The substitute is looked up once, here, so a substitution registered after construction does not
// change this picture.
QWPicture::QWPicture(std::int32_t id)
    : mResource(LoadBitmapResource(HasAlphaSupport() ? id : LookUpSubstituteResource(id)))
{
}

QWPicture::~QWPicture() = default;

QSSize QWPicture::GetSize() const
{
    // A picture whose bitmap is null reports a default-constructed size rather than failing.
    if (mResource.bitmap.IsNull())
        return QSSize();
    return QSSize(mResource.bitmap.Width(), mResource.bitmap.Height());
}

bool QWPicture::Draw(QSGraphics& graphics, const QSRect& rect)
{
    auto* imp = dynamic_cast<QWGraphicsImp*>(graphics.GetImp());
    gdi::DeviceContext* device = imp ? imp->GetCDC() : nullptr;
    // Graphics of another implementation, or one still without a device, end here as false, so the
    // copy below needs no further null checks.
    if (!device || mResource.bitmap.IsNull())
        return false;
    // The memory device lasts only for this call and is released on return, after the copy has
    // read from it.
    const std::unique_ptr<gdi::DeviceContext> source = gdi::DeviceContext::CreateMemory();
    source->SelectBitmap(mResource.bitmap);
    // Without blending the bitmap is copied at its own size; the rectangle gives the corner only.
    return device->BitBlt(rect.left, rect.top, mResource.bitmap.Width(), mResource.bitmap.Height(), *source, 0, 0,
                          gdi::SRCCOPY);
}

bool QWPicture::DrawAt(QSGraphics& graphics, const QSPoint& point)
{
    const QSSize size = GetSize();
    QSRect rect(point.x, point.y, size.width, size.height);
    // A negative width mirrors the rectangle about its left edge: left 50 with width -20 becomes
    // left 30, width 20. Draw takes only the corner from it.
    if (rect.width < 0) {
        rect.left += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.top += rect.height;
        rect.height = -rect.height;
    }
    return Draw(graphics, rect);
}

QWPictureFactory::~QWPictureFactory() = default;

// Each call loads the resource anew; nothing is kept at this level.
std::unique_ptr<QSPicture> QWPictureFactory::NewPicture(std::int32_t id) { return std::make_unique<QWPicture>(id); }
