// The root of an editing window's layout tree: scroll offset, zoom, the last step of every conversion and scrolling.
#pragma once

#include "QSAVContainer.h"

#include <cstdint>
#include <memory>

class QSAVScrollBarUpdater;

class QSAVScrollerContainer : public QSAVContainer {
public:
    // How Scroll moves an axis; any other value leaves the axis where it is.
    enum ScrollKind : std::int32_t {
        kLineForward = 1,
        kLineBack = 2,
        kPageForward = 3,
        kPageBack = 4,
        kToStart = 5,
        kToEnd = 6,
    };

    // The updater is not owned and may be none; without one nothing scrolls.
    explicit QSAVScrollerContainer(QSAVScrollBarUpdater* updater);
    ~QSAVScrollerContainer() override;

    // Draws the desk, the children and DrawOver into an off-screen bitmap, the
    // window's own kept from one Draw to the next, and copies the update
    // rectangle out of it once, so the layers never flicker.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }
    void FrameChanged() override;
    void SetUpGraphics(QSGraphics& graphics) override;
    // The rectangle is in content coordinates.
    void ScrollIntoView(const QSRect& rect) override;
    QSAVContainable* FindContainableAt(const QSPoint& point) override;
    QSAVContainable* FindContainableForCursorAt(const QSPoint& point) override;
    QSPoint ConvertToWindow(const QSPoint& point) const override;
    QSPoint ConvertToDocument(const QSPoint& point) const override;
    QSPoint ConvertFromWindow(const QSPoint& point) const override;
    QSPoint ConvertFromDocument(const QSPoint& point) const override;

    // Answers the change of the scroll offset.
    virtual QSPoint Scroll(std::int32_t horizontalKind, std::int32_t verticalKind);
    virtual void ScrollTo(const QSPoint& point);
    // Draws on top of the children, after them; nothing here.
    virtual void DrawOver(QSGraphics& graphics);

    QSPoint GetScrollPosition() const { return mScroll; }
    std::int32_t GetZoom() const { return mZoom; }
    // The first child's size at the zoom; (0, 0) without a child.
    QSSize GetScaledContentSize() const;
    QSRect GetVisibleContentRect() const;
    // Keeps the view inside the content; answers whether the offset changed.
    bool ClampScrollPosition();
    void UpdateScrollBars();
    // The area, in view coordinates, that a modeless dialog covers; scrolling
    // a rectangle into view keeps it clear of that area.
    void SetScrollIntoViewMargins(const QSRect& covered) { mCovered = covered; }
    void ResetScrollIntoViewMargins() { mCovered = QSRect(); }
    QSAVScrollBarUpdater* GetScrollBarUpdater() const { return mUpdater; }

protected:
    // Nothing in the editor zooms yet; a view restored at a stored scale would.
    void SetZoom(std::int32_t percent) { mZoom = percent > 0 ? percent : 100; }

private:
    bool CanScroll() const;
    // The bitmap to draw the update rectangle into and the window area it covers; none when none can be made.
    QSGraphics* OffscreenFor(const QSRect& update, std::unique_ptr<QSGraphics>& made, QSRect& area);
    std::int32_t MoveAxis(std::int32_t kind, std::int32_t offset, std::int32_t frameExtent, std::int32_t lineStep,
                          std::int32_t contentExtent) const;
    bool NeedsScrollIntoView(const QSRect& rect, const QSRect& visible, const QSRect& covered) const;
    QSRect PlaceClearOfCovered(const QSRect& roomy, const QSRect& pinned, const QSRect& visible,
                               const QSRect& covered) const;

    std::int32_t mHorizontalLineStep = 12;
    std::int32_t mVerticalLineStep = 12;
    QSPoint mScroll;
    std::int32_t mZoom = 100;
    QSAVScrollBarUpdater* mUpdater;
    QSRect mFrame;
    QSRect mCovered;
    // The window's off-screen bitmap and the window area it covers.
    std::unique_ptr<QSGraphics> mBackBuffer;
    QSRect mBackBufferArea;
};
