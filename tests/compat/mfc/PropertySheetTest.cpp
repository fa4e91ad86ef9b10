// Property sheets: pages made on first activation, refusal to leave a page, OK and Cancel reaching the pages.
#include "DataExchange.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PropertyPage.h"
#include "PropertySheet.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testsupport::OnNextModal;

namespace {

// Runs real modal sheets and counts what reaches each page. TextPage ties one line edit to a
// string and counts its initialisations, OKs and cancels; Sheet counts help commands. DoModal does
// not return until the sheet closes, so each test hands its steps to OnNextModal beforehand: that
// lambda acts on the open window, and the checks after DoModal see the final counts.
constexpr int kEdit = 300;

class TextPage : public mfc::PropertyPage {
public:
    explicit TextPage(const std::string& caption) : PropertyPage(caption) {}
    std::string value;
    bool refuseLeaving = false;
    int inits = 0;
    int oks = 0;
    int cancels = 0;

    // A refusing page answers before the base class is asked, so none of the base's own work on
    // leaving runs.
    bool OnKillActive() override { return !refuseLeaving && PropertyPage::OnKillActive(); }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }

protected:
    void BuildWindow(QDialog& window) override
    {
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        layout->addWidget(edit);
        // The id links the widget to the rest of the page: DoDataExchange and the tests' GetItem
        // and GetDlgItemText calls all use kEdit.
        AddControl(kEdit, edit);
    }
    bool OnInitDialog() override
    {
        ++inits;
        return PropertyPage::OnInitDialog();
    }
    void DoDataExchange(mfc::DataExchange& dx) override { mfc::DDX_Text(dx, kEdit, value); }
};

class Sheet : public mfc::PropertySheet {
public:
    using PropertySheet::PropertySheet;
    int helpCommands = 0;

protected:
    void OnHelpCommand() override { ++helpCommands; }
};

TEST(PropertySheet, PagesAreMadeWhenFirstShownAndOKReachesOnlyThose)
{
    TextPage first("First"), second("Second"), third("Third");
    first.value = "one";
    Sheet sheet("Customize");
    // The sheet gets pointers to pages on the stack. They are declared before it, so they outlive
    // it.
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Customize");
        EXPECT_TRUE(first.HasWindow());
        EXPECT_FALSE(second.HasWindow());
        EXPECT_EQ(first.GetDlgItemText(kEdit), "one");
        QTest::keyClicks(first.GetItem<QLineEdit>(kEdit), "!");
        EXPECT_TRUE(sheet.SetActivePage(1));
        EXPECT_TRUE(second.HasWindow());
        EXPECT_EQ(first.value, "one!");  // leaving a page stores it
        QTest::keyClicks(second.GetItem<QLineEdit>(kEdit), "two");
        QTest::mouseClick(testsupport::FindByText<QPushButton>(window, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), mfc::IDOK);
    // No page switch followed the typing on the second page, so this text was stored by OK itself.
    EXPECT_EQ(second.value, "two");
    EXPECT_EQ(first.oks, 1);
    EXPECT_EQ(second.oks, 1);
    // The third page was never activated: it is not initialised, and OK passes it by.
    EXPECT_EQ(third.oks, 0);
    EXPECT_EQ(third.inits, 0);
}

TEST(PropertySheet, PageThatRefusesToBeLeftStaysShown)
{
    TextPage first("First"), second("Second");
    first.refuseLeaving = true;
    Sheet sheet("Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    OnNextModal([&](QWidget& window) {
        // Switches through the tab widget, as a click on a tab would, so the sheet has to put the
        // tab back to 0 as well as keep its own index.
        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(window.findChild<QTabWidget*>()->currentIndex(), 0);
        sheet.SendCommand(mfc::IDOK);  // OK leaves the page too
        EXPECT_TRUE(window.isVisible());
        // Cancelling is not held up by refuseLeaving, which gives the test its way out of the
        // modal loop.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.DoModal(), mfc::IDCANCEL);
    EXPECT_EQ(first.cancels, 1);
    EXPECT_EQ(second.cancels, 0);
}

TEST(PropertySheet, HelpButtonRunsTheHelpCommandAndCanBeLeftOut)
{
    for (const bool withHelp : {true, false}) {
        SCOPED_TRACE(withHelp ? "with Help" : "without Help");
        TextPage page("Page");
        Sheet sheet("Sheet");
        sheet.AddPage(&page);
        sheet.SetHasHelpButton(withHelp);
        OnNextModal([&](QWidget& window) {
            QPushButton* help = testsupport::FindByText<QPushButton>(window, "&Help");
            ASSERT_EQ(help != nullptr, withHelp);
            if (help)
                QTest::mouseClick(help, Qt::LeftButton);
            // Help leaves the sheet open, so both rounds have to end it here for DoModal to
            // return.
            sheet.EndDialog(mfc::IDCANCEL);
        });
        sheet.DoModal();
        EXPECT_EQ(sheet.helpCommands, withHelp ? 1 : 0);
    }
}

} // namespace
