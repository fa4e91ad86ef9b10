// The hyperlink control.
#include "QWStaticLink.h"

#include "Cp1252.h"
#include "QSUserLiason.h"
#include "QWInternetLauncher.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// A click opens the link's address, and the link's state shows in the palette's text colour.
// Releasing the left button leads to Activate, which opens the address and marks the link visited,
// while entering and leaving set the hover flag. ApplyColor has to follow each of these changes,
// because the colour is stored in the palette and not worked out at paint time.
const QColor kLinkColor(0, 0, 255);
const QColor kVisitedColor(128, 0, 128);
const QColor kHoverColor(0, 128, 128);

void Beep()
{
    if (QSUserLiason* liaison = QSUserLiason::GetUserLiason())
        liaison->Beep();
    else
        QApplication::beep();
}

} // namespace

QWStaticLink::QWStaticLink(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    ApplyColor();
}

QWStaticLink::~QWStaticLink() = default;

std::string QWStaticLink::GetTarget() const { return mTarget.empty() ? cp1252::FromQString(text()) : mTarget; }

void QWStaticLink::Activate()
{
    // The text is kept as the target from the first activation on, so changing the label's text
    // afterwards no longer changes the address.
    if (mTarget.empty())
        mTarget = cp1252::FromQString(text());
    if (!OpenWebAddress(mTarget)) {
        Beep();
        return;
    }
    mVisited = true;
    ApplyColor();
}

QColor QWStaticLink::CurrentColor() const
{
    if (mHovered)
        return kHoverColor;
    return mVisited ? kVisitedColor : kLinkColor;
}

void QWStaticLink::ApplyColor()
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, CurrentColor());
    setPalette(colors);
}

void QWStaticLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that got the press, so dragging off the label before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Activate();
    QLabel::mouseReleaseEvent(event);
}

void QWStaticLink::enterEvent(QEnterEvent* event)
{
    mHovered = true;
    ApplyColor();
    QLabel::enterEvent(event);
}

void QWStaticLink::leaveEvent(QEvent* event)
{
    mHovered = false;
    ApplyColor();
    QLabel::leaveEvent(event);
}
