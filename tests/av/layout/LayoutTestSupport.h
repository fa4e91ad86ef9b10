// Doubles of the layout tests: framed nodes that record what they are asked, a root with scrolling and zoom, and a graphics that keeps only its origin.
#pragma once

#include "QSAVContainer.h"
#include "QSGraphics.h"
#include "QSGraphicsImp.h"

#include <memory>
#include <string>
#include <vector>

namespace layouttest {

// What the tree did, in order, as readable lines.
using Log = std::vector<std::string>;

// The four numbers are left, top, width and height, without spaces, so the last two are a size and
// not the right and bottom edges: left 10, top 20, width 30, height 40 reads "(10,20,30,40)".
inline std::string Text(const QSRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height) + ")";
}

inline std::string Text(const QSPoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// A graphics implementation that draws nothing and keeps its origin.
class OriginGraphicsImp : public QSGraphicsImp {
public:
    void BlendGraphic(const QSRect&, const QSColor&, const QSColor&) override {}
    // Reports success although no bitmap exists, so a caller that checks the result carries on
    // drawing into the stubs.
    bool CreateOffscreenBitmap(const QSRect&) override { return true; }
    void DrawLine(const QSPoint&, const QSPoint&, const QSPen&) override {}
    void DrawEllipse(const QSRect&, const QSPen&, const QSBrush&) override {}
    void DrawGraphics(std::int32_t, const QSRect&) override {}
    void CopyBits(QSGraphics&, const QSRect&, const QSRect&) override {}
    void DrawRegion(const QSRegion&, const QSPen&, const QSBrush&) override {}
    void DrawRectangle(const QSRect&, const QSPen&, const QSBrush&) override {}
    void DrawRoundRect(const QSRect&, const QSPoint&, const QSPen&, const QSBrush&) override {}
    void FillRect(const QSRect&, const QSColor&) override {}
    void Draw3dRect(const QSRect&, const QSColor&, const QSColor&) override {}
    void DrawTextInRect(const std::string&, const QSRect&, std::int32_t, const QSFontSpec&) override {}
    void DrawString(const std::string&, const QSPoint&, const QSFontSpec&) override {}
    std::int32_t GetBitsPerPixel() override { return 32; }
    QSRect GetClipRect() override { return QSRect(); }
    // A constant: SetDrawMode drops its argument, so a mode that was set is not read back here.
    // The scale percent behaves the same way and stays 100.
    std::int32_t GetDrawMode() override { return 2; }
    QSFontMetrics GetFontMetrics(const QSFontSpec&) override { return QSFontMetrics(); }
    QSPoint GetOrigin() override { return mOrigin; }
    QSRect GetDeviceRect() override { return QSRect(); }
    QSPoint GetViewportOrigin() override { return QSPoint(); }
    std::int32_t GetScalePercent() override { return 100; }
    // The text comes back whole whatever the width, so nothing drawn through this double is ever
    // shortened.
    std::string AbbreviateText(const std::string& text, std::int32_t, const QSFontSpec&, bool) override { return text; }
    void InvertRegion(const QSRegion&) override {}
    // False even while a tree is being printed, so code that asks this takes its screen branch.
    bool IsPrinting() override { return false; }
    void SetClipRegion(const QSRegion*) override {}
    void SetDrawMode(std::int32_t) override {}
    void SetOrigin(const QSPoint& origin) override { mOrigin = origin; }
    // Writes the same member as SetOrigin, so GetOrigin returns whichever of the two was called
    // last.
    void SetOriginXY(std::int32_t x, std::int32_t y) override { mOrigin = QSPoint(x, y); }
    void SetViewportOrigin(const QSPoint&) override {}
    void SetScalePercent(std::int32_t) override {}
    QSSize MeasureTextInWidth(const std::string&, const QSFontSpec&, const QSRect&) override { return QSSize(); }
    QSSize MeasureText(const std::string&, const QSFontSpec&) override { return QSSize(); }

private:
    QSPoint mOrigin;
};

// Each call makes its own implementation, so an origin set on one result does not show in another.
inline QSGraphics MakeGraphics() { return QSGraphics(std::make_shared<OriginGraphicsImp>()); }

// A container with its own frame, named, that logs drawing, printing (with
// the graphics' origin), frame changes and its destruction.
class Box : public QSAVContainer {
public:
    Box(QSAVContainer* parent, std::string name, const QSRect& frame, Log* log = nullptr)
        : QSAVContainer(parent), mName(std::move(name)), mFrame(frame), mLog(log)
    {
    }
    // The children go and the parent is left while this is still a Box; once the base destructor
    // runs, mName is gone and the overrides here are no longer reached. The log is written last,
    // so it has to outlive the box.
    ~Box() override
    {
        DeleteChildren();
        LeaveParent();
        Write("delete " + mName);
    }

    // Written before the base class draws, so a box's line precedes those of boxes drawn beneath
    // it. The update rectangle is not logged.
    void Draw(QSGraphics& graphics, const QSRect& update) override
    {
        Write("draw " + mName);
        QSAVContainer::Draw(graphics, update);
    }
    void Print(QSGraphics& graphics) override
    {
        // The origin is read on entry, before the base class can move it for the children.
        Write("print " + mName + " at " + Text(graphics.GetOrigin()));
        QSAVContainer::Print(graphics);
    }
    QSRect GetFrame() const override { return mFrame; }
    // Logs even when the frame is unchanged, and does not call FrameChanged itself.
    void SetFrame(const QSRect& frame) override
    {
        Write("set frame " + mName);
        mFrame = frame;
    }
    // Replaces the base version without calling it, so the log line is the only effect.
    void FrameChanged() override { Write("frame changed " + mName); }

    const std::string& Name() const { return mName; }

private:
    void Write(const std::string& line)
    {
        if (mLog)
            mLog->push_back(line);
    }

    std::string mName;
    QSRect mFrame;
    // Not owned, and null when the test wants no log.
    Log* mLog;
};

// The top of a tree: converts to window coordinates through a scroll offset
// and a zoom in percent, and logs the rectangles it is asked to redraw.
class Root : public Box {
public:
    // The zoom must not be 0, because both conversions back divide by it.
    explicit Root(Log* log, const QSPoint& scroll = QSPoint(), std::int32_t zoom = 100)
        : Box(nullptr, "root", QSRect(0, 0, 1000, 1000), log), mScroll(scroll), mZoom(zoom), mLog(log)
    {
    }

    void Invalidate(const QSRect& rect, std::int32_t flag) override
    {
        if (mLog)
            mLog->push_back("invalidate " + Text(rect) + " flag " + std::to_string(flag));
    }
    void ScrollIntoView(const QSRect& rect) override
    {
        if (mLog)
            mLog->push_back("scroll to " + Text(rect));
    }
    // The scroll is subtracted before scaling, so it counts in unzoomed units: with scroll
    // (100,50) and zoom 200, (150,80) becomes (100,60).
    QSPoint ConvertToWindow(const QSPoint& p) const override
    {
        return QSPoint((p.x - mScroll.x) * mZoom / 100, (p.y - mScroll.y) * mZoom / 100);
    }
    // Zoom alone, without the scroll: at 200, (150,80) becomes (300,160).
    QSPoint ConvertToDocument(const QSPoint& p) const override
    {
        return QSPoint(p.x * mZoom / 100, p.y * mZoom / 100);
    }
    // Undoes ConvertToWindow in reverse order, zoom first and then scroll: (100,60) gives (150,80)
    // again. Integer division can lose a unit: at zoom 50 without scroll, 5 becomes 2 and comes
    // back as 4.
    QSPoint ConvertFromWindow(const QSPoint& p) const override
    {
        return QSPoint(p.x * 100 / mZoom + mScroll.x, p.y * 100 / mZoom + mScroll.y);
    }
    QSPoint ConvertFromDocument(const QSPoint& p) const override
    {
        return QSPoint(p.x * 100 / mZoom, p.y * 100 / mZoom);
    }

private:
    QSPoint mScroll;
    std::int32_t mZoom;
    // The same pointer Box holds, kept again because Box's own is private.
    Log* mLog;
};

} // namespace layouttest
