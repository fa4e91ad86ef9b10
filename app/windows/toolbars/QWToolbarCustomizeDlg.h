// The Customize sheet: its pages run while the toolbars stay live, and the command that opens it.
#pragma once

#include "CCSPropertySheet.h"

#include <QPointer>

#include <string>
#include <vector>

class QMainWindow;
class QWidget;
class QWToolbarMgr;

// A sheet without Help and Apply. While it runs, everything of the frame but
// its toolbars is disabled, so buttons can be dragged onto the toolbars and
// nothing else of the frame reacts; the frame itself stays enabled.
class QWToolbarCustomizeDlg : public CCSPropertySheet {
public:
    QWToolbarCustomizeDlg(QMainWindow& frame, const std::string& caption);
    ~QWToolbarCustomizeDlg() override;

    // Shows the sheet and waits until it ends; answers IDOK or IDCANCEL.
    int RunAlongsideToolbars();

protected:
    void OnDestroy() override;

private:
    void DisableFrameExceptToolbars();
    void EnableDisabledWindows();

    QMainWindow& mFrame;
    std::vector<QPointer<QWidget>> mDisabled;
};

// The Customize command: the layout is stored first, so that Cancel brings it
// back; OK keeps the changes and stores the shortcut table. The manager is
// customizing exactly while the sheet is open, whatever happens in it.
void RunToolbarCustomize(QWToolbarMgr& manager);
