// The red zigzag line under words the idle spell checker marked as misspelt, drawn on screen and never on paper.
#include "QSAVSpellDrawer.h"

#include "QSAVMessageNames.h"
#include "QSAVSpellableText.h"
#include "QSColor.h"
#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"

namespace {

// Each segment goes this far right and this far up or down.
constexpr std::int32_t kStep = 2;

} // namespace

QSAVSpellDrawer::QSAVSpellDrawer()
{
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.AddObserver(this, kAVPrintingStartedName, nullptr);
    center.AddObserver(this, kAVPrintingFinishedName, nullptr);
    QSTextDrawerList::GetList().Add(this);
}

QSAVSpellDrawer::~QSAVSpellDrawer()
{
    QSTextDrawerList::GetList().Remove(this);
    QSNotificationCenter& center = QSNotificationCenter::GetCenter();
    center.RemoveObserver(this, kAVPrintingStartedName);
    center.RemoveObserver(this, kAVPrintingFinishedName);
}

QSColor QSAVSpellDrawer::GetMarkColor() { return QSColor(65535, 0, 0); }

void QSAVSpellDrawer::DrawRun(QSGraphics& graphics, const QSPoint& start, const QSPoint& end, std::int32_t,
                              std::int32_t, const char*, const QSFontDesc& font)
{
    if (!font.IsAdornmentStyleValid() || font.GetAdornmentStyle() != kAVMisspeltAdornment)
        return;
    const QSPen pen(GetMarkColor(), 0);
    // Starts one unit above the base line and swings across it, so the line
    // alternates round the end point's height and its last segment ends there.
    QSPoint at(start.x, start.y - 1);
    while (at.x < end.x) {
        QSPoint next(at.x + kStep, at.y < end.y ? at.y + kStep : at.y - kStep);
        if (next.x > end.x)
            next = end;
        graphics.DrawLine(at, next, pen);
        at = next;
    }
}

void QSAVSpellDrawer::Notify(QSNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kAVPrintingStartedName)
        QSTextDrawerList::GetList().Remove(this);
    else if (name == kAVPrintingFinishedName)
        QSTextDrawerList::GetList().Add(this);
}
