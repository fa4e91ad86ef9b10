// Shows the wait cursor for the lifetime of a scope.
#pragma once

#include "QSAbstractSingleton.h"

// The platform application's wait cursor; it counts nested begins.
class QSWaitCursorDisplay : public QSAbstractSingleton<QSWaitCursorDisplay> {
public:
    ~QSWaitCursorDisplay() override;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

class QSWaitCursor {
public:
    QSWaitCursor();
    QSWaitCursor(const QSWaitCursor&) = delete;
    QSWaitCursor& operator=(const QSWaitCursor&) = delete;
    ~QSWaitCursor();
};
