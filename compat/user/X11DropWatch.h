// The server time of the drop (or drag position) another program is delivering to this program's windows, with which the drag's data is asked for.
#pragma once

#include <optional>

namespace user {

// Starts keeping the drop and position messages (XdndDrop, XdndPosition) another program sends
// this program's windows, with the time the message carries, and counting its drags' enter
// messages (XdndEnter); the first call installs the watch,
// later ones do nothing. Nothing where the program does not run on X11.
void WatchX11Drops();
// The time of the drop message being delivered now, read while the drop is handed to the window
// and before anything lets events run: 0 where the source sent none (CurrentTime). Nothing when
// the drop came by no X11 drop message (a drag inside this program, a platform without X11), or
// the watch is not installed. A drop's source hands its data over to a request made with that
// time (it may be dealing with other drops), not to one made "now".
std::optional<unsigned long> DeliveredX11DropTime();
// The same for the position message being delivered now, while the drag is over a window: a
// target may ask for the drag's data before the drop, with the time of a position message.
std::optional<unsigned long> DeliveredX11PositionTime();
// How many drags of other programs have entered this program's windows (enter messages) since the
// watch was installed; 0 without it. A program that vanishes in the middle of its drag sends
// neither a drop nor a leave, and the toolkit takes the next drag over the same window for the
// same one, with no enter: a new count tells them apart.
unsigned long X11DragsEntered();

} // namespace user
