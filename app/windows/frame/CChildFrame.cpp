// The document window's frame.
#include "CChildFrame.h"

#include "QSAVApp.h"
#include "QSAVAppPrefs.h"

#include <QEvent>

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame()
{
    QSAVApp* app = GetAVApp();
    // Without an application or preferences the state is dropped.
    if (QSAVAppPrefs* prefs = app ? app->GetPrefs() : nullptr)
        prefs->SetMaximizedWindow(mMaximized);
}

void CChildFrame::changeEvent(QEvent* event)
{
    // Changes reported after the frame is destroyed are ignored, so mMaximized keeps the last
    // state from use.
    if (event->type() == QEvent::WindowStateChange && !IsDestroyed())
        mMaximized = isMaximized();
    MDIChildFrame::changeEvent(event);
}
