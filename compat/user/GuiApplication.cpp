// Finding the Qt GUI application.
#include "GuiApplication.h"

#include <QGuiApplication>

namespace user {

bool HasGuiApplication()
{
    // qGuiApp casts without checking; a core application would pass for one.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace user
