// Finding the Qt GUI application, and its connection to the X server.
#include "GuiApplication.h"

#include <QGuiApplication>

namespace user {

bool HasGuiApplication()
{
    // qGuiApp casts without checking; a core application would pass for one.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

#if QT_CONFIG(xcb)
Display* QtX11Display()
{
    if (!HasGuiApplication())
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
#endif

} // namespace user
