// Context-help property sheets: help on the page's controls and from elsewhere in the sheet, the Help button, act-as-OK.
#include "CCSPropertyPage.h"
#include "CCSPropertySheet.h"
#include "ContextHelp.h"
#include "MfcConstants.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testsupport::OnNextModal;

namespace {

// Drives a context-help sheet with simulated input and records what the help popup is asked to
// show, then checks that a double-click can confirm a dialog. The page supplies a help table and
// counts the calls it receives, so the test can tell which route an action took. Input runs inside
// an OnNextModal callback, set up before DoModal because DoModal blocks until the dialog ends.
constexpr int kTooltips = 6520;
constexpr int kNoTopic = 6522;

class ToolbarsPage : public CCSPropertyPage {
public:
    ToolbarsPage() : CCSPropertyPage("Toolbars") {}
    int helpButtons = 0;
    int prepared = 0;
    void OnHelpButton() override { ++helpButtons; }
    const mfc::HelpTable& GetHelpIDs() const override
    {
        // Pairs a control id with a help number and ends with a zero pair. kNoTopic has no row, so
        // a request on it shows kNoHelpTopicText; IDOK has one although its button belongs to the
        // sheet and not to the page.
        static const mfc::HelpTable table = {{kTooltips, 0x807A0010}, {mfc::IDOK, 0x807A0000}, {0, 0}};
        return table;
    }
    void PrepareHelp() override { ++prepared; }

protected:
    void BuildWindow(QDialog& window) override
    {
        auto* layout = new QVBoxLayout(&window);
        for (int id : {kTooltips, kNoTopic}) {
            auto* box = new QCheckBox(QString::number(id), &window);
            layout->addWidget(box);
            AddControl(id, box);
        }
    }
};

void RightClick(QWidget& window, QWidget& control)
{
    // The event goes straight to the control, with the point in both its own and screen
    // coordinates, so no real pointer has to move.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&control, &event);
    (void)window;
}

TEST(CCSPropertySheet, HelpReachesTheShownPage)
{
    mfc::SetHelpText(0x807A0010, "Shows tooltips on the toolbar buttons.");
    mfc::SetHelpText(0x807A0000, "Closes the sheet and keeps the changes.");
    std::vector<std::string> shown;
    mfc::SetHelpPopup([&](const std::string& text, int, int) { shown.push_back(text); });
    ToolbarsPage page;
    CCSPropertySheet sheet("Customize", &page);
    OnNextModal([&](QWidget& window) {
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        RightClick(window, *page.GetDlgItem(kTooltips));
        RightClick(window, *page.GetDlgItem(kNoTopic));
        auto* ok = testsupport::FindByText<QPushButton>(window, "OK");
        RightClick(window, *ok);  // outside the page: passed on to it
        page.GetDlgItem(kTooltips)->setFocus();
        QTest::keyClick(page.GetDlgItem(kTooltips), Qt::Key_F1);
        QTest::mouseClick(testsupport::FindByText<QPushButton>(window, "&Help"), Qt::LeftButton);
        sheet.EndDialog(mfc::IDCANCEL);
    });
    sheet.DoModal();
    // The popup callback refers to the local list of shown texts, so it is taken out before that
    // list goes away.
    mfc::SetHelpPopup(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Shows tooltips on the toolbar buttons.", mfc::kNoHelpTopicText,
                                                "Closes the sheet and keeps the changes.",
                                                "Shows tooltips on the toolbar buttons."}));
    // Three right-clicks and one F1 make four; the Help button is counted in helpButtons instead.
    EXPECT_EQ(page.prepared, 4);
    EXPECT_EQ(page.helpButtons, 1);
}

TEST(OnCommandActAsOK, ConfirmsTheDialog)
{
    class ChangeCase : public mfc::Dialog {
    protected:
        void BuildWindow(QDialog& window) override
        {
            auto* layout = new QVBoxLayout(&window);
            auto* lower = new QRadioButton("&lowercase", &window);
            layout->addWidget(lower);
            AddControl(1059, lower);
            MapNotify(1059, mfc::Notify::DoubleClicked, [this] { OnCommandActAsOK(*this); });
        }
    } dialog;
    OnNextModal([&](QWidget&) {
        QTest::mouseDClick(dialog.GetDlgItem(1059), Qt::LeftButton);
        QTest::mouseRelease(dialog.GetDlgItem(1059), Qt::LeftButton);
    });
    // No button is pressed here, so IDOK comes from the mapped double-click.
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
}

} // namespace
