// The graphics handle every piece of the system draws through.
#include "QSGraphics.h"

#include "QSFontSpec.h"
#include "QSGraphicsFactory.h"

// Forwards drawing, measuring and mapping calls to the implementation behind the handle, and
// itself builds only the shared hollow brush and offscreen graphics. The forwarding methods use
// the pointer without testing it, so a handle must hold an implementation before it is drawn
// through. Copies share that implementation: an origin or scale set through one copy holds for the
// others too.
const QSBrush& HollowBrush()
{
    // Built by the lambda on the first call and kept for the run, so the returned reference stays
    // valid. SetHollow is needed because a new brush starts out filling.
    static const QSBrush brush = [] {
        QSBrush hollow(QSColor::Black(), 0);
        hollow.SetHollow(true);
        return hollow;
    }();
    return brush;
}

// The handle becomes an owner here, so the same raw pointer must not be given to a second handle;
// copy the handle or pass the shared pointer instead.
QSGraphics::QSGraphics(QSGraphicsImp* imp) : mImp(imp) {}

QSGraphics::QSGraphics(std::shared_ptr<QSGraphicsImp> imp) : mImp(std::move(imp)) {}

QSGraphics::~QSGraphics() = default;

std::unique_ptr<QSGraphics> QSGraphics::CreateOffscreen(const QSRect& rect)
{
    QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance();
    if (!factory)
        return nullptr;
    auto graphics = std::make_unique<QSGraphics>(factory->NewGraphicsImp());
    // On failure the local handle goes out of scope and releases the implementation with it, so
    // nothing is left for the caller to free.
    if (!graphics->mImp || !graphics->mImp->CreateOffscreenBitmap(rect))
        return nullptr;
    // For a rectangle with its corner at (100, 50), a shape drawn at (100, 50) lands in the
    // bitmap's top left corner.
    graphics->mImp->SetOriginXY(rect.left, rect.top);
    return graphics;
}

void QSGraphics::DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen) { mImp->DrawLine(from, to, pen); }

void QSGraphics::DrawEllipse(const QSRect& rect, const QSPen& pen, const QSBrush& brush)
{
    mImp->DrawEllipse(rect, pen, brush);
}

void QSGraphics::CopyBits(QSGraphics& source, const QSRect& sourceRect, const QSRect& destRect)
{
    mImp->CopyBits(source, sourceRect, destRect);
}

void QSGraphics::DrawRegion(const QSRegion& region, const QSPen& pen, const QSBrush& brush)
{
    mImp->DrawRegion(region, pen, brush);
}

void QSGraphics::DrawRectangle(const QSRect& rect, const QSPen& pen, const QSBrush& brush)
{
    mImp->DrawRectangle(rect, pen, brush);
}

void QSGraphics::DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment,
                                const QSFontSpec& font)
{
    mImp->DrawTextInRect(text, rect, alignment, font);
}

std::int32_t QSGraphics::GetBitsPerPixel() { return mImp->GetBitsPerPixel(); }

QSFontMetrics QSGraphics::GetFontMetrics(const QSFontSpec& font) { return mImp->GetFontMetrics(font); }

QSPoint QSGraphics::GetOrigin() { return mImp->GetOrigin(); }

QSPoint QSGraphics::GetViewportOrigin() { return mImp->GetViewportOrigin(); }

std::int32_t QSGraphics::GetScalePercent() { return mImp->GetScalePercent(); }

std::string QSGraphics::AbbreviateText(const std::string& text, std::int32_t width, const QSFontSpec& font,
                                       bool isPath)
{
    return mImp->AbbreviateText(text, width, font, isPath);
}

bool QSGraphics::IsPrinting() { return mImp->IsPrinting(); }

void QSGraphics::SetOrigin(const QSPoint& origin) { mImp->SetOrigin(origin); }

void QSGraphics::SetViewportOrigin(const QSPoint& origin) { mImp->SetViewportOrigin(origin); }

void QSGraphics::SetScalePercent(std::int32_t percent) { mImp->SetScalePercent(percent); }

void QSGraphics::BeginDrawing() { mImp->BeginDrawing(); }

void QSGraphics::EndDrawing() { mImp->EndDrawing(); }

QSSize QSGraphics::MeasureText(const std::string& text, const QSFontSpec& font)
{
    return mImp->MeasureTextWithCase(text, font);
}

QSSize QSGraphics::MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect& rect)
{
    return mImp->MeasureTextInWidthWithCase(text, font, rect);
}
