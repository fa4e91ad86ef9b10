// The time of the last drop on this program's windows, read from the drop messages as Qt receives them.
#include "X11DropWatch.h"

#include "GuiApplication.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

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
// before the drop reaches the window.
class DropWatch : public QAbstractNativeEventFilter {
public:
    explicit DropWatch(xcb_atom_t drop) : mDrop(drop) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == mDrop && client->format == 32)
            mLastTime = client->data.data32[2];
        return false;
    }

    unsigned long LastTime() const { return mLastTime; }

private:
    xcb_atom_t mDrop;
    unsigned long mLastTime = 0;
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
    static DropWatch watch(static_cast<xcb_atom_t>(XInternAtom(display, "XdndDrop", False)));
    installed.watch = &watch;
    installed.application = QCoreApplication::instance();
    installed.application->installNativeEventFilter(&watch);
}

unsigned long LastX11DropTime() { return Watching().watch ? Watching().watch->LastTime() : 0; }

#else

void WatchX11Drops() {}

unsigned long LastX11DropTime() { return 0; }

#endif

} // namespace user
