// The application's main window and the owner of new dialogs.
#include "MainWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace mfc {

namespace {
// A single QPointer, made on first use, holds the main window; GetSafeOwner falls back on it last,
// and Qt empties it when the widget is destroyed.
QPointer<QWidget>& MainWindowSlot()
{
    static QPointer<QWidget> slot;
    return slot;
}
} // namespace

// The cast fails on a null instance too, so this is false before any application object exists.
bool HasWidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

void SetMainWindow(QWidget* window) { MainWindowSlot() = window; }

QWidget* GetMainWindow() { return MainWindowSlot().data(); }

QWidget* GetSafeOwner(QWidget* parent)
{
    if (parent)
        return parent->window();
    if (!HasWidgetApplication())
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return GetMainWindow();
}

} // namespace mfc
