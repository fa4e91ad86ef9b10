// The main window as the platform layer reaches it: status bar, toolbar controls, status text, clipboard owner.
#pragma once

#include <cstdint>
#include <string>

class QWStatusBarInterface;

// Implemented by the main frame. A frame is the application's main window from
// its construction to its destruction, so GetMainFrameInterface answers none
// before the main frame exists and after it is gone.
class QWMainFrameInterface {
public:
    QWMainFrameInterface();
    QWMainFrameInterface(const QWMainFrameInterface&) = delete;
    QWMainFrameInterface& operator=(const QWMainFrameInterface&) = delete;
    virtual ~QWMainFrameInterface();

    virtual QWStatusBarInterface* GetStatusBar() = 0;
    // Passes a control message to every toolbar control bound to the command.
    virtual void SendToolbarControlMessage(std::int32_t commandId, std::int32_t message, std::intptr_t first,
                                           std::intptr_t second) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void RestoreStatusText() = 0;
    // Takes the clipboard with the main window as its owner.
    virtual bool OpenClipboard() = 0;
};

// The application's main window, or none.
QWMainFrameInterface* GetMainFrameInterface();
