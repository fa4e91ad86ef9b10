// The root of an editing window's layout tree: scroll offset, zoom, the last step of every conversion and scrolling.
#include "QSAVScrollerContainer.h"

#include "QSAVScrollBarUpdater.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QSGraphicsImp.h"
#include "QSGraphicsTypes.h"
#include "QSRectOperations.h"
#include "QSStringUtils.h"
#include "Saturate.h"

#include <algorithm>
#include <memory>

namespace {

// One inch of room kept above and below a rectangle scrolled into view.
constexpr std::int32_t kScrollIntoViewRoom = 72;
constexpr std::int32_t kSolid = 0;

// The whole update rectangle in the desk's colour, in the window's own pixels
// whatever the zoom: what no page covers, above, beside and below the pages at
// any scroll position, is desk. The pages are drawn over it.
void FillWithDesk(QSGraphics& graphics, const QSRect& update, std::int32_t zoom)
{
    const QSColor desk = QSColor::GetSystemAppWorkspace();
    graphics.SetScalePercent(100);
    graphics.DrawRectangle(update, QSPen(desk, kSolid), QSBrush(desk, kSolid));
    graphics.SetScalePercent(zoom);
}

std::int32_t Scaled(std::int32_t value, std::int32_t numerator, std::int32_t denominator)
{
    return RoundToInt(static_cast<double>(value) * numerator / denominator);
}

QSPoint ScaledPoint(const QSPoint& p, std::int32_t numerator, std::int32_t denominator)
{
    return QSPoint(Scaled(p.x, numerator, denominator), Scaled(p.y, numerator, denominator));
}

// Whether the vertical spans meet, both far edges included.
bool VerticalSpansMeet(const QSRect& a, const QSRect& b)
{
    return a.top <= b.GetBottom() && a.GetBottom() >= b.top;
}

} // namespace

QSAVScrollerContainer::QSAVScrollerContainer(QSAVScrollBarUpdater* updater) : QSAVContainer(nullptr), mUpdater(updater)
{
}

QSAVScrollerContainer::~QSAVScrollerContainer() { DeleteChildren(); }

void QSAVScrollerContainer::Draw(QSGraphics& graphics, const QSRect& update)
{
    std::unique_ptr<QSGraphics> made;
    QSRect area;
    QSGraphics* offscreen = OffscreenFor(update, made, area);
    if (!offscreen) {
        // Without a bitmap the layers are drawn straight on the window: some
        // flicker is better than an empty view.
        FillWithDesk(graphics, update, mZoom);
        QSAVContainer::Draw(graphics, update);
        DrawOver(graphics);
        return;
    }
    offscreen->SetScalePercent(mZoom);
    offscreen->SetOrigin(QSPoint());
    offscreen->SetViewportOrigin(Offset(graphics.GetViewportOrigin(), TopLeft(area)));
    graphics.SetScalePercent(mZoom);
    offscreen->BeginDrawing();
    FillWithDesk(*offscreen, update, mZoom);
    QSAVContainer::Draw(*offscreen, update);
    DrawOver(*offscreen);
    offscreen->EndDrawing();
    // The bitmap holds the update rectangle's pixels: they are copied pixel
    // for pixel, whatever the zoom maps the window's coordinates to.
    offscreen->SetScalePercent(100);
    graphics.SetScalePercent(100);
    graphics.CopyBits(*offscreen, update, update);
    graphics.SetScalePercent(mZoom);
}

// A bitmap made for every Draw cost a window-sized allocation, filled and
// freed each time the whole view was drawn. The window's own covers its frame
// and is kept from one Draw to the next, made again when the frame changes
// size; only the update rectangle is drawn into it and copied out. A rectangle
// reaching outside the frame gets a bitmap of its own.
QSGraphics* QSAVScrollerContainer::OffscreenFor(const QSRect& update, std::unique_ptr<QSGraphics>& made, QSRect& area)
{
    const QSRect window(0, 0, mFrame.GetRight(), mFrame.GetBottom());
    if (window.width > 0 && window.height > 0 && Contains(window, update)) {
        if (!mBackBuffer || !(mBackBufferArea == window)) {
            mBackBuffer = QSGraphics::CreateOffscreen(window);
            mBackBufferArea = window;
        }
        if (mBackBuffer) {
            // The last Draw may have left a field's clip selected on its device.
            if (QSGraphicsImp* imp = mBackBuffer->GetImp())
                imp->SetClipRegion(nullptr);
            area = window;
            return mBackBuffer.get();
        }
    }
    made = QSGraphics::CreateOffscreen(update);
    area = update;
    return made.get();
}

void QSAVScrollerContainer::DrawOver(QSGraphics&) {}

void QSAVScrollerContainer::FrameChanged() { UpdateScrollBars(); }

void QSAVScrollerContainer::SetUpGraphics(QSGraphics& graphics)
{
    graphics.SetScalePercent(mZoom);
    graphics.SetViewportOrigin(mScroll);
}

QSAVContainable* QSAVScrollerContainer::FindContainableAt(const QSPoint& point)
{
    return QSAVContainer::FindContainableAt(Offset(point, mScroll));
}

QSAVContainable* QSAVScrollerContainer::FindContainableForCursorAt(const QSPoint& point)
{
    return QSAVContainer::FindContainableForCursorAt(Offset(point, mScroll));
}

QSPoint QSAVScrollerContainer::ConvertToWindow(const QSPoint& point) const
{
    return Offset(ScaledPoint(Difference(point, mScroll), mZoom, 100), TopLeft(mFrame));
}

QSPoint QSAVScrollerContainer::ConvertToDocument(const QSPoint& point) const
{
    return Offset(ScaledPoint(point, mZoom, 100), TopLeft(mFrame));
}

QSPoint QSAVScrollerContainer::ConvertFromWindow(const QSPoint& point) const
{
    return Difference(Offset(ScaledPoint(point, 100, mZoom), mScroll), TopLeft(mFrame));
}

QSPoint QSAVScrollerContainer::ConvertFromDocument(const QSPoint& point) const
{
    return ScaledPoint(Difference(point, TopLeft(mFrame)), 100, mZoom);
}

QSSize QSAVScrollerContainer::GetScaledContentSize() const
{
    const auto& children = GetChildList();
    if (children.empty())
        return QSSize();
    const QSRect content = children.front()->GetFrame();
    return QSSize(Scaled(content.width, mZoom, 100), Scaled(content.height, mZoom, 100));
}

QSRect QSAVScrollerContainer::GetVisibleContentRect() const
{
    const QSPoint corner = Offset(TopLeft(mFrame), mScroll);
    return QSRect(corner.x, corner.y, mFrame.width, mFrame.height);
}

// The visible content rectangle starts at the frame's corner plus the offset,
// so its far edge is compared with the content and pulled back to it with the
// same corner included. The offset is compared with what the content leaves
// beyond the frame's far edge: content that reaches the end of the 32-bit
// range must still stop the view at its end.
bool QSAVScrollerContainer::ClampScrollPosition()
{
    const QSSize content = GetScaledContentSize();
    const QSPoint old = mScroll;
    mScroll.x = std::min(mScroll.x, SaturatingSub(content.width, mFrame.GetRight()));
    mScroll.y = std::min(mScroll.y, SaturatingSub(content.height, mFrame.GetBottom()));
    if (mScroll.x < 0)
        mScroll.x = 0;
    if (mScroll.y < 0)
        mScroll.y = 0;
    return !(old == mScroll);
}

bool QSAVScrollerContainer::CanScroll() const { return mUpdater && mUpdater->CanScroll(); }

void QSAVScrollerContainer::UpdateScrollBars()
{
    if (!CanScroll())
        return;
    const QSPoint old = mScroll;
    if (ClampScrollPosition())
        mUpdater->ScrollBy(Difference(mScroll, old));
    mUpdater->UpdateScrollBars();
}

std::int32_t QSAVScrollerContainer::MoveAxis(std::int32_t kind, std::int32_t offset, std::int32_t frameExtent,
                                             std::int32_t lineStep, std::int32_t contentExtent) const
{
    const std::int32_t pageStep = frameExtent > lineStep ? frameExtent - lineStep : frameExtent;
    switch (kind) {
    case kLineForward: return SaturatingAdd(offset, lineStep);
    case kLineBack: return SaturatingSub(offset, lineStep);
    case kPageForward: return SaturatingAdd(offset, pageStep);
    case kPageBack: return SaturatingSub(offset, pageStep);
    case kToStart: return 0;
    case kToEnd: return SaturatingSub(contentExtent, frameExtent);
    default: return offset;
    }
}

QSPoint QSAVScrollerContainer::Scroll(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    if (!CanScroll())
        return QSPoint();
    const QSPoint old = mScroll;
    const QSSize content = GetScaledContentSize();
    mScroll.x = MoveAxis(horizontalKind, mScroll.x, mFrame.width, mHorizontalLineStep, content.width);
    mScroll.y = MoveAxis(verticalKind, mScroll.y, mFrame.height, mVerticalLineStep, content.height);
    ClampScrollPosition();
    const QSPoint change = Difference(mScroll, old);
    mUpdater->ScrollBy(change);
    mUpdater->UpdateScrollBars();
    return change;
}

void QSAVScrollerContainer::ScrollTo(const QSPoint& point)
{
    if (!CanScroll())
        return;
    const QSPoint old = mScroll;
    mScroll = point;
    ClampScrollPosition();
    if (old == mScroll)
        return;
    mUpdater->ScrollBy(Difference(mScroll, old));
    mUpdater->UpdateScrollBars();
}

bool QSAVScrollerContainer::NeedsScrollIntoView(const QSRect& rect, const QSRect& visible, const QSRect& covered) const
{
    const bool shown = Contains(visible, rect) && (rect.height < visible.height || Intersects(rect, visible));
    const bool clear = covered.IsEmpty() || !Intersects(rect, covered);
    return !(shown && clear);
}

// The part of the view above the covered area or the part below it, whichever
// is taller (below on a tie), takes the rectangle.
QSRect QSAVScrollerContainer::PlaceClearOfCovered(const QSRect& roomy, const QSRect& pinned, const QSRect& visible,
                                                  const QSRect& covered) const
{
    if (covered.IsEmpty() || !VerticalSpansMeet(pinned, covered))
        return pinned;
    const QSRect above(visible.left, visible.top, visible.width, SaturatingSub(covered.top, visible.top));
    const QSRect below(visible.left, covered.GetBottom(), visible.width,
                       SaturatingSub(visible.GetBottom(), covered.GetBottom()));
    return PinRectWithin(roomy, above.height > below.height ? above : below);
}

void QSAVScrollerContainer::ScrollIntoView(const QSRect& rect)
{
    if (!CanScroll())
        return;
    const QSRect visible = GetVisibleContentRect();
    QSRect covered;
    if (!mCovered.IsEmpty()) {
        const QSPoint corner = Offset(TopLeft(mCovered), TopLeft(visible));
        covered = QSRect(corner.x, corner.y, mCovered.width, mCovered.height);
    }
    if (!NeedsScrollIntoView(rect, visible, covered))
        return;
    mUpdater->WillScrollIntoView();
    const QSRect roomy = Inset(rect, 0, -kScrollIntoViewRoom);
    const QSRect placed = PlaceClearOfCovered(roomy, PinRectWithin(roomy, visible), visible, covered);
    ScrollTo(Difference(mScroll, Difference(TopLeft(placed), TopLeft(roomy))));
    mUpdater->UpdateScrollBars();
}
