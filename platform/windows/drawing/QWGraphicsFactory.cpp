// The desktop's graphics factory.
#include "QWGraphicsFactory.h"

#include "DeviceContext.h"
#include "QSGraphics.h"
#include "QSRegion.h"
#include "QWGraphicsImp.h"
#include "QWPaintSurface.h"
#include "UserMetrics.h"

namespace {

// Runs a question on a fresh display device.
template <class Question>
auto AskDisplay(Question question)
{
    // Declared before the graphics so that it is destroyed after it: the implementation only
    // borrows the device and restores its state when it goes.
    const std::unique_ptr<gdi::DeviceContext> display = gdi::DeviceContext::CreateDisplay();
    QSGraphics graphics(new QWGraphicsImp(*display));
    // The plain auto return type makes this a value, so the answer outlives the device it came
    // from.
    return question(graphics);
}

} // namespace

QWGraphicsFactory::~QWGraphicsFactory() = default;

// Starts without a device, so drawing calls do nothing until one is attached or an offscreen
// bitmap is created.
QSGraphicsImp* QWGraphicsFactory::NewGraphicsImp() { return new QWGraphicsImp; }

std::int32_t QWGraphicsFactory::GetScreenBitsPerPixel()
{
    return AskDisplay([](QSGraphics& g) { return g.GetBitsPerPixel(); });
}

QSFontMetrics QWGraphicsFactory::GetScreenFontMetrics(const QSFontSpec& font)
{
    return AskDisplay([&font](QSGraphics& g) { return g.GetFontMetrics(font); });
}

QSRect QWGraphicsFactory::GetScreenWorkArea()
{
    gdi::Rect area;
    // When the work area can't be had, the whole screen from (0, 0) stands in for it.
    if (user::GetScreenWorkArea(area))
        return FromGdiRect(area);
    const gdi::Size screen = user::GetScreenSize();
    return QSRect(0, 0, screen.cx, screen.cy);
}

QSSize QWGraphicsFactory::MeasureTextInWidthOnScreen(const std::string& text, const QSFontSpec& font,
                                                     const QSRect& rect)
{
    // Answered without creating a display device.
    if (text.empty())
        return QSSize();
    return AskDisplay([&](QSGraphics& g) { return g.MeasureTextInWidth(text, font, rect); });
}

QSSize QWGraphicsFactory::MeasureTextOnScreen(const std::string& text, const QSFontSpec& font)
{
    if (text.empty())
        return QSSize();
    return AskDisplay([&](QSGraphics& g) { return g.MeasureText(text, font); });
}

// The answer has the font's case style applied even when nothing had to be cut, since
// AbbreviateText styles the text first.
std::string QWGraphicsFactory::AbbreviateTextOnScreen(const std::string& text, std::int32_t width,
                                                      const QSFontSpec& font, bool isPath)
{
    return AskDisplay([&](QSGraphics& g) { return g.AbbreviateText(text, width, font, isPath); });
}

QSPaintSurfaceImp* QWGraphicsFactory::NewPaintSurface(QSPaintWindow* window, const QSRect& rect,
                                                      const QSPoint& origin, double scale)
{
    return new QWPaintSurface(window, rect, origin, scale);
}

QSPaintSurfaceImp* QWGraphicsFactory::NewEmptyPaintSurface()
{
    // No window and an empty rectangle, with a scale of 1.0 so that nothing is enlarged or
    // reduced.
    return new QWPaintSurface(nullptr, QSRect(), QSPoint(), 1.0);
}
