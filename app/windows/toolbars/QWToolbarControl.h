// A control laid over a toolbar button, and the messages that reach it through the toolbar manager.
#pragma once

#include "GdiTypes.h"

#include <cstdint>
#include <string>

namespace mfc {
class CommandRouter;
}

// The control messages toolbar controls take.
enum QWControlMessageCode : std::int32_t {
    kMsgGetText = 13,        // WM_GETTEXT: the text into *text
    kMsgAddString = 323,     // CB_ADDSTRING: appends *text
    kMsgGetCurSel = 327,     // CB_GETCURSEL: the selected item's index, -1 for none
    kMsgInsertString = 330,  // CB_INSERTSTRING: *text at index first (-1: at the end)
    kMsgResetContent = 331,  // CB_RESETCONTENT
    kMsgSelectString = 333,  // CB_SELECTSTRING: first item after index first beginning with *text
    kMsgMoveControl = 1025,  // WM_USER + 1: now stands on button first, at *rect
};

// A message and its two arguments. A text travels as a std::string, so a
// control's text of any length is read whole.
struct QWControlMessage {
    std::int32_t code = 0;
    std::intptr_t first = 0;
    std::intptr_t second = 0;

    static QWControlMessage GetText(std::string& text) { return {kMsgGetText, 0, Address(&text)}; }
    static QWControlMessage AddString(const std::string& text) { return {kMsgAddString, 0, Address(&text)}; }
    static QWControlMessage InsertString(int index, const std::string& text)
    {
        return {kMsgInsertString, index, Address(&text)};
    }
    static QWControlMessage GetCurSel() { return {kMsgGetCurSel, 0, 0}; }
    static QWControlMessage ResetContent() { return {kMsgResetContent, 0, 0}; }
    static QWControlMessage SelectString(int after, const std::string& text)
    {
        return {kMsgSelectString, after, Address(&text)};
    }
    static QWControlMessage MoveControl(int buttonIndex, const gdi::Rect& rect)
    {
        return {kMsgMoveControl, buttonIndex, Address(&rect)};
    }

    std::string* Text() const { return reinterpret_cast<std::string*>(second); }
    const gdi::Rect* Rect() const { return reinterpret_cast<const gdi::Rect*>(second); }

private:
    template <class T>
    static std::intptr_t Address(T* p) { return reinterpret_cast<std::intptr_t>(p); }
};

// Knows the index of the toolbar button it stands on.
class QWToolbarControl {
public:
    explicit QWToolbarControl(int buttonIndex) : mButtonIndex(buttonIndex) {}
    QWToolbarControl(const QWToolbarControl&) = delete;
    QWToolbarControl& operator=(const QWToolbarControl&) = delete;
    virtual ~QWToolbarControl();

    virtual std::int32_t GetCommandId() const = 0;
    // Answers the message's result (a selected index, or 0).
    virtual std::intptr_t HandleMessage(const QWControlMessage& message) = 0;
    // Enter was pressed in the control.
    virtual void NotifyEnter() = 0;
    virtual std::int32_t GetKind() const = 0;
    virtual void MoveTo(const gdi::Rect& buttonRect) = 0;
    virtual void Enable(bool enable) = 0;
    // What the control shows while the pointer rests on it: the tooltip (empty
    // for none) and the status-bar prompt, as a toolbar button does.
    virtual void SetHelpTexts(const std::string& tooltip, const std::string& prompt) = 0;
    // Its command's update handler enables it and sets its text; while the
    // toolbars are customized it stays disabled.
    virtual void UpdateCommandUI(mfc::CommandRouter& router, bool customizing) = 0;

    int GetButtonIndex() const { return mButtonIndex; }
    void SetButtonIndex(int index) { mButtonIndex = index; }

private:
    int mButtonIndex;
};
