// The wait pointer of the platform, shown over every window of the program.
#pragma once

#include "QSWaitCursor.h"

// Made with the platform services; nested waits count, the pointer under them shows again after the last.
class QWWaitCursorDisplay : public QSWaitCursorDisplay {
public:
    QWWaitCursorDisplay();
    ~QWWaitCursorDisplay() override;

    void BeginWaitCursor() override;
    void EndWaitCursor() override;
};
