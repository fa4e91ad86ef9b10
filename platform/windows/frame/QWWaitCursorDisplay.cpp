// The wait pointer of the platform on the pointer layer.
#include "QWWaitCursorDisplay.h"

#include "Cursor.h"

QWWaitCursorDisplay::QWWaitCursorDisplay() = default;

QWWaitCursorDisplay::~QWWaitCursorDisplay() = default;

void QWWaitCursorDisplay::BeginWaitCursor() { user::BeginWaitCursor(); }

void QWWaitCursorDisplay::EndWaitCursor() { user::EndWaitCursor(); }
