// Whether the desktop services are there to ask: a Qt GUI application exists; and its connection to the X server.
#pragma once

#include <QtGui/qguiapplication_platform.h>

namespace user {

// False before the application object is made, after it is gone, and in a run
// with a plain core application (command-line tools, most tests); callers then
// answer as a desktop without that service would.
bool HasGuiApplication();

#if QT_CONFIG(xcb)
// Qt's own connection to the X server, for what Qt has no interface for; null
// without a GUI application and where the program does not run on X11.
Display* QtX11Display();
#endif

} // namespace user
