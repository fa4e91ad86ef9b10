// Holds a window's drawing back for a scope; the end draws the view once.
#pragma once

#include "QSAVWindow.h"

class QSAVSuspendedUpdates {
public:
    explicit QSAVSuspendedUpdates(QSAVWindow& window) : mWindow(window) { mWindow.BeginUpdate(); }
    QSAVSuspendedUpdates(const QSAVSuspendedUpdates&) = delete;
    QSAVSuspendedUpdates& operator=(const QSAVSuspendedUpdates&) = delete;
    ~QSAVSuspendedUpdates() { mWindow.EndUpdate(); }

private:
    QSAVWindow& mWindow;
};
