// One update request for a command: what a menu item, toolbar button or pane is told about it.
#pragma once

#include <string>

class QAction;

namespace mfc {

// An update handler enables, checks and labels the command through this.
class CmdUI {
public:
    explicit CmdUI(int id) : mId(id) {}
    CmdUI(const CmdUI&) = delete;
    CmdUI& operator=(const CmdUI&) = delete;
    virtual ~CmdUI();

    int GetID() const { return mId; }

    void Enable(bool enable)
    {
        mEnableChanged = true;
        DoEnable(enable);
    }
    // 0 unchecked, 1 checked, 2 indeterminate (shown as checked on a menu item).
    void SetCheck(int check) { DoSetCheck(check); }
    void SetRadio(bool on) { DoSetRadio(on); }
    void SetText(const std::string& text) { DoSetText(text); }

    // Whether an update handler said anything about enabling.
    bool EnableChanged() const { return mEnableChanged; }

protected:
    virtual void DoEnable(bool enable) = 0;
    virtual void DoSetCheck(int check) = 0;
    virtual void DoSetRadio(bool on) = 0;
    virtual void DoSetText(const std::string& text) = 0;

private:
    int mId;
    bool mEnableChanged = false;
};

// The update request of a QAction: the same action serves the menu item, the
// toolbar button and the shortcut of the command.
class ActionCmdUI : public CmdUI {
public:
    ActionCmdUI(QAction& action, int id) : CmdUI(id), mAction(action) {}
    ~ActionCmdUI() override;

protected:
    void DoEnable(bool enable) override;
    void DoSetCheck(int check) override;
    void DoSetRadio(bool on) override;
    // The text after a tab is shown as the item's shortcut text.
    void DoSetText(const std::string& text) override;

private:
    QAction& mAction;
};

// The command id a QAction carries; 0 for an action without one.
void SetCommandId(QAction& action, int id);
int GetCommandId(const QAction& action);

} // namespace mfc
