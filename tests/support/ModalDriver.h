// Drives modal dialogs and popup menus from a test: acts on the next one that shows.
// Header only, for test executables that link the widget application.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

namespace detail {

// Polls until find() gives a window, then runs the action on it once. A window
// that never shows, or is still open long after the action, fails the test and
// is closed, so no test waits for a person.
inline void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> action,
                      std::function<void()> giveUp, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (QWidget* window = find()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            QPointer<QWidget> shown = window;
            QTimer::singleShot(timeoutMs, qApp, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "a window was still open after the test acted on it";
                    shown->hide();  // hiding ends a dialog's or a menu's event loop
                }
            });
            action(*window);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no window showed within " << timeoutMs << " ms";
            giveUp();
        }
    });
    timer->start();
}

} // namespace detail

// The next modal dialog other than the one running now.
inline void OnNextModal(std::function<void(QWidget&)> action, int timeoutMs = 30000)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    detail::WhenShown(
        [before]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal != before.data() && modal->isVisible() ? modal : nullptr;
        },
        std::move(action),
        [before] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != before.data())
                modal->close();
        },
        timeoutMs);
}

// The next popup menu.
inline void OnNextPopup(std::function<void(QWidget&)> action, int timeoutMs = 30000)
{
    detail::WhenShown([]() -> QWidget* { return QApplication::activePopupWidget(); }, std::move(action),
                      [] {
                          if (QWidget* popup = QApplication::activePopupWidget())
                              popup->close();
                      },
                      timeoutMs);
}

// Chooses the item of a popup menu as the keyboard would, which closes the menu.
inline void ChooseMenuItem(QWidget& popup, const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(&popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    menu->hide();
}

// Waits until the window is the application's active one, which a key the
// window system sends goes to. The offscreen platform activates a window once
// its turn in the event queue comes (qWaitForWindowActive only waits for it to
// be shown there).
inline bool WaitUntilActive(QWidget& window, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, timeoutMs);
}

// The child of the window whose text is the given text (buttons, labels).
template <class T>
T* FindByText(QWidget& window, const QString& text)
{
    for (T* child : window.findChildren<T*>()) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

} // namespace testsupport
