// The window that had the focus gets it back when a dialog closes, as Windows activates a dialog's owner.
#pragma once

#include <memory>

namespace user {

// While it lives (one per program, once the GUI application exists): when a
// modal window closes, or another window of the program (a modeless dialog,
// a tool window) that has the focus, the window that had the focus before it
// (the most recent one still shown) is activated again,
// and with it the widget that had the focus there. Without a window manager
// nobody else does: the focus went to the root window, the program's
// shortcuts and menus stopped answering and keys went wherever the pointer
// stood. A window that is still blocked by another modal one is left alone.
// A modeless dialog that is shown takes the focus, as a modal one does.
class DialogFocusReturn {
public:
    DialogFocusReturn();
    ~DialogFocusReturn();
    DialogFocusReturn(const DialogFocusReturn&) = delete;
    DialogFocusReturn& operator=(const DialogFocusReturn&) = delete;

private:
    class Watcher;
    std::unique_ptr<Watcher> mWatcher;
};

} // namespace user
