// The frame of one document window: the framework's MDI child frame, nothing of its own.
#pragma once

#include "MDIChildFrame.h"

class CChildFrame : public mfc::MDIChildFrame {
public:
    CChildFrame();
    ~CChildFrame() override;
};
