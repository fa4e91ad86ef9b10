// Device contexts: targets, mapping, the state stack, selected objects, attributes and clipping.
#include "DeviceContext.h"

#include "DeviceCanvas.h"
#include "MulDiv.h"
#include "Saturate.h"
#include "StockObjects.h"
#include "WindowHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace gdi {
namespace {

// num/den applied to a length; a zero on either side means no scaling. A length too long for the mapping
// stops at the end of the range rather than taking MulDiv's -1 for a coordinate.
int Scale(std::int64_t value, int num, int den)
{
    const int length = SaturateToInt32(value);
    if (num == den || num == 0 || den == 0)
        return length;
    const std::int64_t scaled = std::int64_t{length} * num / den;
    if (scaled != SaturateToInt32(scaled))
        return SaturateToInt32(scaled);
    return MulDiv(length, num, den);
}

// A length is never negative: the mapping may turn an axis round.
int LengthOf(int scaled) { return SaturateToInt32(std::llabs(std::int64_t{scaled})); }

// Device coordinates stay within 27 bits, as GDI keeps them: nothing beyond can be drawn, and what the drawing
// adds to a coordinate (a text's width, a font's ascent) never leaves the 32-bit range.
constexpr int kDeviceCoordinateLimit = 1 << 27;

// One axis of the mapping: from one origin, scaled, to the other origin.
int Map(int p, int fromOrigin, int num, int den, int toOrigin)
{
    return SaturatingAdd(Scale(std::int64_t{p} - fromOrigin, num, den), toOrigin);
}

int MapToDevice(int p, int fromOrigin, int num, int den, int toOrigin)
{
    return std::clamp(Map(p, fromOrigin, num, den, toOrigin), -kDeviceCoordinateLimit, kDeviceCoordinateLimit);
}

DeviceCaps ScreenCaps()
{
    DeviceCaps caps;
    caps.horzRes = 1920;
    caps.vertRes = 1080;
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            caps.horzRes = screen->size().width();
            caps.vertRes = screen->size().height();
        }
    }
    caps.physicalWidth = caps.horzRes;
    caps.physicalHeight = caps.vertRes;
    return caps;
}

std::unique_ptr<DeviceContext> MakeRasterDevice(DeviceTarget::Kind kind)
{
    auto target = std::make_unique<DeviceTarget>();
    target->kind = kind;
    target->caps = ScreenCaps();
    return std::make_unique<DeviceContext>(std::move(target));
}

} // namespace

std::unique_ptr<DeviceContext> DeviceContext::CreateMemory()
{
    return MakeRasterDevice(DeviceTarget::Kind::Memory);
}

std::unique_ptr<DeviceContext> DeviceContext::CreateDisplay()
{
    return MakeRasterDevice(DeviceTarget::Kind::Display);
}

std::unique_ptr<DeviceContext> DeviceContext::ForWindow(WindowHost& host)
{
    auto dc = MakeRasterDevice(DeviceTarget::Kind::Window);
    dc->target_->host = &host;
    return dc;
}

DeviceContext::DeviceContext(std::unique_ptr<DeviceTarget> target) : target_(std::move(target))
{
    state_.font = DefaultGuiFont();
    state_.pen = StockPen(BLACK_PEN);
    state_.brush = StockBrush(WHITE_BRUSH);
    if (target_->kind == DeviceTarget::Kind::Memory || target_->kind == DeviceTarget::Kind::Display)
        state_.bitmap = Bitmap::Create(1, 1);
}

DeviceContext::~DeviceContext()
{
    if (target_->kind == DeviceTarget::Kind::Window && target_->host && !target_->dirty.isEmpty())
        target_->host->BackBufferChanged(FromQRect(target_->dirty));
}

bool DeviceContext::IsRaster() const
{
    return target_->kind != DeviceTarget::Kind::Painter;
}

bool DeviceContext::IsPrinting() const
{
    return target_->kind == DeviceTarget::Kind::Painter;
}

int DeviceContext::GetDeviceCaps(int index) const
{
    const DeviceCaps& c = target_->caps;
    switch (index) {
    case HORZRES: return c.horzRes;  // a memory device answers for the screen, as on Windows
    case VERTRES: return c.vertRes;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    case LOGPIXELSX: return c.dpiX;
    case LOGPIXELSY: return c.dpiY;
    case PHYSICALWIDTH: return IsPrinting() ? c.physicalWidth : 0;
    case PHYSICALHEIGHT: return IsPrinting() ? c.physicalHeight : 0;
    case PHYSICALOFFSETX: return IsPrinting() ? c.physicalOffsetX : 0;
    case PHYSICALOFFSETY: return IsPrinting() ? c.physicalOffsetY : 0;
    default: return 0;
    }
}

// Mapping ------------------------------------------------------------------

int DeviceContext::SetMapMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return 0;
    const int previous = std::exchange(state_.mapMode, mode);
    if (mode == MM_TEXT) {
        state_.windowExt = {1, 1};
        state_.viewportExt = {1, 1};
    } else if (mode == MM_ISOTROPIC) {
        AdjustIsotropic();
    }
    return previous;
}

Point DeviceContext::SetWindowOrg(int x, int y)
{
    return std::exchange(state_.windowOrg, Point{x, y});
}

Point DeviceContext::SetViewportOrg(int x, int y)
{
    return std::exchange(state_.viewportOrg, Point{x, y});
}

bool DeviceContext::SetWindowExt(int cx, int cy, Size* previous)
{
    return SetExtent(state_.windowExt, cx, cy, previous);
}

bool DeviceContext::SetViewportExt(int cx, int cy, Size* previous)
{
    return SetExtent(state_.viewportExt, cx, cy, previous);
}

// Extents count only in the scaling map modes; a zero extent is refused and the
// mapping kept, so nothing downstream divides by it.
bool DeviceContext::SetExtent(Size& extent, int cx, int cy, Size* previous)
{
    if (previous)
        *previous = extent;
    if (state_.mapMode == MM_TEXT)
        return true;
    if (cx == 0 || cy == 0)
        return false;
    extent = {cx, cy};
    if (state_.mapMode == MM_ISOTROPIC)
        AdjustIsotropic();
    return true;
}

// Isotropic mapping keeps units square: the axis that would be stretched more is
// brought down to the other's scale, its sign kept.
void DeviceContext::AdjustIsotropic()
{
    Size& w = state_.windowExt;
    Size& v = state_.viewportExt;
    if (w.cx == 0 || w.cy == 0 || v.cx == 0 || v.cy == 0)
        return;
    const long long ax = std::llabs(v.cx), ay = std::llabs(v.cy);
    const long long bx = std::llabs(w.cx), by = std::llabs(w.cy);
    const long long xScale = ax * by;  // compares ax/bx with ay/by
    const long long yScale = ay * bx;
    if (xScale < yScale) {
        const int cy = MulDiv(static_cast<int>(by), static_cast<int>(ax), static_cast<int>(bx));
        v.cy = (v.cy < 0 ? -1 : 1) * (cy > 0 ? cy : 1);
    } else if (yScale < xScale) {
        const int cx = MulDiv(static_cast<int>(bx), static_cast<int>(ay), static_cast<int>(by));
        v.cx = (v.cx < 0 ? -1 : 1) * (cx > 0 ? cx : 1);
    }
}

Point DeviceContext::LPtoDP(Point p) const
{
    const State& s = state_;
    return {MapToDevice(p.x, s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x),
            MapToDevice(p.y, s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y)};
}

Point DeviceContext::DPtoLP(Point p) const
{
    const State& s = state_;
    return {Map(p.x, s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx, s.windowOrg.x),
            Map(p.y, s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy, s.windowOrg.y)};
}

void DeviceContext::LPtoDP(Point* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

void DeviceContext::DPtoLP(Point* points, int count) const
{
    for (int i = 0; points && i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

Rect DeviceContext::LPtoDP(const Rect& r) const
{
    const Point a = LPtoDP(Point{r.left, r.top});
    const Point b = LPtoDP(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

Rect DeviceContext::DPtoLP(const Rect& r) const
{
    const Point a = DPtoLP(Point{r.left, r.top});
    const Point b = DPtoLP(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

int DeviceContext::DeviceLengthX(int logical) const
{
    return LengthOf(Scale(logical, state_.viewportExt.cx, state_.windowExt.cx));
}

int DeviceContext::DeviceLengthY(int logical) const
{
    return LengthOf(Scale(logical, state_.viewportExt.cy, state_.windowExt.cy));
}

int DeviceContext::LogicalLengthX(int device) const
{
    return LengthOf(Scale(device, state_.windowExt.cx, state_.viewportExt.cx));
}

int DeviceContext::LogicalLengthY(int device) const
{
    return LengthOf(Scale(device, state_.windowExt.cy, state_.viewportExt.cy));
}

// Each rectangle is mapped by its corners, so regions and rectangles round alike.
Region DeviceContext::ToDevice(const Region& logical) const
{
    QRegion device;
    for (const Rect& r : logical.Rects()) {
        const Rect d = Normalised(LPtoDP(r));
        if (!d.IsEmpty())
            device += ToQRect(d);
    }
    return FromQRegion(device);
}

// State stack ----------------------------------------------------------------

int DeviceContext::SaveDC()
{
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::RestoreDC(int savedState)
{
    const int depth = static_cast<int>(saved_.size());
    const int level = savedState < 0 ? depth + savedState + 1 : savedState;
    if (level < 1 || level > depth)
        return false;
    state_ = saved_[static_cast<std::size_t>(level - 1)];
    saved_.resize(static_cast<std::size_t>(level - 1));
    return true;
}

// Objects and attributes -----------------------------------------------------

Font DeviceContext::SelectFont(const Font& font)
{
    if (font.IsNull())
        return {};
    return std::exchange(state_.font, font);
}

Pen DeviceContext::SelectPen(const Pen& pen)
{
    return std::exchange(state_.pen, pen);
}

Brush DeviceContext::SelectBrush(const Brush& brush)
{
    return std::exchange(state_.brush, brush);
}

Bitmap DeviceContext::SelectBitmap(const Bitmap& bitmap)
{
    if (target_->kind != DeviceTarget::Kind::Memory || bitmap.IsNull())
        return {};
    return std::exchange(state_.bitmap, bitmap);
}

ColorRef DeviceContext::SetTextColor(ColorRef color)
{
    return std::exchange(state_.textColor, color);
}

ColorRef DeviceContext::SetBkColor(ColorRef color)
{
    return std::exchange(state_.bkColor, color);
}

int DeviceContext::SetBkMode(int mode)
{
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return std::exchange(state_.bkMode, mode);
}

unsigned DeviceContext::SetTextAlign(unsigned align)
{
    return std::exchange(state_.textAlign, align);
}

int DeviceContext::SetROP2(int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(state_.rop2, mode);
}

void DeviceContext::SetTextJustification(int extra, int breakCount)
{
    state_.justifyExtra = breakCount > 0 ? extra : 0;
    state_.justifyBreaks = breakCount > 0 ? breakCount : 0;
}

// Clipping -------------------------------------------------------------------

// A window draws on its host's back buffer, a memory or display device on its
// selected bitmap, a printed page on no pixels of ours.
Bitmap DeviceContext::Pixels() const
{
    switch (target_->kind) {
    case DeviceTarget::Kind::Memory:
    case DeviceTarget::Kind::Display:
        return state_.bitmap;
    case DeviceTarget::Kind::Window:
        return target_->host ? target_->host->BackBuffer() : Bitmap{};
    case DeviceTarget::Kind::Painter:
        break;
    }
    return {};
}

Rect DeviceContext::DeviceBounds() const
{
    const Bitmap pixels = Pixels();
    return FromQRect(SurfaceBounds(*target_, pixels.Data() ? &pixels.Data()->image : nullptr));
}

Region DeviceContext::DrawableRegion() const
{
    Region drawable(DeviceBounds());
    if (state_.clip)
        drawable.Combine(drawable, *state_.clip, RGN_AND);
    return drawable;
}

int DeviceContext::ClipKind() const
{
    return DrawableRegion().GetBox(nullptr);
}

int DeviceContext::SelectClipRgn(const Region* region)
{
    if (region)
        state_.clip = *region;
    else
        state_.clip.reset();
    return ClipKind();
}

// Without a clip of its own the device starts from its whole surface.
int DeviceContext::CombineClip(const Rect& logical, int op)
{
    // Mapped before it becomes a region: a logical rectangle may reach where no region can describe it.
    const Region device = logical.IsEmpty() ? Region() : Region(Normalised(LPtoDP(logical)));
    Region clip = state_.clip ? *state_.clip : Region(DeviceBounds());
    clip.Combine(clip, device, op);
    state_.clip = clip;
    return ClipKind();
}

int DeviceContext::IntersectClipRect(const Rect& logical)
{
    return CombineClip(logical, RGN_AND);
}

int DeviceContext::ExcludeClipRect(const Rect& logical)
{
    return CombineClip(logical, RGN_DIFF);
}

int DeviceContext::GetClipBox(Rect* logical) const
{
    Rect box;
    const int kind = DrawableRegion().GetBox(&box);
    if (logical)
        *logical = kind == NULLREGION ? Rect{} : Normalised(DPtoLP(box));
    return kind;
}

} // namespace gdi
