// The small dialogs driven through their buttons: alternate font, ask before autosave, choose a folder.
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "PosixFile.h"
#include "QSFontMappingMgr.h"
#include "QSFontTable.h"
#include "QWAltFontDialog.h"
#include "QWAskBeforeAutosaveDialog.h"
#include "QWChooseDirectoryDialog.h"
#include "QWDialogFactory.h"
#include "QWDirectorySpec.h"
#include "QWFileSystemFactory.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::FindByText;
using testsupport::OnNextModal;

namespace {

// Drives three small dialogs, for an alternate font, a question before autosave and a folder, and
// checks what they answer. A test queues its steps with OnNextModal, then makes the call that
// shows the dialog and reads the results after it returns; steps queued later would come too late,
// as that call waits for the dialog to close. Dialogs come from a QWDialogFactory or are built
// directly. The font tests pick installed families from the font table, and the folder tests work
// in a fresh folder on disk.
std::string SomeInstalledFont(int index)
{
    const QSFontTable& table = QSFontTable::GetTable();
    // With too few families the name is empty, and the callers' assertions on the second family
    // then stop the test before a list lookup can fail.
    return table.GetCount() > index ? table.GetFamily(index)->faceName : std::string();
}

TEST(QWAltFontDialog, IsTheFactorysAlternateFontQuestion)
{
    QWDialogFactory factory;
    // Constructing the factory is enough to make it the current one in both roles.
    EXPECT_EQ(QSAltFontDialogFactory::GetInstance(), &factory);
    EXPECT_EQ(QSDialogFactory::GetInstance(), &factory);
}

TEST(QWAltFontDialog, FontSubstitutionAsksThroughItAndRemembersTheChoice)
{
    const std::string other = SomeInstalledFont(1);
    ASSERT_FALSE(other.empty());
    QWDialogFactory factory;
    QSFontMappingMgr fonts;
    // Steps are queued for one dialog, though the font is asked for twice: the second call has to
    // answer from memory.
    testsupport::OnNextModal([&](QWidget& window) {
        EXPECT_NE(window.findChild<QLabel*>()->text().indexOf("Garamond Missing"), -1);
        auto* list = window.findChild<QListWidget*>();
        list->setCurrentItem(list->findItems(QString::fromStdString(other), Qt::MatchExactly).first());
        QTest::mouseClick(FindByText<QPushButton>(window, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(fonts.MapFontAskingUser("Garamond Missing"), other);
    EXPECT_EQ(fonts.MapFontAskingUser("Garamond Missing"), other) << "asked once, then remembered";
}

TEST(QWAltFontDialog, AnswersTheChosenFontAndNeverAnEmptyName)
{
    const std::string proposed = SomeInstalledFont(0);
    const std::string other = SomeInstalledFont(1);
    ASSERT_FALSE(other.empty()) << "the test needs two installed font families";
    struct Row {
        const char* name;
        std::string proposed;
        std::function<void(QWAltFontDialog&, QWidget&)> act;
        std::string want;
    };
    const Row rows[] = {
        {"OK keeps the proposed font", proposed,
         [](QWAltFontDialog& d, QWidget&) { d.SendCommand(mfc::IDOK); }, proposed},
        {"a double click chooses", proposed,
         [&](QWAltFontDialog& d, QWidget&) {
             auto* list = d.GetItem<QListWidget>(QWAltFontDialog::kFontList);
             QListWidgetItem* item = list->findItems(QString::fromStdString(other), Qt::MatchExactly).first();
             list->setCurrentItem(item);
             // The signal alone has to choose and close, since no OK command follows in this row.
             emit list->itemDoubleClicked(item);
         },
         other},
        {"OK without a selection gives the proposed font", "No Such Font",
         [](QWAltFontDialog& d, QWidget&) {
             // The proposed font is not in the list, so nothing is selected; OK then gives the
             // proposal back and not an empty name.
             EXPECT_EQ(d.GetDlgItemText(QWAltFontDialog::kFontList), "");
             d.SendCommand(mfc::IDOK);
         },
         "No Such Font"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWAltFontDialog dialog("The font \"Garamond\" is not available.", r.proposed);
        OnNextModal([&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Choose Alternate Font");
            EXPECT_NE(FindByText<QLabel>(window, "The font \"Garamond\" is not available."), nullptr);
            // Escape comes before the row's own action, which needs the dialog still open.
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible()) << "there is no Cancel";
            r.act(dialog, window);
        });
        EXPECT_EQ(dialog.DoModal(), QSAltFontDialog::kOK);
        EXPECT_EQ(dialog.GetChosenFontName(), r.want);
    }
}

TEST(QWAltFontDialog, WithoutAProposalOKWaitsForASelection)
{
    QWAltFontDialog dialog("text", "");
    OnNextModal([&](QWidget&) {
        EXPECT_FALSE(dialog.GetDlgItem(mfc::IDOK)->isEnabled());
        // Sending the command bypasses the disabled button, so the dialog itself has to refuse
        // while nothing is selected.
        dialog.SendCommand(mfc::IDOK);
        EXPECT_TRUE(dialog.GetWindow()->isVisible());
        dialog.GetItem<QListWidget>(QWAltFontDialog::kFontList)->setCurrentRow(0);
        EXPECT_TRUE(dialog.GetDlgItem(mfc::IDOK)->isEnabled());
        dialog.SendCommand(mfc::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QSAltFontDialog::kOK);
    EXPECT_FALSE(dialog.GetChosenFontName().empty());
}

TEST(QWAskBeforeAutosaveDialog, AnswersYesNoOrCancelAndReadsItsBoxesWhenItCloses)
{
    QWDialogFactory factory;
    struct Row {
        const char* name;
        const char* press;  // null: Escape
        bool keepOn;
        bool turnOff;
        int want;
    };
    // The rows tick the boxes differently, and the Escape row ticks both, to show that they are
    // read on cancel too.
    const Row rows[] = {
        {"Yes", "&Yes", true, false, kAlertResultYes},
        {"No", "&No", false, true, kAlertResultNo},
        {"Escape", nullptr, true, true, kAlertResultCancel},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<QSAskBeforeAutosaveDlgImp> dialog =
            factory.NewAskBeforeAutosaveDialog("Save \"Script\" now?", "Auto Save");
        // Before Run the answer is false, as the boxes are read when the dialog closes.
        EXPECT_FALSE(dialog->GetKeepOnWithoutAsking());
        OnNextModal([&](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Auto Save");
            FindByText<QCheckBox>(window, "Do not ask me this again but keep Auto-Save on")->setChecked(r.keepOn);
            FindByText<QCheckBox>(window, "Turn Auto-Save off")->setChecked(r.turnOff);
            if (r.press)
                QTest::mouseClick(FindByText<QPushButton>(window, r.press), Qt::LeftButton);
            else
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog->Run(), r.want);
        EXPECT_EQ(dialog->GetKeepOnWithoutAsking(), r.keepOn);
        EXPECT_EQ(dialog->GetTurnOff(), r.turnOff);
    }
}

class ChooseDirectoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clearing comes first: a folder left by an earlier test would let the creation test pass
        // without creating anything.
        ResetTestFolders();
        // The trailing slash lets tests append names directly, and the dialog's field is compared
        // with this exact text.
        mRoot = TestFolders().commonData + "choose/";
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_FALSE(kernel::MakeFolderPath(mRoot).Failed());
    }

    // Runs the dialog, typing the path into the field and confirming (or cancelling).
    std::int32_t Run(const std::string& typed, bool confirm, std::string* alertText = nullptr)
    {
        QWDialogFactory factory;
        std::unique_ptr<QSChooseDirectoryDialogImp> dialog =
            factory.NewChooseDirectoryDialog(QSDirectory(MakeDirectorySpec(mRoot)), "Where?");
        OnNextModal([&](QWidget& window) {
            EXPECT_NE(FindByText<QLabel>(window, "Where?"), nullptr);
            auto* edit = window.findChild<QLineEdit*>();
            EXPECT_EQ(edit->text().toStdString(), mRoot);
            edit->setText(QString::fromStdString(typed));
            if (!confirm) {
                QTest::keyClick(&window, Qt::Key_Escape);
                // This leaves the queued steps and not the helper, which still returns the
                // dialog's answer, 1 for a cancel.
                return;
            }
            if (alertText) {
                // The message box opens while Return is being handled, and keyClick does not come
                // back until it closes, so the steps for it are queued beforehand. The string they
                // fill belongs to the caller and outlives both dialogs.
                OnNextModal([alertText](QWidget& box) {
                    *alertText = static_cast<QMessageBox&>(box).text().toStdString();
                    QTest::keyClick(&box, Qt::Key_Escape);
                });
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // 0 means a folder was taken, 1 that none was.
        return dialog->Run();
    }

    QWFileSystemFactory mFiles;
    std::string mRoot;
};

TEST_F(ChooseDirectoryTest, MissingFolderIsMadeWithItsParents)
{
    const std::string path = mRoot + "a/b/c";
    EXPECT_EQ(Run(path, true), 0);
    EXPECT_TRUE(kernel::IsFolder(path));
}

TEST_F(ChooseDirectoryTest, ExistingFolderIsTakenAndCancelAnswersOne)
{
    EXPECT_EQ(Run(mRoot, true), 0);
    EXPECT_EQ(Run(mRoot + "never", false), 1);
    // The path was typed but cancelled, so no folder may appear for it.
    EXPECT_FALSE(kernel::PathExists(mRoot + "never"));
    EXPECT_EQ(Run("", true), 1) << "an empty field names no folder";
}

TEST_F(ChooseDirectoryTest, FolderThatCannotBeMadeIsReported)
{
    // A plain file cannot hold a subfolder, so creating file/sub fails.
    WriteTestFile(mRoot + "file", "x");
    std::string alert;
    EXPECT_EQ(Run(mRoot + "file/sub", true, &alert), 1);
    // The alert shows the path with a slash at its end although it was typed without one.
    EXPECT_EQ(alert, "Unable to create directory " + mRoot + "file/sub/.\n");
    // A file where the folder should be is no folder to use.
    EXPECT_EQ(Run(mRoot + "file", true, &alert), 1);
}

TEST_F(ChooseDirectoryTest, GetDirectoryIsTheFieldAsLeft)
{
    QWChooseDirectoryDialog dialog(QSDirectory(MakeDirectorySpec(mRoot)), "Where?", "Caption");
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Caption");
        window.findChild<QLineEdit*>()->setText(QString::fromStdString(mRoot + "x"));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // The qualified name calls the base class version directly, whatever the derived class
    // declares under that name.
    dialog.mfc::Dialog::DoModal();
    EXPECT_EQ(dialog.GetFolderText(), mRoot);  // Escape stores nothing
    EXPECT_EQ(dialog.GetDirectory().GetPath(), mRoot);
}

} // namespace
