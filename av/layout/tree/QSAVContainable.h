// A node of an editing window's layout tree: its parent, frame, drawing, hit testing and coordinate conversion.
#pragma once

#include "QSGenericRect.h"

#include <cstdint>

class QSAVContainer;
class QSAVPage;
class QSGraphics;
class QSMouseEvent;

// Four coordinate systems: local (the node's bounds are (0, 0, width,
// height)), parent (the frame), document (the whole document at the zoom,
// not scrolled) and window (after scrolling and zoom). Going up the tree adds
// each frame's corner; the root finishes with the scroll offset and the zoom.
//
// The base keeps no frame: it answers an empty one and ignores a new one.
// Every concrete node keeps its own and overrides both. A node that keeps its
// own frame calls LeaveParent from its destructor, so that its parent
// invalidates the area where the node really was.
class QSAVContainable {
public:
    // Joins the parent's children when there is one.
    explicit QSAVContainable(QSAVContainer* parent);
    QSAVContainable(const QSAVContainable&) = delete;
    QSAVContainable& operator=(const QSAVContainable&) = delete;
    // Leaves the parent.
    virtual ~QSAVContainable();

    // The update rectangle is in window coordinates.
    virtual void Draw(QSGraphics& graphics, const QSRect& update) = 0;
    // Draws at the graphics' current origin.
    virtual void Print(QSGraphics& graphics) = 0;
    virtual QSRect GetFrame() const;
    virtual void SetFrame(const QSRect& frame);
    virtual void FrameChanged();
    // Moves the graphics' origin to this node and then asks the parent; the root sets zoom and scrolling.
    virtual void SetUpGraphics(QSGraphics& graphics);
    // A local rectangle to redraw; the flag goes up unchanged to the root, which reads it.
    virtual void Invalidate(const QSRect& rect, std::int32_t flag);
    virtual void ScrollIntoView(const QSRect& rect);
    // The node under a local point: itself inside its bounds, else none.
    virtual QSAVContainable* FindContainableAt(const QSPoint& point);
    // The same search for the cursor shape while the mouse moves.
    virtual QSAVContainable* FindContainableForCursorAt(const QSPoint& point);
    // 1 is the arrow.
    virtual std::int32_t GetCursorKind(const QSMouseEvent& event);
    virtual QSPoint ConvertToWindow(const QSPoint& point) const;
    virtual QSPoint ConvertToDocument(const QSPoint& point) const;
    virtual QSPoint ConvertFromWindow(const QSPoint& point) const;
    virtual QSPoint ConvertFromDocument(const QSPoint& point) const;

    QSAVContainer* GetParent() const { return mParent; }
    // The nearest ancestor that is a page; none when the node lies on no page.
    QSAVPage* FindEnclosingPage() const;
    // This node as a page, else null; cheaper than a cast at every level of the walk up.
    virtual QSAVPage* AsPage() { return nullptr; }
    QSRect GetBounds() const;
    void InvalidateAll(std::int32_t flag);
    // Adds the frame corner of this node and of each parent in turn, stopping
    // before the ancestor (at the root when the ancestor is not on the way).
    QSPoint ConvertPointToAncestor(const QSPoint& point, const QSAVContainable* ancestor) const;
    QSRect RectToWindow(const QSRect& rect) const;
    QSRect RectToDocument(const QSRect& rect) const;
    QSRect RectFromWindow(const QSRect& rect) const;
    QSRect GetWindowBounds() const { return RectToWindow(GetBounds()); }
    QSRect GetDocumentBounds() const { return RectToDocument(GetBounds()); }
    // Redraws the old and the new area; nothing when the frame stays.
    void SetFrameAndInvalidate(const QSRect& frame);
    QSRect FrameRect() const { return GetFrame(); }
    QSPoint PointToWindow(const QSPoint& point) const { return ConvertToWindow(point); }
    QSPoint PointFromWindow(const QSPoint& point) const { return ConvertFromWindow(point); }
    QSPoint PointFromDocument(const QSPoint& point) const { return ConvertFromDocument(point); }

protected:
    void LeaveParent();

private:
    friend class QSAVContainer;

    QSPoint FrameOrigin() const;

    QSAVContainer* mParent = nullptr;
};
