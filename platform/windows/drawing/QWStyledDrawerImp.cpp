// The platform's text drawer: puts a text's engine document on a graphics' device, on screen or on a printed page, and its factory.
#include "QWStyledDrawerImp.h"

#include "DeviceContext.h"
#include "QSForeignDCScope.h"
#include "QSGraphics.h"
#include "QSStyledConversions.h"
#include "QSStyledEngine.h"
#include "QSStyledText.h"
#include "QSStyledWrapper.h"
#include "QWGraphicsImp.h"
#include "TeDeviceDrawing.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeDrawTarget.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"

#include <limits>

namespace {

// The text's zoom for the time of one draw: on screen the zoom of a window
// whose coordinates are points, on a printed page the engine's own scale.
class TextScaleScope {
public:
    TextScaleScope(QSStyledText& text, std::int32_t zoom, bool onScreen)
        : mText(text), mSavedInPoints(text.IsInWindowPoints()), mSaved(text.GetScale())
    {
        Apply(onScreen, zoom);
    }
    TextScaleScope(const TextScaleScope&) = delete;
    TextScaleScope& operator=(const TextScaleScope&) = delete;
    ~TextScaleScope() { Apply(mSavedInPoints, mSaved); }

private:
    void Apply(bool inPoints, std::int32_t zoom)
    {
        if (inPoints)
            mText.SetScreenScale(zoom);
        else if (mText.IsInWindowPoints() || mText.GetScale() != zoom)
            mText.SetScale(zoom);
    }

    QSStyledText& mText;
    bool mSavedInPoints;
    std::int32_t mSaved;
};

// A drawing target on a printed page's device, disposed whatever the draw does.
class PrintTarget {
public:
    explicit PrintTarget(gdi::DeviceContext& device) : mGlobals(QSStyledEngine::GetGlobals())
    {
        te_init_draw_target(mGlobals, nullptr, &device, &mTarget);
    }
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;
    ~PrintTarget() { te_dispose_draw_target(mGlobals, &mTarget); }
    TeDrawTarget& Get() { return mTarget; }

private:
    TeGlobals* mGlobals;
    TeDrawTarget mTarget{};
};

class RectSetHolder {
public:
    explicit RectSetHolder(const TeRect& rect) : mSet(te_new_rect_set(QSStyledEngine::GetGlobals()->pool, &rect)) {}
    RectSetHolder(const RectSetHolder&) = delete;
    RectSetHolder& operator=(const RectSetHolder&) = delete;
    ~RectSetHolder() { te_dispose_rect_set(mSet); }
    TeRectSet Get() const { return mSet; }

private:
    TeRectSet mSet;
};

// The engine's packing of a device resolution: horizontal in the high half.
std::uint32_t PackResolution(std::int32_t horizontal, std::int32_t vertical)
{
    return static_cast<std::uint32_t>(horizontal & 0xFFFF) << 16 | static_cast<std::uint32_t>(vertical & 0xFFFF);
}

// Puts the graphics' origin back however the draw ends.
class WindowOriginScope {
public:
    explicit WindowOriginScope(gdi::DeviceContext& device) : mDevice(device), mSaved(device.SetWindowOrg(0, 0)) {}
    WindowOriginScope(const WindowOriginScope&) = delete;
    WindowOriginScope& operator=(const WindowOriginScope&) = delete;
    ~WindowOriginScope() { mDevice.SetWindowOrg(mSaved.x, mSaved.y); }
    gdi::Point Saved() const { return mSaved; }

private:
    gdi::DeviceContext& mDevice;
    gdi::Point mSaved;
};

constexpr std::int32_t kPointsPerInch = 72;

// A printed page's logical unit is the point, but the engine lays text out in
// the pixels of a 96-dpi device, as the page layout measured it. The page is
// drawn at the device's own dots per inch (72 times the dots per point its
// mapping holds), so an engine unit covers 72/96 of a point and 12-point text
// stays 12 points high. The rectangle, less the graphics' origin, goes to
// engine units for the time of the draw.
void DrawOnPrintedPage(QSStyledText& text, gdi::DeviceContext& device, const QSRect& rect, std::int32_t zoom)
{
    PrintTarget target(device);
    const gdi::Size window = device.GetWindowExt();
    const gdi::Size viewport = device.GetViewportExt();
    target.Get().resolution = PackResolution(MulMulDivDiv(kPointsPerInch, viewport.cx, 1, window.cx, 1),
                                             MulMulDivDiv(kPointsPerInch, viewport.cy, 1, window.cy, 1));
    WindowOriginScope origin(device);
    const QSRect onPage(rect.left - origin.Saved().x, rect.top - origin.Saved().y, rect.width, rect.height);
    const TeRect area = QSRectToTeRect(PointsToEngineUnits(onPage));
    TextScaleScope scale(text, zoom, false);
    QSStyledDocLock d(text.GetDocument());
    te_draw_page_to(d.Get(), &target.Get(), 0, &area, 1);
}

// A text that is not being edited shows no hilite of its own, yet a field drawn
// on screen shows its selection, also in each field of a selection over several
// fields: the selection is inverted once over the text just drawn, as an active
// text inverts it. Only within the visible area, as the text itself is clipped:
// the lines of a text longer than its field (a detailed-header cell holds one)
// lie beyond it, over other fields, which no redraw of this field would restore.
void InvertSelection(QSStyledText& text, TeRectSet visible)
{
    QSStyledDocLock d(text.GetDocument());
    if (d->selectedRanges == 0 || !d->hooks.drawHilite)
        return;
    RectSetHolder shape(TeRect{});
    te_build_hilite(d.Get(), shape.Get());
    te_begin_drawing_clipped(d.Get(), nullptr, visible, 1);
    d->hooks.drawHilite(d.Get(), shape.Get());
    if (d->hooks.beginEndDrawing)
        d->hooks.beginEndDrawing(d.Get(), 1, &d->target, nullptr);
}

// On screen and on bitmaps the rectangle, in the window's points, is the visible
// area; the page area is the same in engine units.
void DrawOnScreen(QSStyledText& text, gdi::DeviceContext& device, const QSRect& rect, std::int32_t zoom)
{
    TextScaleScope scale(text, zoom, true);
    QSForeignDeviceScope foreign(text.GetDocument(), device);
    RectSetHolder visible(QSRectToTeRect(rect));
    RectSetHolder page(QSRectToTeRect(PointsToEngineUnits(rect)));
    te_draw_with_areas(text.GetDocument(), nullptr, visible.Get(), page.Get(), 0, 1);
    if (!text.IsActive())
        InvertSelection(text, visible.Get());
}

// Gives the graphics back the zoom it came with, however the draw ends.
class ZoomRestorer {
public:
    ZoomRestorer(QSGraphics& graphics, std::int32_t zoom) : mGraphics(graphics), mZoom(zoom) {}
    ZoomRestorer(const ZoomRestorer&) = delete;
    ZoomRestorer& operator=(const ZoomRestorer&) = delete;
    ~ZoomRestorer() { mGraphics.SetScalePercent(mZoom); }

private:
    QSGraphics& mGraphics;
    std::int32_t mZoom;
};

} // namespace

void QWStyledDrawerImp::Draw(QSGraphics& graphics, QSStyledText& text, const QSRect& rect)
{
    const std::int32_t zoom = graphics.GetScalePercent();
    auto* imp = dynamic_cast<QWGraphicsImp*>(graphics.GetImp());
    gdi::DeviceContext* device = imp ? imp->GetCDC() : nullptr;
    if (!device)
        return;
    ZoomRestorer restorer(graphics, zoom);
    if (device->IsPrinting())
        DrawOnPrintedPage(text, *device, rect, zoom);
    else
        DrawOnScreen(text, *device, rect, zoom);
}

QSStyledDrawerImp* QWStyledDrawerFactory::NewDrawer()
{
    return new QWStyledDrawerImp();
}

std::int32_t MulMulDivDiv(std::int32_t value, std::int32_t mul1, std::int32_t mul2, std::int32_t div1,
                          std::int32_t div2)
{
    using Wide = __int128;
    const Wide numerator = static_cast<Wide>(value) * mul1 * mul2;
    const Wide denominator = static_cast<Wide>(div1) * div2;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    if (denominator == 0)
        return numerator < 0 ? kMin : kMax;
    const Wide n = numerator < 0 ? -numerator : numerator;
    const Wide d = denominator < 0 ? -denominator : denominator;
    const Wide magnitude = (2 * n + d) / (2 * d);
    const Wide result = negative ? -magnitude : magnitude;
    if (result > kMax)
        return kMax;
    if (result < kMin)
        return kMin;
    return static_cast<std::int32_t>(result);
}
