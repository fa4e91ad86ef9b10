// The graphics implementation on a device context: a window's, a printer's, the display's, or a memory device of its own.
#pragma once

#include "Bitmap.h"
#include "QSGraphicsImp.h"

#include <memory>

namespace gdi {
class DeviceContext;
}

// Only the origin, the viewport origin and the drawing mode set through this object
// outlive a call: they are applied to the device again before every drawing,
// measuring and metrics call, so several graphics can share one device. Pens,
// brushes and fonts are made for one call and released at its end.
class QWGraphicsImp : public QSGraphicsImp {
public:
    // Without a device; CreateOffscreenBitmap gives it one.
    QWGraphicsImp();
    // On a borrowed device, prepared at once (transparent background, baseline
    // alignment). The device's state is given back when the last graphics on it goes,
    // whatever order they go in.
    explicit QWGraphicsImp(gdi::DeviceContext& device);
    ~QWGraphicsImp() override;

    void BlendGraphic(const QSRect& location, const QSColor& opColor, const QSColor& foreColor) override;
    bool CreateOffscreenBitmap(const QSRect& rect) override;
    void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen) override;
    void DrawEllipse(const QSRect& rect, const QSPen& pen, const QSBrush& brush) override;
    void DrawGraphics(std::int32_t resourceId, const QSRect& location) override;
    void CopyBits(QSGraphics& source, const QSRect& sourceRect, const QSRect& destRect) override;
    void DrawRegion(const QSRegion& region, const QSPen& pen, const QSBrush& brush) override;
    void DrawRectangle(const QSRect& rect, const QSPen& pen, const QSBrush& brush) override;
    void DrawRoundRect(const QSRect& rect, const QSPoint& corner, const QSPen& pen, const QSBrush& brush) override;
    void FillRect(const QSRect& rect, const QSColor& color) override;
    void Draw3dRect(const QSRect& rect, const QSColor& topLeft, const QSColor& bottomRight) override;
    void DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment,
                        const QSFontSpec& font) override;
    void DrawString(const std::string& text, const QSPoint& point, const QSFontSpec& font) override;
    std::int32_t GetBitsPerPixel() override;
    QSRect GetClipRect() override;
    std::int32_t GetDrawMode() override;
    QSFontMetrics GetFontMetrics(const QSFontSpec& font) override;
    QSPoint GetOrigin() override;
    QSRect GetDeviceRect() override;
    QSPoint GetViewportOrigin() override;
    std::int32_t GetScalePercent() override;
    std::string AbbreviateText(const std::string& text, std::int32_t width, const QSFontSpec& font,
                               bool isPath) override;
    void InvertRegion(const QSRegion& region) override;
    bool IsPrinting() override;
    void SetClipRegion(const QSRegion* region) override;
    void SetDrawMode(std::int32_t mode) override;
    void SetOrigin(const QSPoint& origin) override;
    void SetOriginXY(std::int32_t x, std::int32_t y) override;
    void SetViewportOrigin(const QSPoint& origin) override;
    void SetScalePercent(std::int32_t percent) override;
    QSSize MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect& rect) override;
    QSSize MeasureText(const std::string& text, const QSFontSpec& font) override;

    // Viewport extent over window extent; 1 when the mapping has no extent.
    virtual double GetScale();
    // A scale of 0 is taken as no scaling.
    virtual void SetScale(double scale);
    // The device drawn on; null before an offscreen bitmap is made.
    virtual gdi::DeviceContext* GetCDC();
    // The font's size in tenths of a point.
    virtual std::int32_t GetFontSizeTenths(const QSFontSpec& font);

protected:
    // For a subclass that attaches its device later: borrows the device and prepares it.
    void AttachDevice(gdi::DeviceContext& device);
    // Transparent background and baseline alignment.
    void PrepareDevice();
    // For a subclass whose borrowed device goes before the graphics does: lets go of the
    // device now (giving its state back if no other graphics uses it) and draws,
    // measures and reads metrics on nothing afterwards.
    void DetachDevice();

private:
    class QWFontSwapper;
    class QWBrushPenSwapper;

    // Applies the remembered origin, viewport origin and drawing mode again; false
    // when there is no device to draw on.
    bool Prepare();

    gdi::DeviceContext* mDevice = nullptr;
    std::unique_ptr<gdi::DeviceContext> mOwnedDevice;
    gdi::Bitmap mOffscreenBitmap;
    gdi::Bitmap mPreviousBitmap;
    QSPoint mOrigin;
    bool mHasOrigin = false;
    QSPoint mViewportOrigin;
    bool mHasViewportOrigin = false;
    std::int32_t mDrawMode = 2;
    bool mHasDrawMode = false;
    QSRect mOffscreenRect;
};

// Inches and points, 72 points to the inch; inches round to the nearest point, halves upwards.
double PointsToInches(std::int32_t points);
std::int32_t InchesToPoints(double inches);
QSPoint InchesToPointsPair(double x, double y);
// Left and top round on their own; width and height are taken between the rounded edges.
QSRect InchesToPointsRect(double left, double top, double width, double height);
// One line on the display, case style applied; an empty text gives 0 x 0.
QSSize MeasureTextOnDisplay(const std::string& text, const QSFontSpec& font);
