// The time of the drop being delivered to this program's windows, read from the drop message as Qt receives it, and the count of drags that entered them.
#include "X11DropWatch.h"

#include "GuiApplication.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QTimer>

// Xlib's and XCB's names clash with Qt's: their headers come last, here only.
#if defined(TAVRIN_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#define TAVRIN_WATCHES_X11_DROPS 1
#endif

namespace user {

#ifdef TAVRIN_WATCHES_X11_DROPS
namespace {

// Sees every event of Qt's connection before Qt handles it: the drop message, and so its stamp,
// before the drop reaches the window. Qt hands the drop to the window while it handles the
// message, with no event run in between; a call queued here runs only once that is over (or once
// the drop's handler lets events run), and ends the drop's delivery. A drop that came by no
// message (a drag between this program's own windows) then finds none under way, never the time
// of an earlier drop.
class DropWatch : public QAbstractNativeEventFilter {
public:
    DropWatch(xcb_atom_t enter, xcb_atom_t position, xcb_atom_t drop) : mEnter(enter), mPosition(position), mDrop(drop)
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32)
            return false;
        // The drop message carries its time in its third field, a position message in its fourth.
        if (client->type == mDrop)
            Deliver(mDelivered, client->data.data32[2]);
        else if (client->type == mPosition)
            Deliver(mPositionDelivered, client->data.data32[3]);
        else if (client->type == mEnter)
            ++mEntered;
        return false;
    }

    std::optional<unsigned long> Delivered() const { return mDelivered.time; }
    std::optional<unsigned long> PositionDelivered() const { return mPositionDelivered.time; }
    unsigned long Entered() const { return mEntered; }

private:
    // A message's time, kept until its delivery is over.
    struct Kept {
        std::optional<unsigned long> time;
        unsigned generation = 0;
    };

    static void Deliver(Kept& kept, unsigned long time)
    {
        kept.time = time;
        const unsigned generation = ++kept.generation;
        QTimer::singleShot(0, QCoreApplication::instance(), [&kept, generation] {
            if (generation == kept.generation)
                kept.time.reset();
        });
    }

    xcb_atom_t mEnter;
    xcb_atom_t mPosition;
    xcb_atom_t mDrop;
    unsigned long mEntered = 0;
    Kept mDelivered;
    Kept mPositionDelivered;
};

struct Installed {
    DropWatch* watch = nullptr;
    QCoreApplication* application = nullptr; // the one it is installed in
};

Installed& Watching()
{
    static Installed installed;
    return installed;
}

} // namespace

void WatchX11Drops()
{
    Display* display = QtX11Display();
    Installed& installed = Watching();
    if (!display || installed.application == QCoreApplication::instance())
        return;
    // Made once and kept to the end of the run: the application may still hold it when it goes.
    static DropWatch watch(static_cast<xcb_atom_t>(XInternAtom(display, "XdndEnter", False)),
                           static_cast<xcb_atom_t>(XInternAtom(display, "XdndPosition", False)),
                           static_cast<xcb_atom_t>(XInternAtom(display, "XdndDrop", False)));
    installed.watch = &watch;
    installed.application = QCoreApplication::instance();
    installed.application->installNativeEventFilter(&watch);
}

std::optional<unsigned long> DeliveredX11DropTime()
{
    return Watching().watch ? Watching().watch->Delivered() : std::nullopt;
}

std::optional<unsigned long> DeliveredX11PositionTime()
{
    return Watching().watch ? Watching().watch->PositionDelivered() : std::nullopt;
}

unsigned long X11DragsEntered() { return Watching().watch ? Watching().watch->Entered() : 0; }

#else

void WatchX11Drops() {}

std::optional<unsigned long> DeliveredX11DropTime() { return std::nullopt; }

std::optional<unsigned long> DeliveredX11PositionTime() { return std::nullopt; }

unsigned long X11DragsEntered() { return 0; }

#endif

} // namespace user
