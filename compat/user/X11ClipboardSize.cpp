// The size of another program's clipboard data on X11, from a conversion of the selection whose property is measured, not read.
#include "X11ClipboardSize.h"

#include "GuiApplication.h"

#include <chrono>
#include <memory>

#include <poll.h>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: its headers come last, here only.
#if defined(TAVRIN_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define TAVRIN_ASKS_X11_CLIPBOARD 1
#endif

namespace user {

#ifdef TAVRIN_ASKS_X11_CLIPBOARD
namespace {

// As long as Qt waits for a selection's owner.
constexpr std::chrono::milliseconds kOwnerTimeout{5000};

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Waits for the owner's answer to the conversion asked for the window.
bool WaitForSelectionNotify(Display* display, Window window, XEvent& event)
{
    const auto deadline = std::chrono::steady_clock::now() + kOwnerTimeout;
    for (;;) {
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

} // namespace

std::optional<X11ClipboardSize> AskX11ClipboardSize(const std::string& target)
{
    Display* qt = QtX11Display();
    if (!qt)
        return std::nullopt;
    // A connection of our own: Qt's is read by its own event thread, which would take the answer.
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(DisplayString(qt)));
    if (!display)
        return std::nullopt;
    Display* d = display.get();
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(d, "TAVRIN_CLIPBOARD_SIZE", False);
    XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, target.c_str(), False), property,
                      window, CurrentTime);
    XFlush(d);
    XEvent event;
    if (!WaitForSelectionNotify(d, window, event) || event.xselection.property == 0)
        return std::nullopt;
    // A read of no bytes answers the size of what is left.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(d, window, property, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                           &value) != Success)
        return std::nullopt;
    if (value)
        XFree(value);
    X11ClipboardSize size;
    size.bytes = after;
    if (type == XInternAtom(d, "INCR", False)) {
        // In pieces: the property holds the least the owner will send. The transfer is never
        // started (that would take deleting the property); closing the connection drops it.
        value = nullptr;
        if (XGetWindowProperty(d, window, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                               &value) != Success ||
            !value || items != 1 || format != 32) {
            if (value)
                XFree(value);
            return std::nullopt;
        }
        size.bytes = static_cast<std::size_t>(*reinterpret_cast<unsigned long*>(value));
        size.exact = false;
        XFree(value);
    }
    return size;
}

#else

std::optional<X11ClipboardSize> AskX11ClipboardSize(const std::string&) { return std::nullopt; }

#endif

} // namespace user
