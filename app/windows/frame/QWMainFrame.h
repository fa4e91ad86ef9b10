// The program's general main frame: placement kept between runs, the status bar, the toolbar manager and the toolbar list of the menu.
#pragma once

#include "MDIFrame.h"
#include "QWCoreMainFrame.h"
#include "QWToolbarFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWStatusBar;
class QWToolbarControl;
class QWToolbarMgr;

class QWMainFrame : public mfc::MDIFrame, public QWCoreMainFrame, public QWToolbarFrame {
public:
    static constexpr int kToolbarListFirst = 40000;
    static constexpr int kToolbarListLast = 40099;
    static constexpr int kViewStatusBar = 59393;

    QWMainFrame();
    ~QWMainFrame() override;

    // The main window's services to the platform layer.
    QWStatusBarInterface* GetStatusBar() override;
    void SendToolbarControlMessage(std::int32_t commandId, std::int32_t message, std::intptr_t first,
                                   std::intptr_t second) override;
    void SetStatusText(const std::string& text) override;
    void RestoreStatusText() override;
    // The message pane shows its idle text again, unless a status text of
    // the program's stands there (the hints a view wrote there go).
    void ShowIdleStatusText();
    bool OpenClipboard() override;
    QSWindowState GetActiveChildState() override;

    // The toolbar frame.
    QMainWindow& GetFrameWindow() override { return *this; }
    mfc::AcceleratorTable& GetAcceleratorTable() override { return *GetAccelerators(); }

    QWStatusBar* GetStatusBarImp() const { return mStatusBar.get(); }
    QWToolbarMgr* GetToolbarMgr() const { return mToolbarMgr.get(); }
    void SetToolbarMgr(std::unique_ptr<QWToolbarMgr> manager);
    // The toolbar control whose command is running (the element box a choice
    // was made in), or null.
    QWToolbarControl* GetToolbarCommandSource() const;

    virtual void BuildButtonCatalogue() {}
    virtual std::vector<std::int32_t> GetStatusIndicators() const;
    std::int32_t GetStatusIndicatorCount() const { return static_cast<std::int32_t>(GetStatusIndicators().size()); }

    // Shows the frame from the stored placement (maximised when none is
    // stored), with the command's show state unless it is the normal one,
    // and makes the status bar, shown as the profile says.
    void ShowFromPlacement(int showCommand);
    void OnToggleToolbar(int id);
    // The toolbar items of the popup, rebuilt from the frame's toolbars.
    void OnUpdateToolbarList(QMenu& menu);
    // What idle time brings up to date: toolbars, status panes and the status message.
    virtual void UpdateCommandUI();

protected:
    // Stores the placement, the status bar's visibility and the toolbars before the frame closes.
    bool OnClose() override;
    void OnInitMenuPopup(QMenu& menu) override;

private:
    std::vector<QWidget*> ToolbarWindows() const;

    std::unique_ptr<QWStatusBar> mStatusBar;
    std::unique_ptr<QWToolbarMgr> mToolbarMgr;
    bool mIdleText = true;
    std::string mIdleTextValue;
};

// Show commands of the stored placement.
enum QWShowCommand : int { kSwHide = 0, kSwShowNormal = 1, kSwShowMinimized = 2, kSwShowMaximized = 3, kSwMinimize = 6 };
