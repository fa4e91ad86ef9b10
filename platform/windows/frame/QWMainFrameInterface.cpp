// Finding the main window.
#include "QWMainFrameInterface.h"

namespace {
QWMainFrameInterface* gMainFrame = nullptr;
}

// The first frame made is the main window; a program has one.
QWMainFrameInterface::QWMainFrameInterface()
{
    if (!gMainFrame)
        gMainFrame = this;
}

QWMainFrameInterface::~QWMainFrameInterface()
{
    if (gMainFrame == this)
        gMainFrame = nullptr;
}

QWMainFrameInterface* GetMainFrameInterface() { return gMainFrame; }
