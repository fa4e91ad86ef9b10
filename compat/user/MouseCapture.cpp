// Mouse capture on QWindow's mouse grab.
#include "MouseCapture.h"

#include "GuiApplication.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace user {

namespace {

// Guarded, so a window destroyed during a drag is never touched.
QPointer<QWindow>& CapturingWindow()
{
    static QPointer<QWindow> window;
    return window;
}

CaptureOwner OwnerOf(const QWindow* window) { return reinterpret_cast<CaptureOwner>(window); }

} // namespace

CaptureOwner CaptureMouseForFocusWindow()
{
    if (!HasGuiApplication())
        return 0;
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return 0;
    window->setMouseGrabEnabled(true);
    CapturingWindow() = window;
    return OwnerOf(window);
}

void ReleaseMouseCapture(CaptureOwner owner)
{
    QPointer<QWindow>& window = CapturingWindow();
    if (!window || owner == 0 || OwnerOf(window.data()) != owner)
        return;
    window->setMouseGrabEnabled(false);
    window.clear();
}

CaptureOwner GetMouseCaptureOwner() { return OwnerOf(CapturingWindow().data()); }

} // namespace user
