// The server time of another program's last drop on this program's windows, with which the drop's data is asked for.
#pragma once

namespace user {

// Starts keeping the time the X server stamped on each drop message (XdndDrop) another program
// sends this program's windows; the first call installs the watch, later ones do nothing.
// Nothing where the program does not run on X11.
void WatchX11Drops();
// The stamp of the last drop seen; 0 when none was seen. A drop's source hands its data over to a
// request made with that time (it may be dealing with other drops), not to one made "now".
unsigned long LastX11DropTime();

} // namespace user
