// Following Shift, Control and Alt through the input events of the GUI application.
//
// Toolkit quirks: an X11 key event carries the modifiers as they were before
// it, so the press of Control reports no Control and its release reports it
// held; the toolkit's own modifier state follows those reports. Asking the
// window system instead tells what is held this very moment, which a quick key
// combination (or a test's synthesized one) has already let go of.
#include "KeyState.h"

#include "GuiApplication.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QPointer>

namespace user {

namespace {

constexpr Qt::KeyboardModifiers kFollowed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

Qt::KeyboardModifier ModifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Sees every event the application delivers and keeps the modifiers of the last input event.
class ModifierFollower : public QObject {
public:
    explicit ModifierFollower(QObject* application) : QObject(application) { application->installEventFilter(this); }

    Qt::KeyboardModifiers GetHeld() const { return mHeld; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationDeactivate) {
            // Keys let go of in another program's window are never reported here.
            mHeld = Qt::NoModifier;
        } else if (IsInputEvent(event->type())) {
            mHeld = static_cast<QInputEvent*>(event)->modifiers() & kFollowed;
            if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
                const Qt::KeyboardModifier own = ModifierOfKey(static_cast<QKeyEvent*>(event)->key());
                mHeld.setFlag(own, event->type() == QEvent::KeyPress && own != Qt::NoModifier);
            }
        }
        return false;
    }

private:
    Qt::KeyboardModifiers mHeld;
};

// Goes with the application, which owns it.
QPointer<ModifierFollower>& Follower()
{
    static QPointer<ModifierFollower> follower;
    return follower;
}

} // namespace

void FollowKeyboard()
{
    if (HasGuiApplication() && !Follower())
        Follower() = new ModifierFollower(QCoreApplication::instance());
}

bool IsVirtualKeyDown(int virtualKey)
{
    const ModifierFollower* follower = Follower().data();
    if (!follower)
        return false;
    switch (virtualKey) {
    case kVirtualKeyShift:
        return follower->GetHeld().testFlag(Qt::ShiftModifier);
    case kVirtualKeyControl:
        return follower->GetHeld().testFlag(Qt::ControlModifier);
    case kVirtualKeyAlt:
        return follower->GetHeld().testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

} // namespace user
