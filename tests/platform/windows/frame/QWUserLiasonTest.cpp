// The user liaison: tip placement and showing, hiding when a modal dialog opens, status text to the main frame.
#include "MainWindow.h"
#include "ModalDriver.h"
#include "QWCoreMainFrame.h"
#include "QWTipWindow.h"
#include "QWUserLiason.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

TEST(QWTipWindow, PlacementKeepsTheTipOnTheScreenAboveThePoint)
{
    struct Row {
        const char* name;
        QSPoint point;
        QSRect want;
    };
    const int screen = 1000;
    const QSSize text(80, 14);
    // The tip is the text size plus 5 by 4, so 80 by 14 becomes 85 by 18. Its top is the point
    // less the text height and 2 more: 300 - 14 - 2 = 284. The left edge is limited to the range
    // from 0 to the screen width less the text width: 990 becomes 1000 - 80 = 920, and -20 becomes
    // 0.
    const Row rows[] = {
        {"room to the right", {100, 300}, {100, 284, 85, 18}},
        {"near the right edge", {screen - 10, 300}, {screen - 80, 284, 85, 18}},
        {"exactly fitting", {screen - 80, 300}, {screen - 80, 284, 85, 18}},
        {"left of the screen", {-20, 50}, {0, 34, 85, 18}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PlaceTip(r.point, text, screen), r.want);
    }
}

TEST(QWUserLiason, TipIsMadeOnceShownNearThePointAndHiddenByAModalDialog)
{
    QWUserLiason liaison;
    // No window exists until the first ShowTip, so HideTip has to cope with none.
    EXPECT_EQ(liaison.GetTipWindow(), nullptr);
    liaison.HideTip();  // nothing to hide yet
    liaison.ShowTip("Scene 4", QSPoint(200, 300));
    QWTipWindow* tip = liaison.GetTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), "Scene 4");
    // The text size depends on the font in use, so the expected geometry is worked out from the
    // measurement.
    const QSSize extent = tip->MeasureText();
    EXPECT_EQ(tip->geometry(), QRect(200, 300 - extent.height - 2, extent.width + 5, extent.height + 4));

    liaison.ShowTip("Scene 5", QSPoint(10, 40));
    EXPECT_EQ(liaison.GetTipWindow(), tip) << "one tip window for the liaison's life";
    EXPECT_EQ(tip->GetText(), "Scene 5");

    QDialog modal;
    // This runs inside exec(), when the dialog is already open, so the tip must have been hidden
    // by then without a call to HideTip.
    testsupport::OnNextModal([&](QWidget& window) {
        EXPECT_FALSE(tip->isVisible());
        static_cast<QDialog&>(window).reject();
    });
    modal.exec();

    liaison.ShowTip("Again", QSPoint(10, 40));
    liaison.HideTip();
    EXPECT_FALSE(tip->isVisible());
}

TEST(QWUserLiason, TipOwnedByAMainWindowThatGoesFirst)
{
    QWUserLiason liaison;
    // Made with new because the test deletes it before the liaison. The tip goes with its owner,
    // and the liaison must then answer null instead of keeping a dangling pointer.
    auto* mainWindow = new QWidget;
    mfc::SetMainWindow(mainWindow);
    liaison.ShowTip("tip", QSPoint(1, 50));
    delete mainWindow;
    EXPECT_EQ(liaison.GetTipWindow(), nullptr);
    // The global still holds the address of the deleted window, so it is cleared for the tests
    // that follow.
    mfc::SetMainWindow(nullptr);
}

// Keeps the last status text it was given. The liaison is never handed this frame, so creating it
// must be enough for the text to arrive.
class StatusFrame : public QWCoreMainFrame {
public:
    std::string status;
    QWStatusBarInterface* GetStatusBar() override { return nullptr; }
    void SendToolbarControlMessage(std::int32_t, std::int32_t, std::intptr_t, std::intptr_t) override {}
    void SetStatusText(const std::string& text) override { status = text; }
    void RestoreStatusText() override {}
    bool OpenClipboard() override { return false; }
    QSWindowState GetActiveChildState() override { return QSWindowState(); }
};

TEST(QWUserLiason, StatusTextGoesToTheMainFrame)
{
    QWUserLiason liaison;
    liaison.SetStatusText("without a frame nothing happens");
    StatusFrame frame;
    liaison.SetStatusText("Saving...");
    EXPECT_EQ(frame.status, "Saving...");
}

} // namespace
