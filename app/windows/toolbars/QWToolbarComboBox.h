// A combo box laid over a toolbar button, such as the element box.
#pragma once

#include "QWToolbarControl.h"

#include <QComboBox>
#include <QPointer>

#include <functional>
#include <string>

class QWToolbarComboBox;

// The combo box window. Presses meant to drag its toolbar button go to the
// toolbar instead; a right-button press does nothing.
class QWComboBox : public QComboBox {
public:
    QWComboBox(QWToolbarComboBox& owner, QWidget* parent);
    ~QWComboBox() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The host may fill the list before it drops down.
    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // True when the press was taken for a drag (or swallowed).
    bool HandlePress(QMouseEvent& event, QWidget& receiver);

    QWToolbarComboBox& mOwner;
};

class QWToolbarComboBox : public QWToolbarControl {
public:
    // What the combo box asks of its toolbar.
    struct Host {
        // Left press with Alt, or while customizing: drag the button; the point is in the host window's coordinates.
        std::function<bool(int x, int y, bool altHeld)> pressForDrag;
        // A command of the combo box: its own id when a choice is accepted, 50001
        // for Enter. The box is the command's source, as a control is the sender
        // of its notification.
        std::function<void(int command, QWToolbarControl& source)> command;
        // The list is about to drop down.
        std::function<void(int command)> dropDown;
    };

    // The window is made as a child of parent over the button's rectangle.
    QWToolbarComboBox(int buttonIndex, std::int32_t commandId, int width, QWidget* parent, Host host);
    ~QWToolbarComboBox() override;

    std::int32_t GetCommandId() const override { return mCommandId; }
    std::intptr_t HandleMessage(const QWControlMessage& message) override;
    void NotifyEnter() override;
    std::int32_t GetKind() const override;
    // Keeps the button's left edge and width, centred on the button's height.
    void MoveTo(const gdi::Rect& buttonRect) override;
    void Enable(bool enable) override;
    void SetHelpTexts(const std::string& tooltip, const std::string& prompt) override;
    void UpdateCommandUI(mfc::CommandRouter& router, bool customizing) override;

    QWComboBox& GetComboBox() { return *mCombo; }
    const Host& GetHost() const { return mHost; }

private:
    std::int32_t mCommandId;
    int mWidth;
    // The box goes with its toolbar's window when that goes first.
    QPointer<QWComboBox> mCombo;
    Host mHost;
};

// The command the combo box sends when Enter is pressed in it.
constexpr int kComboEnterCommand = 50001;

// Selects the first item of the combo box that begins with the text, searching
// the whole list, as CB_SELECTSTRING with -1 does; -1 when none does.
int SelectComboBoxString(const std::string& text, QComboBox& comboBox);
