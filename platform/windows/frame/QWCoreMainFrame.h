// The platform's side of the main window: the MDI frame base, its status texts and the state of its active child.
#pragma once

#include "QSWindowState.h"
#include "QWMainFrameInterface.h"

#include <string>

// The application's main frame derives from this. The shell's requests to
// open files arrive as command-line arguments of the program here, so the
// frame has no message of its own for them.
class QWCoreMainFrame : public QWMainFrameInterface {
public:
    ~QWCoreMainFrame() override;

    // The placement of the active MDI child frame: its normal (restored)
    // rectangle and show state, flag set; the none state without a child.
    virtual QSWindowState GetActiveChildState() = 0;
};

// The main frame's status text; nothing without a main frame. The flag is
// passed along by callers and not used.
void SetMainFrameStatusText(const std::string& text, bool flag);
void RestoreMainFrameStatusText();
// The main frame as its MDI frame base, or none.
QWCoreMainFrame* GetCoreMainFrame();
// Whether the main frame's active MDI child is maximised.
bool IsActiveChildMaximized();
