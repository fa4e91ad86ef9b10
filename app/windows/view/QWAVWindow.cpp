// The editing window's host: turns widget events into the editing window's calls and serves its platform requests.
#include "QWAVWindow.h"

#include "Accelerator.h"
#include "Caret.h"
#include "Cp1252.h"
#include "DeviceContext.h"
#include "GdiQt.h"
#include "MDIChildFrame.h"
#include "MouseCapture.h"
#include "CommandFailure.h"
#include "CommandTarget.h"
#include "QSAVContextualMenuHandler.h"
#include "QSAVSpellUserDictionary.h"
#include "QSAVWindow.h"
#include "QSContextMenu.h"
#include "QSClockTicks.h"
#include "QSDragAndDrop.h"
#include "QSEvent.h"
#include "QSGraphics.h"
#include "QWAVDesktopDrag.h"
#include "QWBackBufferPaint.h"
#include "QWGraphicsImp.h"
#include "QWWindowsConversions.h"
#include "UserMetrics.h"
#include "X11DropWatch.h"

#include <QAbstractSlider>
#include <QContextMenuEvent>
#include <QMetaObject>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <memory>

namespace {

QSRect ToQSRect(const QRect& r) { return QSRect(r.x(), r.y(), r.width(), r.height()); }
QRect ToQRect(const QSRect& r) { return QRect(r.left, r.top, r.width, r.height); }

bool DragInProgress()
{
    QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    return drag && &drag->GetSource() != &QSDragNullSource::Get();
}

} // namespace

QMdiSubWindow* FindChildFrameOf(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    }
    return nullptr;
}

QWAVWindow::QWAVWindow(QSAVDocument* document, QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    // Text dragged from other programs drops here; files go on to the main window. Its
    // messages are watched from the first one on: the window first hears of a drag while
    // its first position is delivered, and may ask for its data then.
    viewport()->setAcceptDrops(true);
    user::WatchX11Drops();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Vertical, action); });
    ResizeBackBuffer();
    mBlink = std::make_unique<QWCaretBlink>(*this, *viewport(), *this);
    mWindow = std::make_unique<QSAVWindow>(document, this);
}

QWAVWindow::~QWAVWindow()
{
    EndOtherProgramsDrag();
    mWindow.reset();
    gdi::ForgetCaretWindow(this);
}

void QWAVWindow::UpdateScrollBars()
{
    if (!mWindow)
        return;
    const QSSize content = mWindow->GetScaledContentSize();
    const QSRect frame = mWindow->GetFrame();
    const QSPoint offset = mWindow->GetScrollPosition();
    mUpdatingScrollBars = true;
    const auto set = [](QScrollBar& bar, int contentExtent, int frameExtent, int position) {
        // The bars are always shown and the content scrolls by the editing window alone, so the
        // scroll area has nothing to do when they change; yet it lays its children out again for
        // every change of a range, each posted on its own. Pagination sets the bars once a page:
        // a whole-script command queued a thousand such layouts behind it.
        const QSignalBlocker quiet(bar);
        bar.setRange(0, std::max(0, contentExtent - frameExtent));
        bar.setPageStep(std::max(1, frameExtent));
        bar.setSingleStep(kWheelLineStep);
        bar.setValue(position);
    };
    set(*horizontalScrollBar(), content.width, frame.width, offset.x);
    set(*verticalScrollBar(), content.height, frame.height, offset.y);
    mUpdatingScrollBars = false;
}

void QWAVWindow::ScrollContent(const QSPoint& change)
{
    if (change.x == 0 && change.y == 0)
        return;
    // The content moves against the offset; the whole view is drawn again
    // rather than moving pixels, so the caret overlay never smears.
    mInvalid += viewport()->rect();
    viewport()->repaint();
    if (!mHasLastMove || !mWindow)
        return;
    // The content moved under a pointer that stayed: what it is over is asked again.
    const QSPoint at(mLastMove.x(), mLastMove.y());
    if (DragInProgress()) {
        // A window the drag is not over has no pointer of its own to go by.
        if (mWindow->IsDragOver())
            mWindow->GetDropDestination().TrackDragOver(at);
        return;
    }
    QSMouseEvent move(false, false, false, GetClockTicks(), mClicks.GetClickCount(), at, 0);
    mWindow->HandleMouseMove(move);
}

std::int32_t QWAVWindow::GetShowState() const
{
    const QMdiSubWindow* frame = FindChildFrameOf(this);
    if (!frame)
        return kNormal;
    if (frame->isMinimized())
        return kMinimised;
    return frame->isMaximized() ? kMaximised : kNormal;
}

QSRect QWAVWindow::GetFrameRect() const
{
    const QMdiSubWindow* frame = FindChildFrameOf(this);
    if (!frame)
        return ToQSRect(geometry());
    const auto* documentFrame = dynamic_cast<const mfc::MDIChildFrame*>(frame);
    return ToQSRect(documentFrame ? documentFrame->NormalGeometry() : frame->geometry());
}

QSRect QWAVWindow::GetClientRectOnScreen() const
{
    const QPoint topLeft = viewport()->mapToGlobal(QPoint(0, 0));
    return QSRect(topLeft.x(), topLeft.y(), viewport()->width(), viewport()->height());
}

QSRect QWAVWindow::GetWindowRectOnScreen() const
{
    const QMdiSubWindow* frame = FindChildFrameOf(this);
    const QWidget& window = frame ? static_cast<const QWidget&>(*frame) : *this;
    const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
    return QSRect(topLeft.x(), topLeft.y(), window.width(), window.height());
}

void QWAVWindow::InvalidateRect(const QSRect& rect, bool repaintNow)
{
    const QRect area = ToQRect(rect).intersected(viewport()->rect());
    if (area.isEmpty())
        return;
    mInvalid += area;
    if (repaintNow)
        viewport()->repaint(area);
    else
        viewport()->update(area);
}

void QWAVWindow::BackBufferChanged(const gdi::Rect& deviceRect)
{
    // Drawing during our own paint is copied by that paint.
    if (!mPainting)
        viewport()->update(QRect(deviceRect.left, deviceRect.top, deviceRect.right - deviceRect.left,
                                 deviceRect.bottom - deviceRect.top));
}

void QWAVWindow::CaretChanged()
{
    if (mBlink)
        mBlink->Restart();
}

int QWAVWindow::TakeWheelNotches(int& accumulated, int delta)
{
    accumulated += delta;
    const int notches = accumulated / kWheelNotch;
    accumulated -= notches * kWheelNotch;
    return notches;
}

QWAVWindow* QWAVWindow::FindAVWindowAtPoint(const QPoint& globalPoint)
{
    for (QWidget* w = QApplication::widgetAt(globalPoint); w; w = w->parentWidget()) {
        if (auto* host = qobject_cast<QAbstractScrollArea*>(w)) {
            if (auto* window = dynamic_cast<QWAVWindow*>(host))
                return window;
        }
    }
    if (auto* grabber = dynamic_cast<QWAVWindow*>(QWidget::mouseGrabber()))
        return grabber;
    // A drag captures the mouse for the window that has the keyboard focus,
    // the editing window it started in; where no widget is found under the
    // point (a platform that cannot tell), that window holds the capture.
    if (user::GetMouseCaptureOwner() != 0)
        return dynamic_cast<QWAVWindow*>(QApplication::focusWidget());
    return nullptr;
}

std::int32_t QWAVWindow::ScrollActionToScrollKind(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 2;
    case QAbstractSlider::SliderSingleStepAdd: return 1;
    case QAbstractSlider::SliderPageStepSub: return 4;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderToMinimum: return 5;
    case QAbstractSlider::SliderToMaximum: return 6;
    default: return 0;
    }
}

void QWAVWindow::OnScrollAction(Qt::Orientation orientation, int action)
{
    if (!mWindow || mUpdatingScrollBars)
        return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    if (action == QAbstractSlider::SliderMove) {
        // The thumb: this axis follows it, the other stays where it was.
        const QSPoint offset = mWindow->GetScrollPosition();
        const int position = bar->sliderPosition();
        mWindow->ScrollTo(orientation == Qt::Horizontal ? QSPoint(position, offset.y) : QSPoint(offset.x, position));
    } else {
        const std::int32_t kind = ScrollActionToScrollKind(action);
        mWindow->ScrollBy(orientation == Qt::Horizontal ? kind : 0, orientation == Qt::Horizontal ? 0 : kind);
    }
    // The editing window sets the bars itself; the slider must not move on its own.
    bar->setSliderPosition(orientation == Qt::Horizontal ? mWindow->GetScrollPosition().x
                                                         : mWindow->GetScrollPosition().y);
}

void QWAVWindow::scrollContentsBy(int, int) {}

void QWAVWindow::ResizeBackBuffer()
{
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    mBuffer = gdi::Bitmap::Create(size.width(), size.height());
    mBuffer.Data()->image.fill(Qt::white);
    mInvalid = QRegion(viewport()->rect());
}

void QWAVWindow::DrawInvalidated(const QRegion& region)
{
    if (!mWindow || region.isEmpty())
        return;
    mPainting = true;
    {
        std::unique_ptr<gdi::DeviceContext> device = gdi::DeviceContext::ForWindow(*this);
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*device));
        for (const QRect& rect : RectsToRedraw(region))
            mWindow->Draw(graphics, ToQSRect(rect));
    }
    mPainting = false;
}

void QWAVWindow::paintEvent(QPaintEvent* event)
{
    const QRegion dirty = mInvalid.intersected(event->region());
    mInvalid -= dirty;
    DrawInvalidated(dirty);
    PaintBackBuffer(*viewport(), *this, mBuffer, event->region(), mBlink->IsCaretShown());
}

void QWAVWindow::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ResizeBackBuffer();
    if (mWindow)
        mWindow->SetFrameAndInvalidate(QSRect(0, 0, viewport()->width(), viewport()->height()));
    viewport()->update();
}

QSMouseEvent QWAVWindow::MakeMouseEvent(const QMouseEvent& event, bool withShift) const
{
    const QPoint p = event.position().toPoint();
    return QSMouseEvent(event.modifiers() & Qt::ControlModifier, false,
                        withShift && (event.modifiers() & Qt::ShiftModifier), GetClockTicks(),
                        mClicks.GetClickCount(), QSPoint(p.x(), p.y()), 0);
}

void QWAVWindow::AbandonDrag()
{
    if (QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance())
        drag->SetSource(QSDragNullSource::Get());
}

void QWAVWindow::Activate()
{
    if (auto* frame = dynamic_cast<mfc::MDIChildFrame*>(FindChildFrameOf(this)))
        frame->ActivateFrame();
    setFocus(Qt::MouseFocusReason);
    if (mWindow)
        mWindow->MakeCurrent();
}

void QWAVWindow::ButtonDown(QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    if (DragInProgress())
        AbandonDrag();
    // Counted by the event's own time, as the platform stamped it: how quickly
    // the program gets to the event does not make or break a double click.
    const QPoint p = event.position().toPoint();
    mClicks.RegisterClick(QSPoint(p.x(), p.y()), static_cast<std::int64_t>(event.timestamp()), user::GetDoubleClickTime(),
                          event.type() == QEvent::MouseButtonDblClick);
    if (mWindow) {
        QSMouseEvent down = MakeMouseEvent(event, true);
        mWindow->HandleMouseDown(down);
    }
}

void QWAVWindow::mousePressEvent(QMouseEvent* event) { ButtonDown(*event); }

void QWAVWindow::mouseDoubleClickEvent(QMouseEvent* event) { ButtonDown(*event); }

void QWAVWindow::ButtonUp(QMouseEvent& event)
{
    if (mWindow) {
        QSMouseEvent up = MakeMouseEvent(event, true);
        // A drop is a command: what it fails to paste is reported.
        mfc::RunReportingFailure([&] { mWindow->HandleMouseUp(up); });
    }
}

void QWAVWindow::DragLeft()
{
    mHasLastMove = false;
    if (!mWindow)
        return;
    QSDragDestination& destination = mWindow->GetDropDestination();
    destination.ClearFeedback();
    if (QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance())
        drag->LeaveDestination(destination);
}

bool QWAVWindow::TrackDragAt(const QPoint& point)
{
    mLastMove = point;
    mHasLastMove = true;
    return mWindow && mWindow->GetDropDestination().TrackDragOver(QSPoint(point.x(), point.y()));
}

void QWAVWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mDragTarget = nullptr;
    if (DragInProgress()) {
        const QPoint global = event->globalPosition().toPoint();
        QWAVWindow* target = FindAVWindowAtPoint(global);
        if (!target) {
            AbandonDrag();
        } else if (target != this) {
            const QPoint local = target->viewport()->mapFromGlobal(global);
            // The script that takes the drop is the one the writer works on
            // next: its window becomes the active one, so that Save and the
            // keys go to the script the drop changed.
            if (target->mWindow && target->mWindow->GetDropDestination().CanAcceptDrop(QSPoint(local.x(), local.y())))
                target->Activate();
            QMouseEvent forwarded(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                                  event->modifiers());
            target->ButtonUp(forwarded);
            return;
        }
    }
    ButtonUp(*event);
}

void QWAVWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (DragInProgress()) {
        // The window the drag started in gets every move. The drop destination
        // of the window under the pointer tracks the drag and shows where a drop
        // would land, and that window's last move is the pointer's; a window
        // the pointer left shows nothing and keeps no pointer.
        const QPoint global = event->globalPosition().toPoint();
        if (!QApplication::topLevelAt(global)) {
            DragOutOfProgram();
            return;
        }
        QWAVWindow* target = FindAVWindowAtPoint(global);
        // Before the first move the pointer was over this window.
        QWAVWindow* last = mDragTarget ? mDragTarget.data() : this;
        if (last != target)
            last->DragLeft();
        mDragTarget = target;
        if (target && target->mWindow)
            target->TrackDragAt(target->viewport()->mapFromGlobal(global));
        return;
    }
    mLastMove = event->position().toPoint();
    mHasLastMove = true;
    if (mWindow) {
        QSMouseEvent move = MakeMouseEvent(*event, false);
        mWindow->HandleMouseMove(move);
    }
}

void QWAVWindow::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const int notches = TakeWheelNotches(mWheel, event->angleDelta().y());
    if (notches != 0 && mWindow) {
        const QSPoint offset = mWindow->GetScrollPosition();
        mWindow->ScrollTo(QSPoint(offset.x, offset.y - notches * kWheelLineStep));
    }
    event->accept();
}

void QWAVWindow::keyPressEvent(QKeyEvent* event)
{
    // Alt with a letter the menu bar has no menu for types nothing into the script.
    if (!mWindow || IsMenuKey(*event)) {
        event->ignore();
        return;
    }
    // A named key the core knows goes as that key, and the character Qt derived from it is dropped.
    // The modifiers are the event's own: by the time it is handled the keys may be up again.
    const QWKeyModifiers held = KeyModifiersOf(*event);
    // A key is a command of its own: a failure is reported, not thrown into the event loop.
    const auto handle = [this](QSKeyEvent& key) { mfc::RunReportingFailure([&] { mWindow->HandleKeyDown(key); }); };
    mfc::Accel accel;
    if (mfc::AccelFromQtKey(event->keyCombination().toCombined(), 0, accel)) {
        QSKeyEvent key = MakeKeyEventFromVirtualKey(accel.key, false, held);
        if (key.GetKey().GetCode() != -1) {
            handle(key);
            return;
        }
    }
    for (const char byte : cp1252::FromQString(event->text())) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 || value == 0x7F)
            continue;
        QSKeyEvent key = MakeKeyEventFromVirtualKey(value, true, held);
        handle(key);
    }
}

void QWAVWindow::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (mWindow)
        mWindow->MakeCurrent();
    mBlink->FocusChanged();
}

void QWAVWindow::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    mBlink->FocusChanged();
}

void QWAVWindow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!mWindow)
        return;
    const QPoint local = viewport()->mapFromGlobal(event->globalPos());
    static QSAVSpellUserDictionary dictionary;
    QSAVContextualMenuHandler handler(*mWindow, &dictionary);
    QSContextMenuItem choice;
    bool carriedOut = false;
    // The handler carries some choices out itself (Reformat, Learn), as commands.
    if (!mfc::RunReportingFailure([&] {
            carriedOut = handler.BuildMenuAt(QSPoint(local.x(), local.y()),
                                             QSPoint(event->globalPos().x(), event->globalPos().y()), choice);
        }) ||
        carriedOut)
        return;
    // A command the handler does not carry out itself goes the way of every
    // command, after the menu has closed.
    const int command = choice.commandID;
    if (command != 0) {
        QMetaObject::invokeMethod(
            this,
            [command] {
                if (mfc::CommandRouter* router = mfc::GetCommandRouter())
                    router->Execute(command);
            },
            Qt::QueuedConnection);
    }
}

bool QWAVWindow::focusNextPrevChild(bool) { return false; }
