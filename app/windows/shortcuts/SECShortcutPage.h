// The Keyboard page of the Customize sheet: the commands, their shortcuts, and assigning, removing and resetting keys.
#pragma once

#include "Accelerator.h"
#include "QWPropertyPage.h"
#include "SECCommandList.h"

#include <cstdint>
#include <functional>

class QWShortcutTable;

class SECShortcutPage : public QWPropertyPage {
public:
    enum ControlId {
        kNewButton = 43063,
        kDeleteButton = 43064,
        kAssignedList = 43065,
        kDescription = 43066,
        kResetAllButton = 43067,
        kCommandList = 43068,
    };

    SECShortcutPage(const SECCommandList& commands, QWShortcutTable& table);
    ~SECShortcutPage() override;

    // Asks for the key of a new shortcut; false when the user cancels. The
    // "Assign Shortcut" dialog unless a test sets another.
    using KeyPrompt = std::function<bool(mfc::Accel& accel)>;
    void SetKeyPrompt(KeyPrompt prompt) { mKeyPrompt = std::move(prompt); }

    std::int32_t GetSelectedCommand() const;

protected:
    void BuildWindow(QDialog& window) override;
    bool OnInitDialog() override;

private:
    void OnSelectCommand();
    void OnNew();
    void OnDelete();
    void OnResetAll();
    void FillAssigned();

    const SECCommandList& mCommands;
    QWShortcutTable& mTable;
    KeyPrompt mKeyPrompt;
};

// The "Assign Shortcut" dialog: one key combination, pressed by the user.
bool AskShortcutKey(mfc::Accel& accel);
