// The graphics handle every piece of the system draws through; copies share one implementation.
#pragma once

#include "QSGraphicsImp.h"

#include <memory>

class QSGraphics {
public:
    // Takes shared ownership of the implementation.
    explicit QSGraphics(QSGraphicsImp* imp);
    explicit QSGraphics(std::shared_ptr<QSGraphicsImp> imp);
    virtual ~QSGraphics();

    // A new graphics drawing on its own bitmap of the rectangle's size, whose origin is
    // the rectangle's corner, so it is drawn in the coordinates of the area it stands
    // for. Null when the bitmap cannot be made. The caller owns the handle.
    static std::unique_ptr<QSGraphics> CreateOffscreen(const QSRect& rect);

    QSGraphicsImp* GetImp() const { return mImp.get(); }

    void DrawLine(const QSPoint& from, const QSPoint& to, const QSPen& pen);
    void DrawEllipse(const QSRect& rect, const QSPen& pen, const QSBrush& brush);
    void CopyBits(QSGraphics& source, const QSRect& sourceRect, const QSRect& destRect);
    void DrawRegion(const QSRegion& region, const QSPen& pen, const QSBrush& brush);
    void DrawRectangle(const QSRect& rect, const QSPen& pen, const QSBrush& brush);
    void DrawTextInRect(const std::string& text, const QSRect& rect, std::int32_t alignment, const QSFontSpec& font);
    std::int32_t GetBitsPerPixel();
    QSFontMetrics GetFontMetrics(const QSFontSpec& font);
    QSPoint GetOrigin();
    QSPoint GetViewportOrigin();
    std::int32_t GetScalePercent();
    std::string AbbreviateText(const std::string& text, std::int32_t width, const QSFontSpec& font, bool isPath);
    bool IsPrinting();
    void SetOrigin(const QSPoint& origin);
    void SetViewportOrigin(const QSPoint& origin);
    void SetScalePercent(std::int32_t percent);
    void BeginDrawing();
    void EndDrawing();
    // Case style applied first; an empty text gives 0 x 0.
    QSSize MeasureText(const std::string& text, const QSFontSpec& font);
    QSSize MeasureTextInWidth(const std::string& text, const QSFontSpec& font, const QSRect& rect);

private:
    std::shared_ptr<QSGraphicsImp> mImp;
};
