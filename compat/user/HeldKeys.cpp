// Keys typed during a wait for another program's data, kept from the X server's events as Qt reads them and sent back to the window in order once the wait is over.
#include "HeldKeys.h"

#include "GuiApplication.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <vector>

// Xlib's and XCB's names clash with Qt's: their headers come last, here only.
#if defined(TAVRIN_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#define TAVRIN_HOLDS_X11_KEYS 1
#endif

namespace user {

#ifdef TAVRIN_HOLDS_X11_KEYS
namespace {

// Sees every event of Qt's connection before Qt handles it. While a wait lasts, its window is
// modal and takes the keys (or Qt drops those of the windows it blocks): each key is kept here
// instead. Once the wait is over and the window that had the keys has them again (Qt drops keys
// for a window that is not active, and without a window manager nobody hands it the keys back but
// the program itself), they are sent back to it, where they come as the server's own events do
// and act as typed (Qt reads the modifiers of a sent key from the event itself, and its
// shortcuts, Ctrl+V among them, take it as any other). Keys typed for it meanwhile are kept too,
// and those that reach the program before the ones sent back are sent back behind them, until
// all have come back: the order the writer typed them in is kept.
class KeyKeeper : public QAbstractNativeEventFilter {
public:
    void Hold()
    {
        Install();
        if (mHolds++ == 0 && !mTarget)
            mTarget = QGuiApplication::focusWindow();
    }

    void Release()
    {
        if (mHolds == 0 || --mHolds > 0)
            return;
        HandBackOnceActive();
    }

    void GiveWay() { ++mGivingWay; }
    void TakeOver() { mGivingWay -= mGivingWay > 0 ? 1 : 0; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || (mHolds == 0 && !mAwaitingActive && mSentBack == 0))
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        // The server marks the events a program sent.
        const bool sentBack = (event->response_type & 0x80) != 0;
        if (sentBack && mSentBack > 0)
            --mSentBack;
        // A modal window shown since answers to its own keys.
        if (mGivingWay > 0 && !sentBack)
            return false;
        if (mHolds > 0) {
            // The wait's own key: Escape presses its Cancel.
            if (!sentBack && key->detail == mEscape)
                return false;
            mKept.push_back(*key);
            return true;
        }
        if (mAwaitingActive) {
            // The keys of another window (an alert shown after the wait) are its own; those typed
            // into the wait's window, gone now, are the target's.
            if (!mTarget || (key->event != static_cast<xcb_window_t>(mTarget->winId()) && IsShown(key->event)))
                return false;
            mKept.push_back(*key);
            return true;
        }
        if (sentBack) {
            if (mSentBack == 0)
                mTarget = nullptr;
            return false;
        }
        // The window they were sent to has gone, and they with it.
        if (!mTarget) {
            mSentBack = 0;
            return false;
        }
        // Typed after the wait, it came before keys sent back: it goes behind them.
        mKept.push_back(*key);
        HandBack();
        return true;
    }

private:
    void Install()
    {
        Display* display = QtX11Display();
        if (!display || mApplication == QCoreApplication::instance())
            return;
        mApplication = QCoreApplication::instance();
        mEscape = static_cast<xcb_keycode_t>(XKeysymToKeycode(display, XK_Escape));
        mApplication->installNativeEventFilter(this);
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, mApplication, [this](QWindow* window) {
            if (mAwaitingActive && mHolds == 0 && window && window == mTarget)
                HandBack();
        });
    }

    // Whether one of the program's windows is shown as the X window.
    static bool IsShown(xcb_window_t id)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        return std::any_of(windows.begin(), windows.end(), [id](QWindow* window) {
            return window->handle() && window->isVisible() && static_cast<xcb_window_t>(window->winId()) == id;
        });
    }

    // The keys go to the window that had them when the wait began, or has them now, once it is
    // active again: asked for, as without a window manager nothing else makes it so.
    void HandBackOnceActive()
    {
        if (!mTarget)
            mTarget = QGuiApplication::focusWindow();
        if (mKept.empty() || !mTarget) {
            mKept.clear();
            mAwaitingActive = false;
            mTarget = mSentBack > 0 ? mTarget : nullptr;
            return;
        }
        if (QGuiApplication::focusWindow() == mTarget) {
            HandBack();
            return;
        }
        mAwaitingActive = true;
        mTarget->requestActivate();
        // Qt asks with the last time it saw, which the server ignores when the focus changed
        // since (the wait's window went): given now, it is never ignored.
        Display* display = QtX11Display();
        if (display && mTarget->isVisible()) {
            XSetInputFocus(display, static_cast<Window>(mTarget->winId()), RevertToParent, CurrentTime);
            XFlush(display);
        }
    }

    void HandBack()
    {
        mAwaitingActive = false;
        Display* display = QtX11Display();
        QWindow* target = mTarget;
        if (!display || !target) {
            mKept.clear();
            return;
        }
        const Window window = static_cast<Window>(target->winId());
        for (const xcb_key_press_event_t& key : mKept) {
            XKeyEvent sent{};
            sent.type = (key.response_type & 0x7f) == XCB_KEY_PRESS ? KeyPress : KeyRelease;
            sent.display = display;
            sent.window = window;
            sent.root = key.root;
            sent.subwindow = None;
            sent.time = key.time;
            sent.x = key.event_x;
            sent.y = key.event_y;
            sent.x_root = key.root_x;
            sent.y_root = key.root_y;
            sent.state = key.state;
            sent.keycode = key.detail;
            sent.same_screen = key.same_screen;
            auto* any = reinterpret_cast<XEvent*>(&sent);
            if (XSendEvent(display, window, False, NoEventMask, any) != 0)
                ++mSentBack;
        }
        XFlush(display);
        mKept.clear();
        if (mSentBack == 0)
            mTarget = nullptr;
    }

    QCoreApplication* mApplication = nullptr; // the one it is installed in
    xcb_keycode_t mEscape = 0;
    int mHolds = 0;
    // Modal windows shown during a wait, which take their own keys.
    int mGivingWay = 0;
    std::vector<xcb_key_press_event_t> mKept;
    // The wait is over, and the keys wait for their window to be active again.
    bool mAwaitingActive = false;
    // Sent back and not yet come back from the server.
    int mSentBack = 0;
    QPointer<QWindow> mTarget;
};

// Made once and kept to the end of the run: the application may still hold it when it goes.
KeyKeeper& Keeper()
{
    static KeyKeeper keeper;
    return keeper;
}

} // namespace

HeldKeys::HeldKeys() { Keeper().Hold(); }

HeldKeys::~HeldKeys() { Keeper().Release(); }

KeysToModalWindow::KeysToModalWindow() { Keeper().GiveWay(); }

KeysToModalWindow::~KeysToModalWindow() { Keeper().TakeOver(); }

#else

HeldKeys::HeldKeys() = default;

HeldKeys::~HeldKeys() = default;

KeysToModalWindow::KeysToModalWindow() = default;

KeysToModalWindow::~KeysToModalWindow() = default;

#endif

} // namespace user
