// The platform's side of the main window: status texts and the state of the active child.
#include "QWCoreMainFrame.h"

QWCoreMainFrame::~QWCoreMainFrame() = default;

void SetMainFrameStatusText(const std::string& text, bool)
{
    if (QWMainFrameInterface* frame = GetMainFrameInterface())
        frame->SetStatusText(text);
}

void RestoreMainFrameStatusText()
{
    if (QWMainFrameInterface* frame = GetMainFrameInterface())
        frame->RestoreStatusText();
}

QWCoreMainFrame* GetCoreMainFrame() { return dynamic_cast<QWCoreMainFrame*>(GetMainFrameInterface()); }

bool IsActiveChildMaximized()
{
    QWCoreMainFrame* frame = GetCoreMainFrame();
    return frame && frame->GetActiveChildState().GetShowState() == kWindowShowMaximized;
}
