// The frame of one document window: the framework's MDI child frame, which remembers whether writers keep it maximised.
#pragma once

#include "MDIChildFrame.h"

class QEvent;

// When the frame goes, the preference MaximizedWindow takes whether it was
// maximised, so the next document window opens the same way.
class CChildFrame : public mfc::MDIChildFrame {
public:
    CChildFrame();
    ~CChildFrame() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // The state while the frame was in use: taking it out of the MDI area on
    // the way out may change what the window reports.
    bool mMaximized = false;
};
