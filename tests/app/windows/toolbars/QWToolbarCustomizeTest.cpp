// Tests of the Customize sheet: the Toolbars and Buttons pages, and the command that runs the sheet beside live toolbars.
#include "MnemonicLabels.h"
#include "ModalDriver.h"
#include "PropertySheet.h"
#include "QWCustomizeToolbarPage.h"
#include "QWRegistryStreamIMP.h"
#include "QWStringResourceFactory.h"
#include "QWShortcutTable.h"
#include "QWToolbarButtonsPage.h"
#include "RegistryStore.h"
#include "SECShortcutPage.h"
#include "ToolbarTestSupport.h"
#include "TypedText.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

using namespace toolbartest;

namespace {

class QWToolbarCustomizeTest : public ToolbarTest {
protected:
    // Shows the page in a sheet of its own, which goes before the page does.
    std::unique_ptr<mfc::PropertySheet> Show(mfc::PropertyPage& page)
    {
        auto sheet = std::make_unique<mfc::PropertySheet>("Customize");
        sheet->SetHasHelpButton(false);
        sheet->AddPage(&page);
        EXPECT_TRUE(sheet->Create(&frame.window));
        Settle();
        return sheet;
    }
};

TEST_F(QWToolbarCustomizeTest, EveryPageShowsItsLabelsMnemonicsAndNoLiteralAmpersand)
{
    QWCustomizeToolbarPage toolbars(*manager);
    QWToolbarButtonsPage buttons(*manager);
    QWShortcutTable table(frame.accelerators);
    const SECCommandList commands = {{kCopy, "Copy", "Copy the selection"}};
    SECShortcutPage keyboard(commands, table);
    mfc::PropertyPage* pages[] = {&toolbars, &buttons, &keyboard};
    for (mfc::PropertyPage* page : pages) {
        const auto sheet = Show(*page);
        ASSERT_NE(page->GetWindow(), nullptr);
        EXPECT_EQ(testsupport::LabelsShowingAmpersands(*page->GetWindow()), std::vector<std::string>{});
    }
}

TEST_F(QWToolbarCustomizeTest, TheCategoriesAreTheCataloguesOwnWithoutSeparator)
{
    QWToolbarButtonsPage page(*manager);
    const auto sheet = Show(page);
    EXPECT_EQ(page.GetCategories(), (std::vector<std::string>{"Edit", "File", "Format"}));
    EXPECT_EQ(page.GetCategory(), "Edit");
}

TEST_F(QWToolbarCustomizeTest, TheButtonUnderAPointOfTheGrid)
{
    QWToolbarButtonsPage page(*manager);
    const auto sheet = Show(page);
    auto* categories = page.GetItem<QListWidget>(QWToolbarButtonsPage::kCategoryList);
    categories->setCurrentRow(2);  // Format: Bold, Italic, Underline, the element box, then the element buttons
    ASSERT_EQ(page.GetCategory(), "Format");
    QWidget* area = page.GetDlgItem(QWToolbarButtonsPage::kButtonArea);
    area->setMinimumSize(0, 0);
    area->setFixedWidth(64 + 10);  // four whole pictures a row
    Settle();
    struct Row {
        const char* name;
        gdi::Point point;
        std::int32_t command;
    };
    const Row rows[] = {
        {"first picture", {0, 0}, kBold},
        {"second picture", {17, 3}, 32910},
        {"last two pixel rows of the first row", {5, 17}, kBold},
        {"second row", {0, 18}, 168},
        {"second row, last pixel row", {63, 35}, 160},
        {"beyond the whole columns", {66, 0}, -1},
        {"below the last picture", {0, 54}, -1},
        {"left of the area", {-1, 0}, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(page.ButtonAt(r.point).commandId, r.command);
    }
}

// With the program's own string service, which holds no command texts: the
// prompt comes from the program's command texts.
TEST_F(QWToolbarCustomizeTest, AClickShowsTheButtonsPrompt)
{
    QWStringResourceFactory strings;
    QWToolbarButtonsPage page(*manager);
    const auto sheet = Show(page);
    page.GetItem<QListWidget>(QWToolbarButtonsPage::kCategoryList)->setCurrentRow(1);  // File
    page.OnAreaPress({20, 2});  // Open
    EXPECT_EQ(page.GetDescription(), "Open an existing document");
    EXPECT_EQ(page.GetDlgItemText(QWToolbarButtonsPage::kDescription), "Open an existing document");
    page.OnAreaPress({200, 100});  // no button: the description stays
    EXPECT_EQ(page.GetDescription(), "Open an existing document");
}

TEST_F(QWToolbarCustomizeTest, ADragFromTheButtonsPage)
{
    QWToolbarButtonsPage page(*manager);
    const auto sheet = Show(page);
    const std::vector<QWToolbarState> before = manager->GetToolbarStates();
    const QRect sheetRect = sheet->GetWindow()->frameGeometry();

    // Released over the sheet itself: nothing changes.
    page.OnAreaMove({2, 2}, {sheetRect.left() + 5, sheetRect.top() + 5}, true);
    ASSERT_TRUE(manager->IsDragging());
    page.OnAreaRelease({sheetRect.left() + 5, sheetRect.top() + 5});
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_EQ(manager->GetToolbarStates(), before);

    // Released on a toolbar: the button goes there; elsewhere: onto a new toolbar.
    const gdi::Point onDefault = ScreenPointOf(Toolbar(40000), 0, false);
    page.OnAreaMove({2, 2}, onDefault, true);
    page.OnAreaMove({2, 2}, onDefault, true);
    page.OnAreaRelease(onDefault);
    EXPECT_EQ(Toolbar(40000).GetButtons().front().commandId, kCut);

    gdi::Point away{sheetRect.right() + 40, sheetRect.bottom() + 40};
    page.OnAreaMove({2, 2}, away, true);
    page.OnAreaRelease(away);
    ASSERT_EQ(manager->GetToolbars().size(), 5u);
    EXPECT_EQ(Commands(manager->GetToolbars().back()->GetButtons()), std::vector<std::int32_t>{kCut});
}

TEST_F(QWToolbarCustomizeTest, TheToolbarsPage)
{
    QWCustomizeToolbarPage page(*manager);
    const auto sheet = Show(page);
    auto* list = page.GetItem<QListWidget>(QWCustomizeToolbarPage::kToolbarList);
    QWidget* deleteButton = page.GetDlgItem(QWCustomizeToolbarPage::kDeleteButton);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(page.GetName(), "Default");
    EXPECT_FALSE(page.GetDlgItem(QWCustomizeToolbarPage::kLargeButtons)->isVisible());
    for (int row = 0; row < 4; ++row) {
        list->setCurrentRow(row);
        EXPECT_FALSE(deleteButton->isEnabled()) << row;
        EXPECT_EQ(list->item(row)->checkState() == Qt::Checked, row == 0);
    }

    // Unchecking a row hides its toolbar at once; checking shows it again.
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Toolbar(40000).IsVisible());
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(Toolbar(40000).IsVisible());

    page.SendCommand(QWCustomizeToolbarPage::kNewButton);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_EQ(page.GetName(), "New Toolbar");
    EXPECT_TRUE(deleteButton->isEnabled());
    const std::int32_t made = page.GetSelectedToolbarId();
    ASSERT_NE(manager->FindToolbar(made), nullptr);
    EXPECT_TRUE(Toolbar(made).IsFloating());
    EXPECT_TRUE(Toolbar(made).IsVisible());

    // The name of another toolbar gets a number, which the row shows too.
    page.SetDlgItemText(QWCustomizeToolbarPage::kNameEdit, "File");
    page.SendCommand(QWCustomizeToolbarPage::kNameEdit, mfc::Notify::EditChanged);
    EXPECT_EQ(Toolbar(made).GetName(), "File1");
    EXPECT_EQ(list->item(4)->text(), "File1");
    EXPECT_EQ(page.GetDlgItemText(QWCustomizeToolbarPage::kNameEdit), "File");
    page.SetDlgItemText(QWCustomizeToolbarPage::kNameEdit, "Files");
    page.SendCommand(QWCustomizeToolbarPage::kNameEdit, mfc::Notify::EditChanged);
    EXPECT_EQ(Toolbar(made).GetName(), "Files");
    EXPECT_EQ(list->item(4)->text(), "Files");
    // Letters the code page cannot hold are refused as they are typed: names
    // of them stood as question marks, and two such names as the same ones.
    testsupport::TypeText(*page.GetItem<QLineEdit>(QWCustomizeToolbarPage::kNameEdit),
                          QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"));
    EXPECT_EQ(page.GetDlgItemText(QWCustomizeToolbarPage::kNameEdit), "Files");
    EXPECT_EQ(Toolbar(made).GetName(), "Files");
    // A page of pasted text is no name: the field and the toolbar keep a caption's length.
    const std::string pasted(10000, 'x');
    const std::string kept(kMaxToolbarNameLength, 'x');
    page.SetDlgItemText(QWCustomizeToolbarPage::kNameEdit, pasted);
    page.SendCommand(QWCustomizeToolbarPage::kNameEdit, mfc::Notify::EditChanged);
    EXPECT_EQ(page.GetDlgItemText(QWCustomizeToolbarPage::kNameEdit), kept);
    EXPECT_EQ(Toolbar(made).GetName(), kept);
    Toolbar(made).SetName(std::string(10000, 'y'));
    EXPECT_EQ(Toolbar(made).GetName(), std::string(kMaxToolbarNameLength, 'y'))
        << "a name given otherwise, such as a stored one";

    page.SendCommand(QWCustomizeToolbarPage::kDeleteButton);
    EXPECT_EQ(manager->FindToolbar(made), nullptr);
    EXPECT_EQ(list->count(), 4);

    // Tooltips follow the check box at once.
    page.GetItem<QAbstractButton>(QWCustomizeToolbarPage::kShowTooltips)->click();
    EXPECT_FALSE(manager->GetShowTooltips());
}

TEST_F(QWToolbarCustomizeTest, ResetBringsBackTheLayoutTheSheetOpenedWith)
{
    manager->SaveState();
    QWCustomizeToolbarPage page(*manager);
    const auto sheet = Show(page);
    page.SendCommand(QWCustomizeToolbarPage::kNewButton);
    manager->ShowToolbar(40001, true);
    page.SendCommand(QWCustomizeToolbarPage::kResetButton);
    EXPECT_EQ(manager->GetToolbars().size(), 4u);
    EXPECT_FALSE(Toolbar(40001).IsVisible());
    EXPECT_EQ(page.GetItem<QListWidget>(QWCustomizeToolbarPage::kToolbarList)->count(), 4);
}

// Drives the Customize sheet while it runs: it is not modal in Qt's sense, as the toolbars must stay live.
void WhenCustomizeShows(std::function<void(QDialog&)> action)
{
    testsupport::detail::WhenShown(
        []() -> QWidget* {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<QDialog*>(window) && window->isVisible() && window->windowTitle() == "Customize")
                    return window;
            }
            return nullptr;
        },
        [action](QWidget& window) { action(static_cast<QDialog&>(window)); },
        [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowTitle() == "Customize")
                    window->hide();
            }
        },
        5000);
}

void Click(QDialog& sheet, const char* text)
{
    QPushButton* button = testsupport::FindByText<QPushButton>(sheet, text);
    ASSERT_NE(button, nullptr) << text;
    button->click();
}

TEST_F(QWToolbarCustomizeTest, CancelRestoresTheToolbarsTheSheetOpenedWith)
{
    const std::vector<QWToolbarState> before = manager->GetToolbarStates();
    bool checked = false;
    WhenCustomizeShows([&](QDialog& shown) {
        EXPECT_TRUE(manager->IsCustomizing());
        EXPECT_FALSE(frame.window.centralWidget()->isEnabled());
        EXPECT_TRUE(Toolbar(40000).GetBar().GetBarWindow()->isEnabled());
        // Changes are live while the sheet is open.
        Click(shown, "&New");
        EXPECT_EQ(manager->GetToolbars().size(), 5u);
        QWToolbar& standard = Toolbar(40000);
        standard.BeginButtonDrag({2, 2});
        manager->DropAt({700, 500}, false);
        checked = true;
        Click(shown, "Cancel");
    });
    manager->Customize();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_TRUE(frame.window.centralWidget()->isEnabled());
    EXPECT_EQ(manager->GetToolbarStates(), before);
    EXPECT_TRUE(Toolbar(40000).IsVisible());
}

TEST_F(QWToolbarCustomizeTest, OkKeepsTheChangesAndStoresTheShortcuts)
{
    WhenCustomizeShows([&](QDialog& shown) {
        Click(shown, "&New");
        Click(shown, "OK");
    });
    manager->Customize();
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_EQ(manager->GetToolbars().size(), 5u);
    registry::RegistryValue shortcuts;
    EXPECT_TRUE(registry::RegistryStore(TestFolders().registryFile)
                    .QueryValue(QWRegistryStreamIMP::GetObjectsKeyPath(), "Shct", shortcuts));
    EXPECT_EQ(shortcuts.bytes.substr(0, 4), "MACR");
    // The layout the sheet opened with was stored when it opened.
    EXPECT_NE(store.mValues.count("TooL"), 0u);
}

} // namespace
