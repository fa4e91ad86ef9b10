// The graphics implementation on a device context.
#include "QWGraphicsImp.h"

#include "DeviceContext.h"
#include "QSException.h"
#include "QSFontCaseStyle.h"
#include "QSFontMappingMgr.h"
#include "QSFontSpec.h"
#include "QSGraphics.h"
#include "QSRegion.h"
#include "QSStringUtils.h"
#include "QWWindowsConversions.h"
#include "Saturate.h"
#include "StockObjects.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Draws and measures through a device context that is either borrowed, by AttachDevice, or owned,
// by CreateOffscreenBitmap. Graphics on the same borrowed device share one saved state, kept in a
// table until the last of them leaves. Drawing and measuring calls begin with Prepare, which gives
// up without a device and otherwise reapplies this object's remembered origins and draw mode, as
// another user of the device may have changed them. Fonts, pens and brushes are selected for one
// call by the swapper classes, whose destructors put the previous ones back.
constexpr std::size_t kMaxFaceNameLength = 31;
// With a window extent of 100 the viewport extent is the scale in percent.
constexpr int kWindowExtent = 100;
// 72 points to the inch, times ten, as font sizes are handled in tenths of a point.
constexpr int kTenthsPerInch = 720;
// Where abbreviation lays its text out: far from anything drawn.
constexpr int kAbbreviationOrigin = 20000;
constexpr int kAbbreviationBottom = 21000;

// GetDrawMode is the inverse and must change with this. A mode other than 0 or 1 means plain
// copying and reads back as 2.
int RopOfMode(std::int32_t mode)
{
    if (mode == 0)
        return gdi::R2_XORPEN;
    return mode == 1 ? gdi::R2_MERGEPEN : gdi::R2_COPYPEN;
}

std::string MappedFaceName(const std::string& requested)
{
    QSFontMappingMgr* mapper = QSFontMappingMgr::GetInstance();
    std::string face = mapper ? mapper->MapFont(requested) : requested;
    // A GDI font record holds 32 characters for the face name, the last one being the terminator.
    if (face.size() > kMaxFaceNameLength)
        face.resize(kMaxFaceNameLength);
    return face;
}

// The graphics attached to one borrowed device, and the depth of the save made when
// the first of them came. The device is given back only when the last one goes, so
// graphics sharing a device may go in any order without taking the scale, background
// mode or alignment from under the ones that remain.
struct DeviceUsers {
    int count = 0;
    int savedState = 0;
};

// The key is the device's address, so a user must leave before its device is destroyed; otherwise
// a new device at the same address would inherit the old count and saved state.
std::map<const gdi::DeviceContext*, DeviceUsers>& UsersOfDevices()
{
    static std::map<const gdi::DeviceContext*, DeviceUsers> users;
    return users;
}

void AddDeviceUser(gdi::DeviceContext& device)
{
    DeviceUsers& users = UsersOfDevices()[&device];
    // A new entry starts at 0, so only the first user saves the state; later ones just raise the
    // count.
    if (users.count++ == 0)
        users.savedState = device.SaveDC();
}

void RemoveDeviceUser(gdi::DeviceContext& device)
{
    auto& all = UsersOfDevices();
    const auto found = all.find(&device);
    // The count drops inside the condition. With two users the first removal goes from 2 to 1 and
    // returns; the second reaches 0 and goes on to restore.
    if (found == all.end() || --found->second.count > 0)
        return;
    // SaveDC gives 0 when it fails, and then there is nothing to go back to.
    if (found->second.savedState > 0)
        device.RestoreDC(found->second.savedState);
    all.erase(found);
}

} // namespace

// Selects the font spec's font and text colour for one call.
class QWGraphicsImp::QWFontSwapper {
public:
    QWFontSwapper(QWGraphicsImp& graphics, const QSFontSpec& spec) : mDevice(*graphics.mDevice)
    {
        mPreviousColor = mDevice.SetTextColor(spec.GetTextColor().ToColorRef());
        mPreviousFont = mDevice.SelectFont(MakeFont(graphics, spec));
    }
    QWFontSwapper(const QWFontSwapper&) = delete;
    QWFontSwapper& operator=(const QWFontSwapper&) = delete;
    ~QWFontSwapper()
    {
        // Selecting the old font back also releases the one made for this call from the device.
        mDevice.SelectFont(mPreviousFont);
        mDevice.SetTextColor(mPreviousColor);
    }

private:
    gdi::Font MakeFont(QWGraphicsImp& graphics, const QSFontSpec& spec)
    {
        // Matched by name alone: the stock font is used as it is, without the spec's size or
        // style.
        if (spec.GetName() == QSFontSpec::GetDefaultGuiFont().GetName())
            return gdi::DefaultGuiFont();
        gdi::LogFont logFont = StyledLogFont(spec);
        // A negative height asks GDI for the height of the characters; a positive one would mean
        // the cell, including internal leading.
        logFont.height = -HeightInLogicalUnits(graphics.GetFontSizeTenths(spec));
        logFont.faceName = MappedFaceName(spec.GetName());
        return gdi::Font::Create(logFont);
    }

    // A point font on this device: device pixels of the size, mapped back to logical units.
    int HeightInLogicalUnits(std::int32_t tenths) const
    {
        const std::int64_t dotsPerInch = mDevice.GetDeviceCaps(gdi::LOGPIXELSY);
        // 12 points are 120 tenths: at 96 dots per inch, 96 * 120 / 720 gives 16 pixels. The
        // product is formed in 64 bits because the tenths may be as large as 32 bits allow.
        const int pixels = SaturateToInt32(dotsPerInch * tenths / kTenthsPerInch);
        const gdi::Point size = mDevice.DPtoLP(gdi::Point{0, pixels});
        // Subtracting the mapped zero point removes the window and viewport origins, leaving only
        // the scale. At 200 percent the 16 pixels become 8 logical units.
        const gdi::Point origin = mDevice.DPtoLP(gdi::Point{0, 0});
        return SaturateToInt32(std::llabs(std::int64_t{size.y} - origin.y));
    }

    gdi::DeviceContext& mDevice;
    gdi::Font mPreviousFont;
    gdi::ColorRef mPreviousColor = 0;
};

// Selects a solid pen of the pen's width and a solid or hollow brush for one call.
class QWGraphicsImp::QWBrushPenSwapper {
public:
    QWBrushPenSwapper(gdi::DeviceContext& device, const QSPen& pen, const QSBrush& brush) : mDevice(device)
    {
        // A hollow brush leaves the inside of the shape untouched, and its colour then has no
        // effect.
        const gdi::Brush logBrush{brush.IsHollow() ? gdi::BS_HOLLOW : gdi::BS_SOLID, brush.GetColor().ToColorRef()};
        mPreviousBrush = mDevice.SelectBrush(logBrush);
        mPreviousPen = mDevice.SelectPen(gdi::SolidPen(pen.GetWidth(), pen.GetColor().ToColorRef()));
    }
    QWBrushPenSwapper(const QWBrushPenSwapper&) = delete;
    QWBrushPenSwapper& operator=(const QWBrushPenSwapper&) = delete;
    ~QWBrushPenSwapper()
    {
        mDevice.SelectPen(mPreviousPen);
        mDevice.SelectBrush(mPreviousBrush);
    }

private:
    gdi::DeviceContext& mDevice;
    gdi::Pen mPreviousPen;
    gdi::Brush mPreviousBrush;
};

QWGraphicsImp::QWGraphicsImp() = default;

QWGraphicsImp::QWGraphicsImp(gdi::DeviceContext& device) { AttachDevice(device); }

QWGraphicsImp::~QWGraphicsImp()
{
    if (mOwnedDevice) {
        // GDI can't delete a bitmap while it is selected, so the original one goes back before the
        // members are destroyed.
        if (!mPreviousBitmap.IsNull())
            mOwnedDevice->SelectBitmap(mPreviousBitmap);
    } else {
        DetachDevice();
    }
}

void QWGraphicsImp::DetachDevice()
{
    // An owned device has no entry in the table and stays until the object is destroyed.
    if (mOwnedDevice || !mDevice)
        return;
    RemoveDeviceUser(*mDevice);
    mDevice = nullptr;
}

void QWGraphicsImp::AttachDevice(gdi::DeviceContext& device)
{
    // The old device is released before the pointer to it is overwritten. Attaching the same
    // device again is also fine: it leaves and joins anew.
    DetachDevice();
    mDevice = &device;
    // The state is saved before PrepareDevice changes it, so the last user's restore brings back
    // the device's own background mode and alignment.
    AddDeviceUser(device);
    PrepareDevice();
}

void QWGraphicsImp::PrepareDevice()
{
    if (!mDevice)
        return;
    // Text leaves the pixels between its strokes alone, and the y given to TextOut is the
    // baseline, not the top.
    mDevice->SetBkMode(gdi::TRANSPARENT);
    mDevice->SetTextAlign(gdi::TA_BASELINE);
}

// Only values set through this object are reapplied; the others stay as the device has them. Clip
// region and scale are not among the remembered values.
bool QWGraphicsImp::Prepare()
{
    if (!mDevice)
        return false;
    if (mHasOrigin)
        SetOrigin(mOrigin);
    if (mHasViewportOrigin)
        SetViewportOrigin(mViewportOrigin);
    if (mHasDrawMode)
        SetDrawMode(mDrawMode);
    return true;
}

void QWGraphicsImp::BlendGraphic(const QSRect&, const QSColor&, const QSColor&)
{
    throw QSUnimplementedException("QWGraphicsImp::BlendGraphic(const QSRect& location, const QSColor& opColor, "
                                   "const QSColor& foreColor) is not implemented!");
}

void QWGraphicsImp::DrawGraphics(std::int32_t, const QSRect&)
{
    throw QSUnimplementedException(
        "QWGraphicsImp::DrawGraphics(int resourceID, const QSRect& location) is not implemented!");
}

bool QWGraphicsImp::CreateOffscreenBitmap(const QSRect& rect)
{
    mOwnedDevice = gdi::DeviceContext::CreateMemory();
    mDevice = mOwnedDevice.get();
    // Origins and a draw mode set before the bitmap existed take effect on the new memory device
    // here.
    Prepare();
    mOffscreenBitmap = gdi::Bitmap::Create(rect.width, rect.height);
    // On failure the memory device stays attached, but no rectangle is recorded, so GetDeviceRect
    // asks the device instead.
    if (mOffscreenBitmap.IsNull())
        return false;
    mOffscreenRect = rect;
    mDevice->SetBkMode(gdi::TRANSPARENT);
    mDevice->SetTextAlign(gdi::TA_BASELINE);
    // The bitmap selected before is kept for the destructor.
    mPreviousBitmap = mDevice->SelectBitmap(mOffscreenBitmap);
    return true;
}

void QWGraphicsImp::DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen)
{
    if (!Prepare())
        return;
    const int w = pen.GetWidth();
    const gdi::ColorRef color = pen.GetColor().ToColorRef();
    // A single point is painted as a square of the pen's width: width 3 at (5, 5) covers 5 to 7
    // both ways.
    if (from == to) {
        for (int y = from.y; y < from.y + w; ++y)
            for (int x = from.x; x < from.x + w; ++x)
                mDevice->SetPixel(x, y, color);
        return;
    }
    // The pen's square is hung below and right of the line, as a one-pixel pen would be.
    // The path runs there and back, so both end points belong to the line at every
    // scale. It is stroked rather than drawn, so each pixel is painted once and a line
    // in the XOR mode shows whole instead of cancelling itself out on the way back.
    const int h = w / 2;
    // With width 3, h is 1: a level line at y 10 is centred on 11 and covers rows 10 to 12.
    const gdi::Point start{from.x + h, from.y + h};
    const gdi::Point end{to.x + h, to.y + h};
    const gdi::Point path[3] = {start, end, start};
    mDevice->BeginPath();
    mDevice->Polyline(path, 3);
    mDevice->EndPath();
    // The pen is needed only now, since StrokePath uses the one selected when it runs. StrokePath
    // also discards the path.
    const gdi::Pen previous = mDevice->SelectPen(gdi::Pen{gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_SQUARE, w, color});
    mDevice->StrokePath();
    mDevice->SelectPen(previous);
}

void QWGraphicsImp::DrawEllipse(const QSRect& rect, const QSPen& pen, const QSBrush& brush)
{
    if (!Prepare())
        return;
    QWBrushPenSwapper swapper(*mDevice, pen, brush);
    // GDI leaves out the right and bottom edges of the box, so both are moved outward by the pen's
    // width.
    const int grow = pen.GetWidth();
    mDevice->Ellipse(rect.left, rect.top, rect.GetRight() + grow, rect.GetBottom() + grow);
}

void QWGraphicsImp::CopyBits(QSGraphics& source, const QSRect& sourceRect, const QSRect& destRect)
{
    if (!Prepare())
        return;
    // A source of another implementation, or one without a device, copies nothing.
    auto* sourceImp = dynamic_cast<QWGraphicsImp*>(source.GetImp());
    if (!sourceImp || !sourceImp->mDevice)
        return;
    // The size is the destination's; the source rectangle gives only its corner, so nothing is
    // stretched.
    mDevice->BitBlt(destRect.left, destRect.top, destRect.width, destRect.height, *sourceImp->mDevice,
                    sourceRect.left, sourceRect.top, gdi::SRCCOPY);
}

void QWGraphicsImp::DrawRegion(const QSRegion& region, const QSPen& pen, const QSBrush& brush)
{
    if (!Prepare())
        return;
    if (region.GetPlatformRegion().IsEmpty())
        return;
    // Filled before it is framed, because the fill covers the whole region and would paint over
    // the frame.
    if (!brush.IsHollow())
        mDevice->FillRgn(region.GetPlatformRegion(), gdi::SolidBrush(brush.GetColor().ToColorRef()));
    mDevice->FrameRgn(region.GetPlatformRegion(), gdi::SolidBrush(pen.GetColor().ToColorRef()), pen.GetWidth(),
                      pen.GetHeight());
}

void QWGraphicsImp::DrawRectangle(const QSRect& rect, const QSPen& pen, const QSBrush& brush)
{
    if (!Prepare())
        return;
    QWBrushPenSwapper swapper(*mDevice, pen, brush);
    // The edges are passed unchanged, without the growth DrawEllipse and DrawRoundRect add, so the
    // outline stays inside the right and bottom edges.
    mDevice->Rectangle(rect.left, rect.top, rect.GetRight(), rect.GetBottom());
}

void QWGraphicsImp::DrawRoundRect(const QSRect& rect, const QSPoint& corner, const QSPen& pen, const QSBrush& brush)
{
    if (!Prepare())
        return;
    QWBrushPenSwapper swapper(*mDevice, pen, brush);
    const int grow = pen.GetWidth();
    mDevice->RoundRect(rect.left, rect.top, rect.GetRight() + grow, rect.GetBottom() + grow, corner.x, corner.y);
}

void QWGraphicsImp::FillRect(const QSRect& rect, const QSColor& color)
{
    if (!Prepare())
        return;
    mDevice->FillRect(ToGdiRect(rect), gdi::SolidBrush(color.ToColorRef()));
}

void QWGraphicsImp::Draw3dRect(const QSRect& rect, const QSColor& topLeft, const QSColor& bottomRight)
{
    if (!Prepare())
        return;
    const gdi::Brush light = gdi::SolidBrush(topLeft.ToColorRef());
    const gdi::Brush dark = gdi::SolidBrush(bottomRight.ToColorRef());
    const int l = rect.left, t = rect.top, r = rect.GetRight(), b = rect.GetBottom();
    // The light strips stop one short, leaving the top right and bottom left corners to the dark
    // colour. For edges 0 and 10, light covers 0 to 8 along the top and dark takes 9.
    mDevice->FillRect({l, t, r - 1, t + 1}, light);
    mDevice->FillRect({l, t, l + 1, b - 1}, light);
    mDevice->FillRect({r - 1, t, r, b}, dark);
    mDevice->FillRect({l, b - 1, r, b}, dark);
}

void QWGraphicsImp::DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment,
                                   const QSFontSpec& font)
{
    // The case style comes first, so lines are broken at the widths of the letters really drawn.
    const std::string styled = ApplyFontCaseStyle(text, font);
    if (styled.empty() || !Prepare())
        return;
    QWFontSwapper swapper(*this, font);
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
    unsigned format = gdi::DT_WORDBREAK | gdi::DT_NOPREFIX;
    if (alignment == 1)
        format |= gdi::DT_CENTER;
    else if (alignment == 2)
        format |= gdi::DT_RIGHT | gdi::DT_NOCLIP;
    // Laid out from the top; the alignment one-line text is drawn with is put back after.
    const unsigned previousAlign = mDevice->SetTextAlign(gdi::TA_LEFT | gdi::TA_TOP);
    // Top and bottom both move up by one, so the height stays the same.
    gdi::Rect box{rect.left, rect.top - 1, rect.GetRight(), rect.GetBottom() - 1};
    mDevice->DrawText(styled, &box, format);
    mDevice->SetTextAlign(previousAlign);
}

void QWGraphicsImp::DrawString(const std::string& text, const QSPoint& point, const QSFontSpec& font)
{
    const std::string styled = ApplyFontCaseStyle(text, font);
    if (styled.empty() || !Prepare())
        return;
    QWFontSwapper swapper(*this, font);
    // The point's y is the baseline, by the alignment set in PrepareDevice.
    mDevice->TextOut(point.x, point.y, styled);
}

std::int32_t QWGraphicsImp::GetBitsPerPixel()
{
    if (!mDevice)
        return 0;
    return mDevice->GetDeviceCaps(gdi::PLANES) * mDevice->GetDeviceCaps(gdi::BITSPIXEL);
}

QSRect QWGraphicsImp::GetClipRect()
{
    if (!mDevice)
        return QSRect();
    gdi::Rect box;
    mDevice->GetClipBox(&box);
    return FromGdiRect(box);
}

std::int32_t QWGraphicsImp::GetDrawMode()
{
    // Without a device the answer is 2, even when another mode has been remembered for later.
    const int rop = mDevice ? mDevice->GetROP2() : gdi::R2_COPYPEN;
    if (rop == gdi::R2_XORPEN)
        return 0;
    return rop == gdi::R2_MERGEPEN ? 1 : 2;
}

QSFontMetrics QWGraphicsImp::GetFontMetrics(const QSFontSpec& font)
{
    if (!Prepare())
        return QSFontMetrics{};
    QWFontSwapper swapper(*this, font);
    const gdi::TextMetrics metrics = mDevice->GetTextMetrics();
    return QSFontMetrics{metrics.ascent, metrics.descent, metrics.externalLeading};
}

QSPoint QWGraphicsImp::GetOrigin()
{
    const gdi::Point origin = mDevice ? mDevice->GetWindowOrg() : gdi::Point{};
    return QSPoint(origin.x, origin.y);
}

QSRect QWGraphicsImp::GetDeviceRect()
{
    // An offscreen bitmap answers with the rectangle it was created for, including its left and
    // top.
    if (mOffscreenRect.width > 0 && mOffscreenRect.height > 0)
        return mOffscreenRect;
    if (!mDevice)
        return QSRect();
    return QSRect(0, 0, mDevice->GetDeviceCaps(gdi::HORZRES), mDevice->GetDeviceCaps(gdi::VERTRES));
}

QSPoint QWGraphicsImp::GetViewportOrigin()
{
    const gdi::Point origin = mDevice ? mDevice->GetViewportOrg() : gdi::Point{};
    // The sign is turned here and in SetViewportOrigin: setting (30, 40) gives the device (-30,
    // -40), and this reads back (30, 40).
    return QSPoint(-origin.x, -origin.y);
}

std::int32_t QWGraphicsImp::GetScalePercent()
{
    if (!mDevice || mDevice->GetWindowExt().cx == 0)
        return 100;
    // Multiplied before dividing, so the fraction isn't lost: 150 over 100 gives 150, not 100. Any
    // remainder is cut off, which GetScale avoids.
    return mDevice->GetViewportExt().cx * 100 / mDevice->GetWindowExt().cx;
}

double QWGraphicsImp::GetScale()
{
    if (!mDevice || mDevice->GetWindowExt().cx == 0)
        return 1.0;
    return static_cast<double>(mDevice->GetViewportExt().cx) / mDevice->GetWindowExt().cx;
}

std::string QWGraphicsImp::AbbreviateText(const std::string& text, std::int32_t width, const QSFontSpec& font,
                                          bool isPath)
{
    const std::string styled = ApplyFontCaseStyle(text, font);
    // Without a device there is nothing to measure with, so the whole styled text comes back.
    if (!Prepare())
        return styled;
    QWFontSwapper swapper(*this, font);
    gdi::Rect box{kAbbreviationOrigin, kAbbreviationOrigin, kAbbreviationOrigin + width, kAbbreviationBottom};
    const unsigned format = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX | gdi::DT_MODIFYSTRING |
                            (isPath ? gdi::DT_PATH_ELLIPSIS : gdi::DT_END_ELLIPSIS);
    // Starts as the full text, so a text that fits and is left alone comes back whole.
    std::string shortened = styled;
    mDevice->DrawText(styled, &box, format, &shortened);
    return shortened;
}

void QWGraphicsImp::InvertRegion(const QSRegion& region)
{
    if (!Prepare())
        return;
    // Inverting the same region a second time restores the picture.
    if (!region.GetPlatformRegion().IsEmpty())
        mDevice->InvertRgn(region.GetPlatformRegion());
}

bool QWGraphicsImp::IsPrinting() { return mDevice && mDevice->IsPrinting(); }

void QWGraphicsImp::SetClipRegion(const QSRegion* region)
{
    // Null removes the clipping. The region is not remembered, so a call without a device has no
    // later effect.
    if (mDevice)
        mDevice->SelectClipRgn(region ? &region->GetPlatformRegion() : nullptr);
}

void QWGraphicsImp::SetDrawMode(std::int32_t mode)
{
    // Without a device the mode is only remembered, and the next Prepare that finds one applies
    // it. The two origins below work the same way.
    if (mDevice)
        mDevice->SetROP2(RopOfMode(mode));
    mDrawMode = mode;
    mHasDrawMode = true;
}

void QWGraphicsImp::SetOrigin(const QSPoint& origin)
{
    if (mDevice)
        mDevice->SetWindowOrg(origin.x, origin.y);
    mOrigin = origin;
    mHasOrigin = true;
}

void QWGraphicsImp::SetOriginXY(std::int32_t x, std::int32_t y) { SetOrigin(QSPoint(x, y)); }

void QWGraphicsImp::SetViewportOrigin(const QSPoint& origin)
{
    if (mDevice)
        mDevice->SetViewportOrg(-origin.x, -origin.y);
    mViewportOrigin = origin;
    mHasViewportOrigin = true;
}

void QWGraphicsImp::SetScalePercent(std::int32_t percent)
{
    // Unlike the origins, the scale is not kept for later, so it has to be set after a device is
    // attached.
    if (!mDevice)
        return;
    // A zero extent would divide by zero in the mapping: no scaling instead.
    const int extent = percent == 0 ? kWindowExtent : percent;
    // The mode comes first because GDI ignores both extents in its fixed mapping modes. At 200
    // percent, 100 logical units then cover 200 device units.
    mDevice->SetMapMode(gdi::MM_ANISOTROPIC);
    mDevice->SetWindowExt(kWindowExtent, kWindowExtent);
    mDevice->SetViewportExt(extent, extent);
}

void QWGraphicsImp::SetScale(double scale)
{
    // Adding 0.5 rounds positive scales to the nearest percent: 0.125 gives 13. A scale below
    // 0.005 comes to 0, which SetScalePercent treats as 100.
    SetScalePercent(static_cast<std::int32_t>(scale * 100 + 0.5));
}

QSSize QWGraphicsImp::MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect& rect)
{
    if (!Prepare())
        return QSSize();
    QWFontSwapper swapper(*this, font);
    gdi::Rect box = ToGdiRect(rect);
    // DT_CALCRECT draws nothing and changes the box to fit the text. The given width decides where
    // lines break, and the size returned is that of the adjusted box.
    mDevice->DrawText(text, &box, gdi::DT_CALCRECT | gdi::DT_WORDBREAK);
    return QSSize(box.Width(), box.Height());
}

QSSize QWGraphicsImp::MeasureText(const std::string& text, const QSFontSpec& font)
{
    if (!Prepare())
        return QSSize();
    QWFontSwapper swapper(*this, font);
    // The text is measured as given; the case style DrawString applies is not applied here.
    const gdi::Size size = mDevice->GetTextExtentPoint32(text);
    return QSSize(size.cx, size.cy);
}

gdi::DeviceContext* QWGraphicsImp::GetCDC() { return mDevice; }

// A stored font may give any size: tenths beyond 32 bits stop at the end of the range.
std::int32_t QWGraphicsImp::GetFontSizeTenths(const QSFontSpec& font)
{
    // Widened before multiplying, so the product can't overflow: size 12 gives 120, and a size of
    // 300 million stops at the 32-bit limit.
    return SaturateToInt32(std::int64_t{font.GetSize()} * 10);
}

// An inch has 72 points, so 36 points are half an inch.
double PointsToInches(std::int32_t points) { return points * (1.0 / 72.0); }

std::int32_t InchesToPoints(double inches) { return RoundToInt(inches * 72.0); }

QSPoint InchesToPointsPair(double x, double y) { return QSPoint(InchesToPoints(x), InchesToPoints(y)); }

QSRect InchesToPointsRect(double left, double top, double width, double height)
{
    // The edges are rounded and the size taken between them, so rectangles that meet in inches
    // also meet in points. With rounding to nearest, left 0.02 and width 0.02 give edges 1 and 3
    // and a width of 2, where the width rounded alone would be 1.
    const std::int32_t l = InchesToPoints(left);
    const std::int32_t t = InchesToPoints(top);
    return QSRect(l, t, InchesToPoints(left + width) - l, InchesToPoints(top + height) - t);
}

QSSize MeasureTextOnDisplay(const std::string& text, const QSFontSpec& font)
{
    return MeasureStyledTextOnScreen(text, font);
}
