// The application's main window, as dialogs, message boxes and popup menus find their owner.
#pragma once

class QWidget;

namespace mfc {

// Whether windows can be made: a QApplication (not only a GUI application) exists.
bool HasWidgetApplication();

// The main window is set by the frame when it is made and cleared when it goes;
// the window is watched, so a destroyed one reads as none.
void SetMainWindow(QWidget* window);
QWidget* GetMainWindow();

// The window that owns a new dialog: the top-level window of the parent when one
// is given, else the modal dialog now running (a question asked from inside a
// dialog belongs to that dialog), else the main window; null when there is none.
QWidget* GetSafeOwner(QWidget* parent);

} // namespace mfc
