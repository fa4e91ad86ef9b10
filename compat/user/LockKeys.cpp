// The lock keys from the X server's keyboard extension, whose indicators (the keyboard lights) hold them.
#include "LockKeys.h"

#include "GuiApplication.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's names: its headers come last, here only.
#if defined(TAVRIN_HAVE_XKB) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#define TAVRIN_READS_XKB_LOCKS 1
#endif

namespace user {

#ifdef TAVRIN_READS_XKB_LOCKS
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

} // namespace

bool CanReadLockKeys()
{
    Display* display = QtX11Display();
    if (!display)
        return false;
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

bool IsLockKeyOn(LockKey key)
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

#else

bool CanReadLockKeys() { return false; }

bool IsLockKeyOn(LockKey) { return false; }

#endif

} // namespace user
