// Activating again the window a closed dialog took the focus from.
#include "DialogFocusReturn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace user {

namespace {

// Enough for a dialog over a dialog over the main window, and a few others.
constexpr std::size_t kRemembered = 8;

// Dialogs and the program's other windows (a tool window such as the
// Keyboard Shortcuts window); popups and tooltips never had the focus to give.
bool TakesTheFocus(const QWindow& window)
{
    switch (window.type()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return window.modality() != Qt::NonModal;
    }
}

} // namespace

class DialogFocusReturn::Watcher : public QObject {
public:
    Watcher()
    {
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            Remember(window);
        });
        Remember(QGuiApplication::focusWindow());
        qGuiApp->installEventFilter(this);
    }
    ~Watcher() override { qGuiApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ActivateShownDialog(qobject_cast<QWindow*>(watched));
        if (event->type() != QEvent::Hide)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isTopLevel() || !TakesTheFocus(*window))
            return false;
        // A modeless window gives the focus back only when it has it (or
        // nobody shown has it), not while the writer works elsewhere.
        const QWindow* focus = QGuiApplication::focusWindow();
        const bool focusElsewhere = focus && focus != window && focus->isVisible();
        if (window->modality() == Qt::NonModal && focusElsewhere)
            return false;
        // Once the window system has seen the hiding through.
        QPointer<QWindow> closed(window);
        QMetaObject::invokeMethod(this, [this, closed] { GiveBack(closed.data()); }, Qt::QueuedConnection);
        return false;
    }

private:
    // A modeless dialog a command shows (Find and Replace, Spelling) takes
    // the focus, as a window shown on Windows is activated: without a window
    // manager it stayed where it was, and what the writer typed for the
    // dialog went into the script. Modal ones are activated already; one
    // shown without activation (Qt::WA_ShowWithoutActivating) is left so.
    void ActivateShownDialog(QWindow* window)
    {
        if (!window || !window->isTopLevel() || window->type() != Qt::Dialog || window->modality() != Qt::NonModal)
            return;
        if (window->property("_q_showWithoutActivating").toBool())
            return;
        QPointer<QWindow> shown(window);
        QMetaObject::invokeMethod(
            this,
            [shown] {
                const QWindow* modal = QGuiApplication::modalWindow();
                if (shown && shown->isVisible() && !modal && QGuiApplication::focusWindow() != shown)
                    shown->requestActivate();
            },
            Qt::QueuedConnection);
    }

    void Remember(QWindow* window)
    {
        mRecent.erase(std::remove_if(mRecent.begin(), mRecent.end(),
                                     [window](const QPointer<QWindow>& w) { return w.isNull() || w == window; }),
                      mRecent.end());
        if (!window)
            return;
        mRecent.insert(mRecent.begin(), window);
        if (mRecent.size() > kRemembered)
            mRecent.resize(kRemembered);
    }

    // The most recent window with the focus that is still shown, other than
    // the closed one; else (the closed window had the focus from the start,
    // as a window shown at start-up takes it) the window it belongs to, or the
    // program's main window.
    QWindow* Previous(const QWindow* closed) const
    {
        for (const QPointer<QWindow>& window : mRecent) {
            if (window && window != closed && window->isVisible())
                return window;
        }
        if (closed && closed->transientParent() && closed->transientParent()->isVisible())
            return closed->transientParent();
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window != closed && window->type() == Qt::Window && window->isVisible())
                return window;
        }
        return nullptr;
    }

    void GiveBack(const QWindow* closed)
    {
        if (closed && closed->isVisible())
            return;
        QWindow* previous = Previous(closed);
        if (!previous || previous == QGuiApplication::focusWindow())
            return;
        // Another modal window opened meanwhile keeps the focus for itself.
        if (const QWindow* modal = QGuiApplication::modalWindow(); modal && modal != previous)
            return;
        previous->requestActivate();
    }

    std::vector<QPointer<QWindow>> mRecent;
};

DialogFocusReturn::DialogFocusReturn() : mWatcher(std::make_unique<Watcher>()) {}

DialogFocusReturn::~DialogFocusReturn() = default;

} // namespace user
