// Whether the desktop services are there to ask: a Qt GUI application exists.
#pragma once

namespace user {

// False before the application object is made, after it is gone, and in a run
// with a plain core application (command-line tools, most tests); callers then
// answer as a desktop without that service would.
bool HasGuiApplication();

} // namespace user
