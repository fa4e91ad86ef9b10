// Another program's clipboard data on X11: one conversion of the selection, read whole or piece by piece.
#include "X11ClipboardTransfer.h"

#include "GuiApplication.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include <poll.h>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: its headers come last, here only.
#if defined(TAVRIN_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define TAVRIN_TAKES_X11_CLIPBOARD 1
#endif

namespace user {

#ifdef TAVRIN_TAKES_X11_CLIPBOARD
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = X11ClipboardTransfer::Outcome;

// As long as Qt waits for a selection's owner, for its answer and for each piece.
constexpr std::chrono::milliseconds kOwnerTimeout{5000};
// An owner that keeps sending pieces is read to the end only this long: one that never
// ends must not hold the program for ever.
constexpr std::chrono::seconds kTransferLimit{60};

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Waits until an event the test accepts arrives, or the deadline passes. The connection is
// ours and its one window receives only the transfer's events, so the others are dropped.
template <class Accept>
bool WaitForEvent(Display* display, Clock::time_point deadline, XEvent& event, Accept accept)
{
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            if (accept(event))
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

struct PropertyHead {
    Atom type = 0;
    int format = 0;
    unsigned long bytes = 0;
};

// The property's type and size, read without its data.
bool ReadHead(Display* d, Window window, Atom property, PropertyHead& head)
{
    unsigned long items = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(d, window, property, 0, 0, False, AnyPropertyType, &head.type, &head.format, &items,
                           &head.bytes, &value) != Success)
        return false;
    if (value)
        XFree(value);
    return true;
}

// Reads the property and deletes it, which tells an owner sending in pieces that the next
// piece may come. Appends its bytes only when `keep` is set; false when it holds no bytes
// but 16- or 32-bit items, which are no data of ours.
bool TakeProperty(Display* d, Window window, Atom property, const PropertyHead& head, bool keep, std::string& bytes)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    const long words = static_cast<long>((head.bytes + 3) / 4);
    if (XGetWindowProperty(d, window, property, 0, words, True, AnyPropertyType, &type, &format, &items, &after,
                           &value) != Success)
        return false;
    const bool inBytes = format == 8 || items == 0;
    if (inBytes && keep && value)
        bytes.append(reinterpret_cast<const char*>(value), items);
    if (value)
        XFree(value);
    if (after > 0) // grew between the two reads: not deleted, and not all of it read
        XDeleteProperty(d, window, property);
    return inBytes;
}

// The least the owner announces in its INCR property; 0 when it names none.
unsigned long AnnouncedSize(Display* d, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    unsigned long size = 0;
    if (XGetWindowProperty(d, window, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &value) == Success &&
        value && items == 1 && format == 32)
        size = *reinterpret_cast<unsigned long*>(value);
    if (value)
        XFree(value);
    return size;
}

// The transfer in pieces: deleting the INCR property starts it; the owner then puts each piece
// when the last one is deleted, and ends with a piece of no bytes. It is read to that end even
// once it is known too large: an owner left half-way waits for the next deletion and serves
// nobody else.
X11ClipboardTransfer TakeInPieces(Display* d, Window window, Atom property, std::size_t maxBytes)
{
    X11ClipboardTransfer transfer;
    bool tooLarge = AnnouncedSize(d, window, property) > maxBytes;
    XDeleteProperty(d, window, property);
    XFlush(d);
    const auto end = Clock::now() + kTransferLimit;
    for (;;) {
        XEvent event;
        const auto deadline = std::min(Clock::now() + kOwnerTimeout, end);
        const bool piece = WaitForEvent(d, deadline, event, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
        });
        PropertyHead head;
        if (!piece || !ReadHead(d, window, property, head)) {
            transfer.outcome = tooLarge ? Outcome::TooLarge : Outcome::NoAnswer;
            return transfer;
        }
        if (head.bytes == 0) {
            XDeleteProperty(d, window, property);
            XFlush(d);
            break;
        }
        tooLarge = tooLarge || transfer.bytes.size() + head.bytes > maxBytes;
        if (tooLarge)
            std::string().swap(transfer.bytes);
        if (!TakeProperty(d, window, property, head, !tooLarge, transfer.bytes))
            tooLarge = true; // pieces in a format of 16 or 32 bits are no data of ours: read on, refuse
        XFlush(d);
    }
    if (tooLarge) {
        transfer.outcome = Outcome::TooLarge;
        std::string().swap(transfer.bytes);
    } else {
        transfer.outcome = Outcome::Taken;
    }
    return transfer;
}

} // namespace

std::optional<X11ClipboardTransfer> TakeX11Clipboard(const std::string& target, std::size_t maxBytes)
{
    Display* qt = QtX11Display();
    if (!qt)
        return std::nullopt;
    // A connection of our own: Qt's is read by its own event thread, which would take the answer.
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(DisplayString(qt)));
    if (!display)
        return std::nullopt;
    Display* d = display.get();
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask; // the pieces of a transfer in pieces are told by property changes
    const Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWEventMask, &attributes);
    const Atom property = XInternAtom(d, "TAVRIN_CLIPBOARD", False);
    XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, target.c_str(), False), property,
                      window, CurrentTime);
    XFlush(d);

    X11ClipboardTransfer transfer;
    XEvent event;
    if (!WaitForEvent(d, Clock::now() + kOwnerTimeout, event,
                      [&](const XEvent& e) { return e.type == SelectionNotify && e.xselection.requestor == window; }))
        return transfer; // no answer
    if (event.xselection.property == 0) {
        transfer.outcome = Outcome::Refused;
        return transfer;
    }
    PropertyHead head;
    if (!ReadHead(d, window, property, head))
        return transfer;
    if (head.type == XInternAtom(d, "INCR", False))
        return TakeInPieces(d, window, property, maxBytes);
    if (head.bytes > maxBytes) {
        XDeleteProperty(d, window, property);
        XFlush(d);
        transfer.outcome = Outcome::TooLarge;
        return transfer;
    }
    transfer.outcome = TakeProperty(d, window, property, head, true, transfer.bytes) ? Outcome::Taken : Outcome::Refused;
    if (transfer.outcome != Outcome::Taken)
        transfer.bytes.clear();
    XFlush(d);
    return transfer;
}

#else

std::optional<X11ClipboardTransfer> TakeX11Clipboard(const std::string&, std::size_t) { return std::nullopt; }

#endif

} // namespace user
