// The text-object control's widget: paints the frame and the core control's text, and passes scrolling, clicks and characters on.
#include "QWTextObjectControl.h"

#include "Caret.h"
#include "Cp1252.h"
#include "DeviceContext.h"
#include "GdiQt.h"
#include "QSClockTicks.h"
#include "QSEvent.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"
#include "QSPaintSurface.h"
#include "QSRegion.h"
#include "QWAVWindow.h"
#include "QWBackBufferPaint.h"
#include "QWGraphicsImp.h"
#include "QWPaintSurface.h"
#include "QWWindowsConversions.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kTextInset = 3;
constexpr std::int32_t kSolid = 0;
// A bar change can scroll the text, which asks for another update; five levels are plenty.
constexpr int kMaxScrollBarUpdateDepth = 4;
int gScrollBarUpdateDepth = 0;

constexpr std::int32_t kScrollLineDown = 1;
constexpr std::int32_t kScrollLineUp = 2;

} // namespace

QWTextObjectControl::QWTextObjectControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    ResizeBackBuffer();
    mBlink = std::make_unique<QWCaretBlink>(*this, *viewport(), *this);
}

QWTextObjectControl::~QWTextObjectControl() { gdi::ForgetCaretWindow(this); }

void QWTextObjectControl::Attach()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setEnabled(false);
    mUpdateScrollBar = true;
    mAttached = true;
    AttachToPaintSurface(QSPaintSurface(new QWPaintSurface(this, GetControlRect(), QSPoint(0, 0), 1.0)));
    InvalidateControl();
}

void QWTextObjectControl::SetText(const std::string& text, const QSRangeSpec& range)
{
    QSTextObjectControl::SetText(text, range);
    mUpdateScrollBar = true;
}

QSRect QWTextObjectControl::GetControlRect()
{
    const QSize size = viewport()->size();
    return QSRect(kTextInset, kTextInset, std::max(0, size.width() - 2 * kTextInset),
                  std::max(0, size.height() - 2 * kTextInset));
}

void QWTextObjectControl::InvalidateControl() { viewport()->update(); }

void QWTextObjectControl::UpdateScrollBar()
{
    if (gScrollBarUpdateDepth > kMaxScrollBarUpdateDepth)
        return;
    ++gScrollBarUpdateDepth;
    // Asking the height lays the lines out first: the range read before it
    // could come from lines laid out at another scale.
    const std::int32_t height = Facet().GetTextHeight();
    const QSPoint range = GetScrollMaximum();
    const QSPoint position = GetScrollPosition();
    QScrollBar* bar = verticalScrollBar();
    // The text can always be scrolled a little past its end, so a range alone does not
    // make the bar useful: text that fits and is not scrolled leaves it disabled.
    const bool useful = range.y > 0 && (height > GetControlRect().height || position.y > 0);
    bar->setRange(0, std::max(0, range.y));
    bar->setEnabled(useful);
    bar->setValue(position.y);
    --gScrollBarUpdateDepth;
}

QSRect QWTextObjectControl::GetClientRectOnScreen() const
{
    const QPoint topLeft = viewport()->mapToGlobal(QPoint(0, 0));
    return QSRect(topLeft.x(), topLeft.y(), viewport()->width(), viewport()->height());
}

void QWTextObjectControl::InvalidateClientRect(const QSRect& rect)
{
    viewport()->update(QRect(rect.left, rect.top, rect.width, rect.height));
}

void QWTextObjectControl::BackBufferChanged(const gdi::Rect& deviceRect)
{
    // Drawing during our own paint is copied by that paint.
    if (!mPainting)
        viewport()->update(gdi::ToQRect(deviceRect));
}

void QWTextObjectControl::CaretChanged()
{
    if (mBlink)
        mBlink->Restart();
}

void QWTextObjectControl::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    mBlink->FocusChanged();
}

void QWTextObjectControl::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    mBlink->FocusChanged();
}

bool QWTextObjectControl::event(QEvent* event)
{
    // Tab and Shift+Tab both go on to the next control: the text has no use for them,
    // and the dialog is left in its usual forward order.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            focusNextChild();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void QWTextObjectControl::paintEvent(QPaintEvent* event)
{
    DrawControl();
    PaintBackBuffer(*viewport(), *this, mBuffer, event->region(), mBlink->IsCaretShown());
    if (mUpdateScrollBar) {
        UpdateScrollBar();
        mUpdateScrollBar = false;
    }
}

void QWTextObjectControl::DrawControl()
{
    mPainting = true;
    {
        std::unique_ptr<gdi::DeviceContext> device = gdi::DeviceContext::ForWindow(*this);
        QSGraphics graphics(std::make_shared<QWGraphicsImp>(*device));
        const QSRect client(0, 0, viewport()->width(), viewport()->height());
        const QSRect text = GetControlRect();
        device->ExcludeClipRect(ToGdiRect(text));
        const QSColor window = QSColor::GetSystemWindow();
        graphics.DrawRectangle(client, QSPen(window, kSolid), QSBrush(window, kSolid));
        graphics.DrawRectangle(client, QSPen(QSColor::GetSystemWindowText(), kSolid), HollowBrush());
        device->SelectClipRgn(nullptr);
        device->IntersectClipRect(ToGdiRect(text));
        if (mAttached)
            Facet().Draw(graphics, text);
        else
            graphics.DrawRectangle(text, QSPen(window, kSolid), QSBrush(window, kSolid));
    }
    mPainting = false;
}

void QWTextObjectControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ResizeBackBuffer();
    if (mAttached) {
        AttachToPaintSurface(QSPaintSurface(new QWPaintSurface(this, GetControlRect(), QSPoint(0, 0), 1.0)));
        mUpdateScrollBar = true;
    }
}

void QWTextObjectControl::ResizeBackBuffer()
{
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    mBuffer = gdi::Bitmap::Create(size.width(), size.height());
    mBuffer.Data()->image.fill(Qt::white);
}

void QWTextObjectControl::OnScrollAction(int action)
{
    if (gScrollBarUpdateDepth > 0)
        return;
    if (action == QAbstractSlider::SliderMove) {
        ScrollToBarValues(QSPoint(GetScrollPosition().x, verticalScrollBar()->sliderPosition()));
    } else {
        const std::int32_t kind = QWAVWindow::ScrollActionToScrollKind(action);
        if (kind >= 1 && kind <= 4)
            ScrollByKind(0, kind);
    }
    // The bar shows where the text really went, not where the slider would step on its own.
    verticalScrollBar()->setSliderPosition(GetScrollPosition().y);
    InvalidateControl();
}

void QWTextObjectControl::scrollContentsBy(int, int) {}

void QWTextObjectControl::wheelEvent(QWheelEvent* event)
{
    const int notches = QWAVWindow::TakeWheelNotches(mWheelDelta, event->angleDelta().y());
    for (int step = 0; step < std::abs(notches); ++step) {
        ScrollByKind(0, notches > 0 ? kScrollLineUp : kScrollLineDown);
        InvalidateControl();
    }
    mUpdateScrollBar = true;
    event->accept();
}

void QWTextObjectControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        QSMouseEvent down(false, false, (event->modifiers() & Qt::ShiftModifier) != 0, GetClockTicks(), 1,
                          QSPoint(at.x(), at.y()), 0);
        MouseDown(down);
    }
    QAbstractScrollArea::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void QWTextObjectControl::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape stay the dialog's, and so do Alt and a letter (its buttons' and labels' mnemonics).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape ||
        IsMenuKey(*event)) {
        event->ignore();
        return;
    }
    for (const char byte : cp1252::FromQString(event->text())) {
        const auto value = static_cast<unsigned char>(byte);
        QSKeyEvent key = MakeKeyEventFromVirtualKey(value, true, KeyModifiersOf(*event));
        HandleKey(key);
    }
}
