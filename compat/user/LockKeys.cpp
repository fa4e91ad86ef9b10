// The lock keys from the X server's keyboard extension, whose indicators (the keyboard lights) hold them.
#include "LockKeys.h"

#include "GuiApplication.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <array>
#include <optional>

namespace user {

namespace {

// The lock's state asked of the windowing system now; false wherever it cannot be read.
bool ReadLockKey(LockKey key);
// Asks the windowing system to say when a lock key's light changes; the number of the events that
// will say so (the event code and the kind) when it does.
struct IndicatorEvents {
    int code = -1;
    int kind = -1;
};
IndicatorEvents WatchIndicators();

// The lock keys as last read, read again once the server says a keyboard light changed, whichever
// program the key went to. The status bar asks on every idle pass, and each reading is a round
// trip to the server.
class KeptLocks : public QObject, public QAbstractNativeEventFilter {
public:
    bool IsOn(LockKey key)
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (mApplication != application) {
            mApplication = application;
            application->installNativeEventFilter(this);
            mEvents = WatchIndicators();
            Forget();
        }
        // Where no change can be heard of, every question reads.
        if (mEvents.code < 0)
            return ReadLockKey(key);
        std::optional<bool>& kept = mKept[static_cast<std::size_t>(key)];
        if (!kept)
            kept = ReadLockKey(key);
        return *kept;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || mEvents.code < 0)
            return false;
        // An X event: its code (the top bit says it was sent by a client), then the extension's kind.
        const auto* bytes = static_cast<const unsigned char*>(message);
        if ((bytes[0] & 0x7f) == mEvents.code && bytes[1] == mEvents.kind) {
            Forget();
            // The server's event passes no event filter of the application: an event posted to this
            // object does, so the idle pass runs and the status bar shows the change.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return false;
    }

private:
    void Forget() { mKept = {}; }

    QPointer<QCoreApplication> mApplication;
    IndicatorEvents mEvents;
    std::array<std::optional<bool>, 3> mKept;
};

} // namespace

bool IsLockKeyOn(LockKey key)
{
    if (!HasGuiApplication())
        return false;
    static KeptLocks locks;
    return locks.IsOn(key);
}

} // namespace user

// Xlib's macros (None, Bool, Status...) clash with Qt's names: its headers come last, here only.
#if defined(TAVRIN_HAVE_XKB) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>

namespace user {

namespace {

const char* IndicatorName(LockKey key)
{
    switch (key) {
    case LockKey::Caps: return "Caps Lock";
    case LockKey::Num: return "Num Lock";
    case LockKey::Scroll: return "Scroll Lock";
    }
    return "";
}

// The first event code of the keyboard extension on the display; -1 where it has none.
int KeyboardEventBase(Display* display)
{
    if (!display)
        return -1;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) ? event : -1;
}

bool ReadLockKey(LockKey key)
{
    if (!CanReadLockKeys())
        return false;
    Display* display = QtX11Display();
    // The indicator is named in the keyboard's description, so it is found
    // whatever light the keyboard map gives it.
    const Atom name = XInternAtom(display, IndicatorName(key), False);
    Bool on = False;
    if (!XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

IndicatorEvents WatchIndicators()
{
    Display* display = QtX11Display();
    const int event = KeyboardEventBase(display);
    if (event < 0)
        return {};
    // Only this kind is added to what the connection hears of the keyboard: Qt's own kinds stay.
    if (!XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask))
        return {};
    XFlush(display);
    return {event, XkbIndicatorStateNotify};
}

} // namespace

bool CanReadLockKeys() { return KeyboardEventBase(QtX11Display()) >= 0; }

} // namespace user

#else

namespace user {

namespace {

bool ReadLockKey(LockKey) { return false; }

IndicatorEvents WatchIndicators() { return {}; }

} // namespace

bool CanReadLockKeys() { return false; }

} // namespace user

#endif
