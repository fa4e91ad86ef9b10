// What the desktop tells about itself, from Qt's style hints and primary screen.
#include "UserMetrics.h"

#include "GdiQt.h"
#include "GuiApplication.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

namespace user {

namespace {

// Null both without a GUI application and when Qt has no screen, so callers need only one check.
QScreen* PrimaryScreen()
{
    return HasGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

int GetDoubleClickTime()
{
    constexpr int kWindowsDefault = 500;
    if (!HasGuiApplication())
        return kWindowsDefault;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A hint of zero or less gives way to 500, so the result stays positive; 400 passes unchanged.
    return interval > 0 ? interval : kWindowsDefault;
}

gdi::Size GetScreenSize()
{
    QScreen* screen = PrimaryScreen();
    if (!screen)
        return {};
    // Qt counts device-independent pixels: a 3840-pixel-wide screen at a scale of 2 gives 1920.
    return {screen->geometry().width(), screen->geometry().height()};
}

bool GetScreenWorkArea(gdi::Rect& workArea)
{
    QScreen* screen = PrimaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    // A width or height of zero or less counts as unreported; workArea is written only past this
    // check.
    if (area.isEmpty())
        return false;
    workArea = gdi::FromQRect(area);
    return true;
}

} // namespace user
