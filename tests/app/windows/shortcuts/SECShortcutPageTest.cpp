// Tests of the Keyboard page: a command's shortcuts, and assigning, removing and resetting them.
#include "DialogFactoryDouble.h"
#include "PropertySheet.h"
#include "QWShortcutTable.h"
#include "SECShortcutPage.h"
#include "ToolbarTestSupport.h"

#include <QListWidget>

using namespace toolbartest;

namespace {

// The test drives the Keyboard page as a user would and reads the results from its lists. The page
// shows the commands it is given and edits a QWShortcutTable that starts with the frame's
// accelerators. SendCommand stands for a button press, a prompt set by the test supplies the key,
// and the recording factory answers the alerts. The members depend on one another in the order
// declared: the page uses the table and the sheet holds a plain pointer to the page, so the sheet
// is destroyed first.
class SECShortcutPageTest : public ToolbarTest {
protected:
    std::vector<std::string> Assigned() const
    {
        std::vector<std::string> keys;
        const auto* list = page->GetItem<QListWidget>(SECShortcutPage::kAssignedList);
        for (int i = 0; i < list->count(); ++i)
            keys.push_back(list->item(i)->text().toStdString());
        return keys;
    }
    void SelectCommand(const QString& name)
    {
        auto* list = page->GetItem<QListWidget>(SECShortcutPage::kCommandList);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(found.size(), 1);
        // Changing the current item is what makes the page refill the description and the assigned
        // list.
        list->setCurrentItem(found.front());
    }

    RecordingDialogFactory alerts;
    const SECCommandList commands = {{kCopy, "Copy", "Copy the selection"}, {kBold, "Bold", "Make it bold"},
                                     {1, "   ", "no name"}};
    QWShortcutTable table{frame.accelerators};
    std::unique_ptr<SECShortcutPage> page = std::make_unique<SECShortcutPage>(commands, table);
    mfc::PropertySheet sheet{"Customize"};
};

TEST_F(SECShortcutPageTest, ShowsAssignsRemovesAndResetsShortcuts)
{
    sheet.AddPage(page.get());
    ASSERT_TRUE(sheet.Create(&frame.window));
    // Three commands were given, but the one whose name is all blanks is left out.
    EXPECT_EQ(page->GetItem<QListWidget>(SECShortcutPage::kCommandList)->count(), 2);

    // Nothing selected: both buttons only warn.
    page->SendCommand(SECShortcutPage::kNewButton);
    page->SendCommand(SECShortcutPage::kDeleteButton);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].message, "You must select a macro before clicking Create.");
    EXPECT_EQ(alerts.alerts[1].message, "You must select a shortcut before clicking Remove.");
    EXPECT_EQ(alerts.alerts[1].dialogCode, 48);

    SelectCommand("Copy");
    EXPECT_EQ(page->GetDlgItemText(SECShortcutPage::kDescription), "Copy the selection");
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins"}));

    // Ctrl+B moves from Bold to Copy.
    page->SetKeyPrompt([](mfc::Accel& accel) {
        // The prompt gives flags and key; the command comes from the page's selection.
        accel.fVirt = mfc::FVIRTKEY | mfc::FCONTROL;
        accel.key = 'B';
        return true;
    });
    page->SendCommand(SECShortcutPage::kNewButton);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins", "Ctrl+B"}));
    SelectCommand("Bold");
    // A key belongs to one command at a time, and Ctrl+B was Bold's only one.
    EXPECT_TRUE(Assigned().empty());

    SelectCommand("Copy");
    // Remove acts on the selected row, here Ctrl+C.
    page->GetItem<QListWidget>(SECShortcutPage::kAssignedList)->setCurrentRow(0);
    page->SendCommand(SECShortcutPage::kDeleteButton);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"Ctrl+Ins", "Ctrl+B"}));

    // Resetting asks first, and Cancel must leave the edited keys as they are.
    alerts.answer = kAlertResultCancel;
    page->SendCommand(SECShortcutPage::kResetAllButton);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"Ctrl+Ins", "Ctrl+B"}));
    alerts.answer = kAlertResultOK;
    page->SendCommand(SECShortcutPage::kResetAllButton);
    EXPECT_EQ(Assigned(), (std::vector<std::string>{"Ctrl+C", "Ctrl+Ins"}));
    EXPECT_EQ(table.GetEntries(), frame.accelerators.GetInitial());
    sheet.DestroyWindow();
}

} // namespace
