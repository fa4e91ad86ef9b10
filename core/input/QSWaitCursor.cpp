// Shows the wait cursor for the lifetime of a scope.
#include "QSWaitCursor.h"

QSWaitCursorDisplay::~QSWaitCursorDisplay() = default;

QSWaitCursor::QSWaitCursor() {
    if (QSWaitCursorDisplay* display = QSWaitCursorDisplay::GetInstance())
        display->BeginWaitCursor();
}

QSWaitCursor::~QSWaitCursor() {
    if (QSWaitCursorDisplay* display = QSWaitCursorDisplay::GetInstance())
        display->EndWaitCursor();
}
