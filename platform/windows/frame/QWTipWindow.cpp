// The tip window: placement, painting and hiding when a modal dialog opens.
#include "QWTipWindow.h"

#include "Cp1252.h"
#include "UserMetrics.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QToolTip>

// Shows one line of text in a frameless popup placed from a point. The window title holds the
// text, and measuring, painting and reading back all take it from there. SetText therefore has to
// come before ShowNear, which sizes the window for the text of that moment. An event filter on the
// application hides the tip when a modal window is shown.
QSRect PlaceTip(const QSPoint& point, const QSSize& textExtent, int screenWidth)
{
    int left = point.x;
    if (point.x + textExtent.width > screenWidth)
        left = screenWidth - textExtent.width;
    else if (point.x < 0)
        left = 0;
    // A text of 60 by 12 at point (100, 50) gives left 100, top 36, width 65 and height 16.
    return QSRect(left, point.y - textExtent.height - 2, textExtent.width + 5, textExtent.height + 4);
}

QWTipWindow::QWTipWindow(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Colours and font are taken once, when the window is made.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    qApp->installEventFilter(this);
}

QWTipWindow::~QWTipWindow() = default;

void QWTipWindow::SetText(const std::string& text) { setWindowTitle(cp1252::ToQString(text)); }

std::string QWTipWindow::GetText() const { return cp1252::FromQString(windowTitle()); }

QSSize QWTipWindow::MeasureText() const
{
    const QSize extent = fontMetrics().size(Qt::TextSingleLine, windowTitle());
    return QSSize(extent.width(), extent.height());
}

void QWTipWindow::ShowNear(const QSPoint& point)
{
    const QSRect place = PlaceTip(point, MeasureText(), user::GetScreenSize().cx);
    setGeometry(place.left, place.top, place.width, place.height);
    show();
    raise();
    // A tip that is already visible with the same geometry gets no repaint from show, so new text
    // needs this one.
    update();
}

void QWTipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one to keep them in the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
}

bool QWTipWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != this) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->isModal())
            hide();
    }
    // False lets the event go on to its receiver; the filter only watches.
    return false;
}
