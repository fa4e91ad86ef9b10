// The device context: GDI-like drawing state and drawing on a window back buffer, a memory bitmap, a printed page or the measuring device.
#pragma once

#include "Bitmap.h"
#include "Font.h"
#include "GdiTypes.h"
#include "PenBrush.h"
#include "Region.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

class WindowHost;
struct DeviceTarget;
struct FontFace;
class DeviceCanvas;

// What a device reports about itself (GetDeviceCaps). Screen and measuring devices are
// 96 dots per inch whatever the display.
struct DeviceCaps {
    int dpiX = 96;
    int dpiY = 96;
    int horzRes = 0;  // drawable width in device pixels
    int vertRes = 0;
    int physicalWidth = 0;  // paper size and the printable area's offset, for printers
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int bitsPixel = 32;
};

// Logical coordinates are mapped to device pixels by the layer itself, in integers
// (MulDiv), so that measuring, drawing, clipping and inverting round the same way;
// Qt only ever sees device pixels. Rectangles exclude their right column and bottom
// row after mapping; lines exclude their last point. Regions given to SelectClipRgn
// are device coordinates; regions given to FillRgn, FrameRgn and InvertRgn are
// logical, like rectangles. Text is Windows-1252 bytes.
//
// Pixels are only touched while an operation runs, so any number of devices may draw
// on the same bitmap or back buffer.
class DeviceContext {
public:
    // A memory device with a 1 x 1 bitmap selected, ready for SelectBitmap.
    static std::unique_ptr<DeviceContext> CreateMemory();
    // The measuring device: a small image at 96 dots per inch reporting the screen's size.
    static std::unique_ptr<DeviceContext> CreateDisplay();
    // A device on a host window's back buffer. Destroying it reports what was drawn to
    // the host; the host must outlive it.
    static std::unique_ptr<DeviceContext> ForWindow(WindowHost& host);

    explicit DeviceContext(std::unique_ptr<DeviceTarget> target);
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;
    ~DeviceContext();

    // Raster devices have pixels to read, invert and XOR; printed pages do not.
    bool IsRaster() const;
    bool IsPrinting() const;
    int GetDeviceCaps(int index) const;

    // Mapping.
    int SetMapMode(int mode);  // answers the previous mode, 0 for an unknown one
    int GetMapMode() const { return state_.mapMode; }
    Point SetWindowOrg(int x, int y);  // answers the previous origin
    Point GetWindowOrg() const { return state_.windowOrg; }
    Point SetViewportOrg(int x, int y);
    Point GetViewportOrg() const { return state_.viewportOrg; }
    // Extents change only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call is
    // ignored and succeeds); a zero extent is refused and leaves the mapping as it was.
    bool SetWindowExt(int cx, int cy, Size* previous = nullptr);
    Size GetWindowExt() const { return state_.windowExt; }
    bool SetViewportExt(int cx, int cy, Size* previous = nullptr);
    Size GetViewportExt() const { return state_.viewportExt; }
    Point LPtoDP(Point p) const;
    Point DPtoLP(Point p) const;
    void LPtoDP(Point* points, int count) const;
    void DPtoLP(Point* points, int count) const;
    // Both corners mapped; not normalised.
    Rect LPtoDP(const Rect& r) const;
    Rect DPtoLP(const Rect& r) const;

    // State stack. SaveDC answers the new depth; RestoreDC takes a depth (1 is the first
    // save) or a negative count back from the top, and fails for any other value.
    int SaveDC();
    bool RestoreDC(int savedState);

    // Selected objects; each setter answers what was selected before.
    Font SelectFont(const Font& font);
    Font GetCurrentFont() const { return state_.font; }
    Pen SelectPen(const Pen& pen);
    Pen GetCurrentPen() const { return state_.pen; }
    Brush SelectBrush(const Brush& brush);
    Brush GetCurrentBrush() const { return state_.brush; }
    // Memory devices only: the bitmap drawn on. Answers the previous one, or a null
    // bitmap (and changes nothing) on another device or for a null bitmap.
    Bitmap SelectBitmap(const Bitmap& bitmap);
    Bitmap GetCurrentBitmap() const { return state_.bitmap; }

    // Attributes; each setter answers the previous value.
    ColorRef SetTextColor(ColorRef color);
    ColorRef GetTextColor() const { return state_.textColor; }
    ColorRef SetBkColor(ColorRef color);
    ColorRef GetBkColor() const { return state_.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const { return state_.textAlign; }
    int SetROP2(int mode);
    int GetROP2() const { return state_.rop2; }
    // Spreads extra logical units over the break characters of the next text drawn or
    // measured; (0, 0) turns it off.
    void SetTextJustification(int extra, int breakCount);

    // Clipping. The region is in device pixels; null removes the clip. Answers the kind
    // of the new clip.
    int SelectClipRgn(const Region* region);
    int IntersectClipRect(const Rect& logical);
    int ExcludeClipRect(const Rect& logical);
    // The bounds of what can be drawn, in logical units.
    int GetClipBox(Rect* logical) const;

    // Shapes. FillRect, FrameRect and InvertRect ignore the mix mode; the others use the
    // selected pen and brush with it.
    bool FillRect(const Rect& r, const Brush& brush);
    bool FrameRect(const Rect& r, const Brush& brush);  // one logical unit wide
    bool InvertRect(const Rect& r);                     // raster devices only
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    bool RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    bool MoveTo(int x, int y, Point* previous = nullptr);
    bool LineTo(int x, int y);
    bool Polyline(const Point* points, int count);
    // Paths: between BeginPath and EndPath, LineTo and Polyline record their segments
    // instead of drawing. StrokePath draws the recorded path with the selected pen and
    // forgets it; every pixel is painted once, so a path that doubles back shows whole
    // in the XOR mode. A thin pen leaves out each segment's last point, as LineTo does;
    // a wide one follows the pen's end caps. False while the path is still open or
    // when there is none.
    bool BeginPath();
    bool EndPath();
    bool StrokePath();
    ColorRef SetPixel(int x, int y, ColorRef color);  // the colour set, CLR_INVALID when not
    ColorRef GetPixel(int x, int y) const;
    bool FillRgn(const Region& region, const Brush& brush);
    bool FrameRgn(const Region& region, const Brush& brush, int width, int height);
    bool InvertRgn(const Region& region);  // raster devices only

    // Text. With dx, character i starts at x plus the sum of the first i entries, each
    // position mapped on its own, so text drawn with widths measured by GetCharWidth
    // lands where measuring put it.
    bool TextOut(int x, int y, std::string_view text);
    bool ExtTextOut(int x, int y, unsigned options, const Rect* rect, std::string_view text, const int* dx);
    Size GetTextExtentPoint32(std::string_view text) const;
    bool GetCharWidth(unsigned first, unsigned last, int* widths) const;
    TextMetrics GetTextMetrics() const;
    std::string GetTextFace() const;
    int GetTextCharset() const;
    // What the selected font needs beyond plain character advances (the GCP_ flags).
    // Text here is single-byte and laid out by per-character advances, with no
    // kerning, reordering or glyph shaping: always 0.
    unsigned GetFontLanguageInfo() const;
    // Text laid out in a rectangle (DT_ formats). Answers the height of the text; with
    // DT_CALCRECT only measures and sets the rectangle's right and bottom. With
    // DT_MODIFYSTRING and an ellipsis format the shortened text is stored in modified.
    int DrawText(std::string_view text, Rect* rect, unsigned format, std::string* modified = nullptr);

    // Pixels between devices (SRCCOPY; DSTINVERT on raster devices). Positions are
    // logical units of each device.
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, std::uint32_t rop);
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sx, int sy, int sw,
                    int sh, std::uint32_t rop);
    // Moves the pixels of the scroll rectangle by (dx, dy) (logical units). Only pixels
    // inside the clip rectangle change; without one, only the device's own clip limits
    // them. The part of the scroll rectangle left uncovered goes to update and its
    // bounds to updateRect, both in device pixels whatever the mapping. Raster devices
    // only.
    bool ScrollDC(int dx, int dy, const Rect* scroll, const Rect* clip, Region* update, Rect* updateRect);

private:
    friend class DeviceCanvas;

    struct State {
        int mapMode = MM_TEXT;
        Point windowOrg;
        Point viewportOrg;
        Size windowExt{1, 1};
        Size viewportExt{1, 1};
        Font font;
        Pen pen;
        Brush brush;
        Bitmap bitmap;
        ColorRef textColor = Rgb(0, 0, 0);
        ColorRef bkColor = Rgb(255, 255, 255);
        int bkMode = OPAQUE;
        unsigned textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        std::optional<Region> clip;  // device pixels
        Point currentPosition;
        int justifyExtra = 0;
        int justifyBreaks = 0;
    };

    int DeviceLengthX(int logical) const;
    int DeviceLengthY(int logical) const;
    int LogicalLengthX(int device) const;
    int LogicalLengthY(int device) const;
    Region ToDevice(const Region& logical) const;
    Bitmap Pixels() const;
    Rect DeviceBounds() const;
    Region DrawableRegion() const;
    int CombineClip(const Rect& logical, int op);
    void AdjustIsotropic();
    bool SetExtent(Size& extent, int cx, int cy, Size* previous);
    int ClipKind() const;
    bool DrawRectangleShape(const Rect& device, bool rounded, int cornerWidth, int cornerHeight);
    void DrawLineSegment(Point from, Point to);
    void AddLineSegment(Point from, Point to);
    const FontFace& Face() const;
    std::vector<int> DeviceAdvances(std::string_view text) const;

    std::unique_ptr<DeviceTarget> target_;
    State state_;
    std::vector<State> saved_;
    // Device-pixel segments of the path being recorded or waiting to be stroked.
    std::vector<std::pair<Point, Point>> path_;
    bool recordingPath_ = false;
};

} // namespace gdi
