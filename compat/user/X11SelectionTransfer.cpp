// Another program's data on X11: one conversion of a selection, read whole or piece by piece on a thread of its own.
#include "X11SelectionTransfer.h"

#include "GuiApplication.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: its headers come last, here only.
#if defined(TAVRIN_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define TAVRIN_TAKES_X11_SELECTIONS 1
#endif

namespace user {

// What the transfer's thread and the handle share. The thread holds it until it ends, which may
// be long after the handle is gone.
struct X11SelectionTransfer::Shared {
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared()
    {
        for (const int end : wake) {
            if (end >= 0)
                close(end);
        }
    }

    // The first outcome counts: a transfer known too large is published before it is read to its end.
    void Publish(X11Transfer transfer)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (isKnown)
            return;
        result = std::move(transfer);
        isKnown = true;
        known.notify_all();
        if (whenKnown)
            whenKnown();
    }

    std::mutex mutex;
    std::condition_variable known;
    bool isKnown = false;
    X11Transfer result;
    std::function<void()> whenKnown; // cleared when the handle goes
    std::atomic<bool> abandoned{false};
    // A byte is written when the handle goes, so that a wait of the thread ends at once.
    int wake[2] = {-1, -1};
};

X11SelectionTransfer::X11SelectionTransfer(std::shared_ptr<Shared> shared) : mShared(std::move(shared)) {}

X11SelectionTransfer::~X11SelectionTransfer()
{
    {
        const std::lock_guard<std::mutex> lock(mShared->mutex);
        mShared->whenKnown = nullptr;
    }
    mShared->abandoned = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(mShared->wake[1], &byte, 1);
}

bool X11SelectionTransfer::WaitFor(std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> lock(mShared->mutex);
    return mShared->known.wait_for(lock, time, [this] { return mShared->isKnown; });
}

X11Transfer X11SelectionTransfer::TakeResult()
{
    const std::lock_guard<std::mutex> lock(mShared->mutex);
    return std::move(mShared->result);
}

#ifdef TAVRIN_TAKES_X11_SELECTIONS
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = X11Transfer::Outcome;
using Shared = X11SelectionTransfer::Shared;

// As long as Qt waits for a selection's owner, for its answer and for each piece.
constexpr std::chrono::milliseconds kOwnerTimeout{5000};
// An owner that keeps sending pieces is read to the end only this long: one that never
// ends must not keep the connection for ever.
constexpr std::chrono::seconds kTransferLimit{60};

X11Transfer Ended(Outcome outcome)
{
    X11Transfer transfer;
    transfer.outcome = outcome;
    return transfer;
}

void DrainWake(int end)
{
    char bytes[16];
    while (read(end, bytes, sizeof bytes) > 0) {
    }
}

// Waits until an event the test accepts arrives or the deadline passes; also, when asked to,
// until the handle is gone. The connection is ours and its one window receives only the
// transfer's events, so the others are dropped.
template <class Accept>
bool WaitForEvent(Display* display, Shared& shared, Clock::time_point deadline, bool endWhenAbandoned,
                  XEvent& event, Accept accept)
{
    for (;;) {
        while (XPending(display) > 0) {
            XNextEvent(display, &event);
            if (accept(event))
                return true;
        }
        if (endWhenAbandoned && shared.abandoned)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ends[2] = {{ConnectionNumber(display), POLLIN, 0}, {shared.wake[0], POLLIN, 0}};
        poll(ends, 2, static_cast<int>(left.count()));
        if (ends[1].revents & POLLIN)
            DrainWake(shared.wake[0]);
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

// The names of the atoms the owner answered TARGETS with.
std::vector<std::string> TakeTargets(Display* d, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* value = nullptr;
    std::vector<std::string> names;
    // No owner offers thousands of targets; more is not looked at.
    constexpr long kMostTargets = 1024;
    if (XGetWindowProperty(d, window, property, 0, kMostTargets, True, AnyPropertyType, &type, &format, &items,
                           &after, &value) == Success &&
        value && format == 32 && items > 0) {
        std::vector<Atom> atoms(reinterpret_cast<const Atom*>(value), reinterpret_cast<const Atom*>(value) + items);
        std::vector<char*> got(items, nullptr);
        if (XGetAtomNames(d, atoms.data(), static_cast<int>(items), got.data())) {
            for (char* name : got) {
                names.emplace_back(name ? name : "");
                if (name)
                    XFree(name);
            }
        }
    }
    if (value)
        XFree(value);
    return names;
}

// The name of the type the owner gave its bytes, which tells how they are encoded; the target
// asked for when it gave none. Owners answer a target they do not hold with what they hold.
std::string TypeName(Display* d, Atom type, const std::string& asked)
{
    char* name = type ? XGetAtomName(d, type) : nullptr;
    if (!name)
        return asked;
    std::string typeName(name);
    XFree(name);
    return typeName;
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
// once it is known too large or nobody waits for it any more (the outcome is told as soon as it
// is known): an owner left half-way waits for the next deletion and serves nobody else.
void TakeInPieces(Display* d, Shared& shared, Window window, Atom property, const std::string& target,
                  const X11TransferRequest& request)
{
    const std::size_t maxBytes = request.maxBytes;
    X11Transfer transfer;
    bool tooLarge = AnnouncedSize(d, window, property) > maxBytes;
    if (tooLarge && !request.readRefusedToEnd) {
        // Refused by its header: the property is left, so no piece is ever sent.
        shared.Publish(Ended(Outcome::TooLarge));
        return;
    }
    XDeleteProperty(d, window, property);
    XFlush(d);
    const auto end = Clock::now() + kTransferLimit;
    for (;;) {
        if (tooLarge)
            shared.Publish(Ended(Outcome::TooLarge));
        XEvent event;
        const auto deadline = std::min(Clock::now() + kOwnerTimeout, end);
        const bool piece = WaitForEvent(d, shared, deadline, false, event, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
        });
        PropertyHead head;
        if (!piece || !ReadHead(d, window, property, head)) {
            shared.Publish(Ended(Outcome::NoAnswer));
            return;
        }
        if (head.bytes == 0) {
            XDeleteProperty(d, window, property);
            XFlush(d);
            break;
        }
        if (transfer.target.empty())
            transfer.target = TypeName(d, head.type, target);
        tooLarge = tooLarge || transfer.bytes.size() + head.bytes > maxBytes;
        const bool keep = !tooLarge && !shared.abandoned;
        if (!keep)
            std::string().swap(transfer.bytes);
        if (!TakeProperty(d, window, property, head, keep, transfer.bytes))
            tooLarge = true; // pieces in a format of 16 or 32 bits are no data of ours: read on, refuse
        XFlush(d);
    }
    if (tooLarge) {
        shared.Publish(Ended(Outcome::TooLarge));
        return;
    }
    if (transfer.target.empty())
        transfer.target = target; // it sent no piece
    transfer.outcome = Outcome::Taken;
    shared.Publish(std::move(transfer));
}

// The owner's answer to one conversion, put whole in the property or announced in pieces.
void TakeAnswer(Display* d, Shared& shared, Window window, Atom property, const std::string& target,
                const X11TransferRequest& request)
{
    const std::size_t maxBytes = request.maxBytes;
    PropertyHead head;
    if (!ReadHead(d, window, property, head)) {
        shared.Publish(Ended(Outcome::NoAnswer));
        return;
    }
    if (head.type == XInternAtom(d, "INCR", False)) {
        TakeInPieces(d, shared, window, property, target, request);
        return;
    }
    X11Transfer transfer;
    if (target == "TARGETS") {
        transfer.outcome = Outcome::Taken;
        transfer.target = target;
        transfer.offered = TakeTargets(d, window, property);
    } else if (head.bytes > maxBytes) {
        XDeleteProperty(d, window, property);
        transfer.outcome = Outcome::TooLarge;
    } else if (TakeProperty(d, window, property, head, true, transfer.bytes)) {
        transfer.outcome = Outcome::Taken;
        transfer.target = TypeName(d, head.type, target);
    } else {
        transfer.bytes.clear();
        transfer.outcome = Outcome::Refused;
    }
    XFlush(d);
    shared.Publish(std::move(transfer));
}

// Asks for each target in turn until the owner converts to one.
void Run(Shared& shared, Display* d, const X11TransferRequest& request)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask; // the pieces of a transfer in pieces are told by property changes
    const Window window = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWEventMask, &attributes);
    const Atom property = XInternAtom(d, "TAVRIN_SELECTION", False);
    const Atom selection = XInternAtom(d, request.selection.c_str(), False);
    for (const std::string& target : request.targets) {
        XConvertSelection(d, selection, XInternAtom(d, target.c_str(), False), property, window,
                          request.time ? request.time : CurrentTime);
        XFlush(d);
        XEvent event;
        if (!WaitForEvent(d, shared, Clock::now() + kOwnerTimeout, true, event, [&](const XEvent& e) {
                return e.type == SelectionNotify && e.xselection.requestor == window;
            })) {
            shared.Publish(Ended(Outcome::NoAnswer));
            return;
        }
        if (event.xselection.property != 0) {
            TakeAnswer(d, shared, window, property, target, request);
            return;
        }
    }
    shared.Publish(Ended(Outcome::Refused));
}

} // namespace

std::unique_ptr<X11SelectionTransfer> X11SelectionTransfer::Start(X11TransferRequest request,
                                                                  std::function<void()> whenKnown)
{
    Display* qt = QtX11Display();
    if (!qt)
        return nullptr;
    // A connection of our own: Qt's is read by its own event thread, which would take the answer.
    Display* display = XOpenDisplay(DisplayString(qt));
    if (!display)
        return nullptr;
    auto shared = std::make_shared<Shared>();
    shared->whenKnown = std::move(whenKnown);
    if (pipe2(shared->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    try {
        // Nothing waits for the thread: it ends by itself once the owner is done, and closing the
        // connection removes its window.
        std::thread([shared, display, request = std::move(request)] {
            Run(*shared, display, request);
            XCloseDisplay(display);
        }).detach();
    } catch (const std::system_error&) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11SelectionTransfer>(new X11SelectionTransfer(std::move(shared)));
}

#else

std::unique_ptr<X11SelectionTransfer> X11SelectionTransfer::Start(X11TransferRequest, std::function<void()>)
{
    return nullptr;
}

#endif

} // namespace user
