// The Customize sheet and command.
#include "QWToolbarCustomizeDlg.h"

#include "MfcConstants.h"
#include "QSStringResource.h"
#include "QWCustomizeToolbarPage.h"
#include "QWShortcutTable.h"
#include "QWToolbarButtonsPage.h"
#include "QWToolbarFrame.h"
#include "QWToolbarMgr.h"
#include "SECShortcutPage.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QToolBar>

namespace {

constexpr std::int32_t kCustomizeCaptionString = 65006;
constexpr int kHelpTopicsCommand = 57667;

// Ends the wait when the sheet's window hides, as ending the sheet does.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : mLoop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            mLoop.quit();
        // Answering false lets the window go on to handle its own hide; the watcher only looks on.
        return false;
    }

private:
    QEventLoop& mLoop;
};

// Customizing ends, and the toolbars' controls come back, however the sheet ends.
class CustomizingScope {
public:
    explicit CustomizingScope(QWToolbarMgr& manager) : mManager(manager) { mManager.SetCustomizing(true); }
    ~CustomizingScope() { mManager.SetCustomizing(false); }
    CustomizingScope(const CustomizingScope&) = delete;
    CustomizingScope& operator=(const CustomizingScope&) = delete;

private:
    QWToolbarMgr& mManager;
};

} // namespace

QWToolbarCustomizeDlg::QWToolbarCustomizeDlg(QMainWindow& frame, const std::string& caption)
    : CCSPropertySheet(caption, nullptr), mFrame(frame)
{
    SetHasHelpButton(false);
}

QWToolbarCustomizeDlg::~QWToolbarCustomizeDlg()
{
    // Done here, not left to the base class: once this destructor ends, virtual calls no longer
    // reach this class's OnDestroy. The second call finds an empty list if OnDestroy has already
    // run.
    DestroyWindow();
    EnableDisabledWindows();
}

int QWToolbarCustomizeDlg::RunAlongsideToolbars()
{
    // A sheet that can't be created counts as cancelled, and nothing of the frame has been
    // disabled yet.
    if (!Create(&mFrame))
        return mfc::IDCANCEL;
    DisableFrameExceptToolbars();
    // The wait needs a visible window: the loop ends only on a hide event, and a sheet that is
    // already hidden would send none.
    if (QDialog* window = GetWindow(); window && window->isVisible()) {
        QEventLoop loop;
        HideWatcher watcher(loop);
        window->installEventFilter(&watcher);
        loop.exec();
        // The window is asked for again because it may have gone while the loop ran.
        if (GetWindow())
            GetWindow()->removeEventFilter(&watcher);
    }
    // The end code is read before the window is destroyed; whatever isn't IDOK, such as closing
    // the sheet, counts as cancel.
    const int code = GetEndCode() == mfc::IDOK ? mfc::IDOK : mfc::IDCANCEL;
    DestroyWindow();
    return code;
}

void QWToolbarCustomizeDlg::OnDestroy()
{
    CCSPropertySheet::OnDestroy();
    EnableDisabledWindows();
    mFrame.update();
}

void QWToolbarCustomizeDlg::DisableFrameExceptToolbars()
{
    for (QWidget* child : mFrame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Floating toolbars, this sheet and other windows are windows of their own.
        if (child->isWindow() || qobject_cast<QToolBar*>(child) || !child->isEnabled())
            continue;
        // Disabling a widget in Qt disables its descendants too, so direct children are enough.
        // Only those that were enabled are noted, so one that was disabled before stays so
        // afterwards.
        child->setEnabled(false);
        mDisabled.emplace_back(child);
    }
}

void QWToolbarCustomizeDlg::EnableDisabledWindows()
{
    // A child deleted while the sheet was open leaves a null pointer here and is passed over.
    // Clearing the list makes a repeated call harmless.
    for (const QPointer<QWidget>& window : mDisabled) {
        if (window)
            window->setEnabled(true);
    }
    mDisabled.clear();
}

void RunToolbarCustomize(QWToolbarMgr& manager)
{
    QWToolbarFrame* frame = manager.GetFrame();
    if (!frame)
        return;
    manager.SaveState();
    // Declared before the pages and the sheet, so it is destroyed after them. Customizing
    // therefore ends after RestoreState too, and the controls of the toolbars rebuilt by Cancel
    // are enabled as well.
    const CustomizingScope customizing(manager);

    const SECCommandList commands = MakeCommandList(frame->GetFrameWindow(), {kHelpTopicsCommand});
    QWShortcutTable shortcuts(frame->GetAcceleratorTable());
    shortcuts.Load();
    // The pages outlive the sheet that shows them.
    QWCustomizeToolbarPage toolbarsPage(manager);
    QWToolbarButtonsPage buttonsPage(manager);
    SECShortcutPage keyboardPage(commands, shortcuts);
    QWToolbarCustomizeDlg sheet(frame->GetFrameWindow(), GetNumberedText(kCustomizeCaptionString, "Customize"));
    sheet.AddPage(&toolbarsPage);
    sheet.AddPage(&buttonsPage);
    // The page is built in either case, since it must outlive the sheet, but is shown only when
    // the manager was made with it.
    if (manager.HasKeyboardPage())
        sheet.AddPage(&keyboardPage);

    if (sheet.RunAlongsideToolbars() == mfc::IDOK) {
        shortcuts.Save();
        shortcuts.ApplyToFrame();
    } else {
        manager.RestoreState();
    }
}
