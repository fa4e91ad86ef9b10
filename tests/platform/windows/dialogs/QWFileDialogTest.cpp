// The file dialog: filter and name rules, and the dialog driven to save, swap types, refuse unwritable targets and start where it should.
#include "MfcConstants.h"
#include "FileBytes.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "PosixFile.h"
#include "Profile.h"
#include "KnownFolders.h"
#include "QWDialogFactory.h"
#include "QWFileDialog.h"
#include "QWFileDialogRules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace rules = QWFileDialogRules;
using testsupport::OnNextModal;

namespace {

const char kSaveFilter[] = "Tavrin AV Document (*.qvx)|*.qvx|PDF (*.pdf)|*.pdf|Teleprompter (*.txt)|*.txt|"
                           "Rich Text Format (*.rtf)|*.rtf|Tavrin AV Template (*.qvxt)|*.qvxt|"
                           "File Converter - Tavrin (*.fcf)|*.fcf||";

TEST(QWFileDialogRules, ExtensionListTakesTheFirstExtensionOfEachPattern)
{
    EXPECT_EQ(rules::ParseExtensions(kSaveFilter),
              (std::vector<std::string>{".qvx", ".pdf", ".txt", ".rtf", ".qvxt", ".fcf"}));
    EXPECT_EQ(rules::ParseExtensions("Tavrin AV Documents (*.qvx;*.qvxt;*.av)|*.qvx; *.qvxt; *.av|"
                                     "Rtf Documents (*.rtf)|*.rtf| All Files (*.*)|*.*||"),
              (std::vector<std::string>{".qvx", ".rtf", ".*"}));
    EXPECT_EQ(rules::ParseExtensions(""), std::vector<std::string>{});
    EXPECT_EQ(rules::ParseExtensions("Text|*.txt"), std::vector<std::string>{".txt"}) << "without the closing bars";
    const std::vector<rules::FilterEntry> entries = rules::ParseFilter("A (*.a)|*.a;*.b|B|*.b||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, "A (*.a)");
    EXPECT_EQ(entries[0].pattern, "*.a;*.b");
    EXPECT_EQ(entries[1].pattern, "*.b");
}

TEST(QWFileDialogRules, NamesAndExtensions)
{
    struct Row {
        const char* name;
        std::function<std::string()> run;
        const char* want;
    };
    const Row rows[] = {
        {"enforced: no extension", [] { return rules::EnforceExtension("script", ".qvx"); }, "script.qvx"},
        {"enforced: other case kept", [] { return rules::EnforceExtension("script.QVX", ".qvx"); }, "script.QVX"},
        {"enforced: other extension", [] { return rules::EnforceExtension("script.old", ".qvx"); }, "script.old.qvx"},
        {"enforced: none asked", [] { return rules::EnforceExtension("script.old", ""); }, "script.old"},
        {"enforced: dot in a folder only",
         [] { return rules::EnforceExtension("/home/me/v2.0/script", ".qvx"); }, "/home/me/v2.0/script.qvx"},
        {"initial name: extension replaced", [] { return rules::InitialName("Untitled.txt", "qvx"); }, "Untitled.qvx"},
        {"initial name: extension added", [] { return rules::InitialName("Untitled", "qvx"); }, "Untitled.qvx"},
        {"initial name: no default", [] { return rules::InitialName("Untitled.txt", ""); }, "Untitled.txt"},
        {"initial name: last dot only", [] { return rules::InitialName("a.b.txt", "qvx"); }, "a.b.qvx"},
        {"swap", [] { return rules::SwapExtension("script.qvx", ".rtf"); }, "script.rtf"},
        {"swap without extension", [] { return rules::SwapExtension("script", ".rtf"); }, "script.rtf"},
        {"swap keeps a folder's dot", [] { return rules::SwapExtension("my.docs/script", ".rtf"); }, "my.docs/script.rtf"},
        {"extension of a path", [] { return rules::ExtensionOf("/a.b/c.QVXT"); }, ".QVXT"},
        {"no extension in the last component", [] { return rules::ExtensionOf("/a.b/c"); }, ""},
        {"type: no extension", [] { return rules::NameForType("script", ".rtf", {".qvx", ".rtf"}); }, "script.rtf"},
        {"type: another type's extension",
         [] { return rules::NameForType("script.QVX", ".rtf", {".qvx", ".rtf"}); }, "script.rtf"},
        {"type: its own extension in capitals",
         [] { return rules::NameForType("script.RTF", ".rtf", {".qvx", ".rtf"}); }, "script.RTF"},
        {"type: a dot inside the name",
         [] { return rules::NameForType("Act 1. Scene", ".qvx", {".qvx", ".rtf"}); }, "Act 1. Scene.qvx"},
        {"type: every file", [] { return rules::NameForType("script", ".*", {".qvx", ".*"}); }, "script"},
        {"long names are never cut",
         [] { return rules::EnforceExtension(std::string(300, 'n'), ".qvx").substr(296); }, "nnnn.qvx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.run(), r.want);
    }
}

class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetTestFolders();
        mFolder = TestFolders().commonData + "files/";
        ASSERT_FALSE(kernel::MakeFolderPath(mFolder).Failed());
        QWFileDialog::ResetStartFolders();
        mOldCurrent = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(mFolder));
    }
    void TearDown() override { QDir::setCurrent(mOldCurrent); }

    // Types the name into the name box and confirms.
    static void TypeAndConfirm(QWidget& window, const QString& name)
    {
        auto& dialog = static_cast<QFileDialog&>(window);
        dialog.selectFile(name);
        QMetaObject::invokeMethod(&dialog, "accept");
    }

    std::string mFolder;
    QString mOldCurrent;
    QWDialogFactory mFactory;
};

TEST_F(FileDialogTest, SaveAppendsTheEnforcedExtension)
{
    QWFileDialog dialog(false, "qvx", "Untitled.txt", QWFileDialog::kOverwritePrompt, kSaveFilter, nullptr, ".qvx",
                        "Save As");
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Save As");
        EXPECT_EQ(dialog.GetFileName(), "Untitled.qvx");
        TypeAndConfirm(window, "script");
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(dialog.GetPathName(), mFolder + "script.qvx");
    EXPECT_EQ(dialog.GetFileName(), "script.qvx");
}

TEST_F(FileDialogTest, SaveGivesTheNameTheExtensionOfTheTypeChosen)
{
    const struct Row {
        const char* name;
        int type;  // -1: the first, as the dialog opens
        const char* typed;
        const char* want;
        int wantIndex = 0;  // the type the file is written as, from 1; 0: the one chosen
    } rows[] = {
        {"as opened", -1, "script", "script.qvx"},
        {"template chosen", 4, "script", "script.qvxt"},
        {"another type's extension typed", 1, "script.rtf", "script.pdf"},
        // Silently written as a document named Beach.qvx, the name typed gone.
        {"a template's name typed, the list left at documents", -1, "Beach.qvxt", "Beach.qvxt", 5},
        {"a name in capitals of another type, the list left as it opened", -1, "Notes.RTF", "Notes.RTF", 4},
        {"a name of no type's extension, the list left as it opened", -1, "Beach.old", "Beach.old.qvx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWFileDialog dialog(false, "qvx", "", 0, kSaveFilter, nullptr, "", "");
        OnNextModal([&](QWidget& window) {
            auto& fileDialog = static_cast<QFileDialog&>(window);
            if (r.type >= 0)
                fileDialog.selectNameFilter(fileDialog.nameFilters().at(r.type));
            TypeAndConfirm(window, r.typed);
        });
        ASSERT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetPathName(), mFolder + r.want);
        EXPECT_EQ(dialog.GetFilterIndex(), r.wantIndex != 0 ? r.wantIndex : r.type < 0 ? 1 : r.type + 1);
    }
}

// "All Files (*.*)" lists the names without a dot too.
TEST_F(FileDialogTest, AllFilesListsEveryFile)
{
    WriteTestFile(mFolder + "README", "notes");
    WriteTestFile(mFolder + "script.qvx", "<AV/>");
    QWFileDialog dialog(true, "", "", 0, "Tavrin AV Documents (*.qvx)|*.qvx| All Files (*.*)|*.*||", nullptr, "",
                        "");
    QStringList listed;
    OnNextModal([&](QWidget& window) {
        auto& fileDialog = static_cast<QFileDialog&>(window);
        fileDialog.selectNameFilter(fileDialog.nameFilters().at(1));
        auto* view = window.findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        // The folder is read in the background; the guard only ends a wait for a listing that never comes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 30000));
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        fileDialog.reject();
    });
    dialog.DoModal();
    EXPECT_TRUE(listed.contains("README")) << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("script.qvx")) << listed.join(", ").toStdString();
}

TEST_F(FileDialogTest, PickingAnotherTypeSwapsTheExtensionInTheNameBox)
{
    QWFileDialog dialog(false, "qvx", "script.qvx", 0, kSaveFilter, nullptr, "", "");
    OnNextModal([&](QWidget& window) {
        auto* types = window.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(3);
        emit types->activated(3);  // as the user's choice
        EXPECT_EQ(window.findChild<QLineEdit*>("fileNameEdit")->text(), "script.rtf");
        QMetaObject::invokeMethod(&window, "accept");
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(dialog.GetPathName(), mFolder + "script.rtf");
}

TEST_F(FileDialogTest, UnwritableTargetIsRefusedAndTheDialogStaysOpen)
{
    const std::string target = mFolder + "locked.qvx";
    WriteTestFile(target, "old");
    kernel::PosixFile holder;  // another writer keeps it
    ASSERT_FALSE(holder.Open(target, kernel::OpenMode::WriteExclusive).Failed());
    QWFileDialog dialog(false, "qvx", "", QWFileDialog::kOverwritePrompt, kSaveFilter, nullptr, ".qvx", "");
    std::string alert;
    OnNextModal([&](QWidget& window) {
        OnNextModal([&](QWidget& box) {
            alert = static_cast<QMessageBox&>(box).text().toStdString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        TypeAndConfirm(window, "locked");
        EXPECT_TRUE(window.isVisible());
        static_cast<QFileDialog&>(window).reject();
    });
    EXPECT_EQ(dialog.DoModal(), mfc::IDCANCEL);
    EXPECT_NE(alert.find("\"locked.qvx\" cannot be written"), std::string::npos) << alert;
    EXPECT_EQ(testsupport::ReadAll(target), "old");
}

TEST_F(FileDialogTest, WritableTargets)
{
    const std::string target = mFolder + "plain.qvx";
    WriteTestFile(target, "old");
    EXPECT_TRUE(rules::IsWritableTarget(target));
    {
        kernel::PosixFile holder;
        ASSERT_FALSE(holder.Open(target, kernel::OpenMode::WriteExclusive).Failed());
        EXPECT_FALSE(rules::IsWritableTarget(target)) << "held by another writer";
    }
    EXPECT_TRUE(rules::IsWritableTarget(target)) << "free again";
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write read-only files";
    ::chmod(target.c_str(), 0444);
    EXPECT_FALSE(rules::IsWritableTarget(target)) << "read-only";
    ::chmod(target.c_str(), 0644);
}

TEST_F(FileDialogTest, ReplacingAnExistingFileIsAskedFirst)
{
    WriteTestFile(mFolder + "there.qvx", "old");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "keep");
        QWFileDialog dialog(false, "qvx", "", QWFileDialog::kOverwritePrompt, kSaveFilter, nullptr, ".qvx", "");
        OnNextModal([&](QWidget& window) {
            OnNextModal([&](QWidget& box) {
                auto& question = static_cast<QMessageBox&>(box);
                QTest::mouseClick(question.button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
            });
            TypeAndConfirm(window, "there.qvx");
            if (window.isVisible())
                static_cast<QFileDialog&>(window).reject();
        });
        EXPECT_EQ(dialog.DoModal(), replace ? mfc::IDOK : mfc::IDCANCEL);
    }
}

// A name is chosen and asked about as the file system spells it: names the
// code page lacks were once all "??????.qvx", so a new name seemed to replace
// another file, and the Yes replaced it; a name that is not UTF-8 (which Qt
// shows with replacement characters) is still the file listed.
TEST_F(FileDialogTest, NamesOfAnyScriptAreChosenAndAskedAboutAsSpelt)
{
    const std::string existing = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.qvx";
    const std::string notUtf8 = "Sc\xe8ne \xff.qvx";
    WriteTestFile(mFolder + existing, "old");
    WriteTestFile(mFolder + notUtf8, "old");
    const auto shown = [](const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); };
    const struct Row {
        const char* name;
        bool open;
        std::string typed;  // as the file system spells it
        std::string chosen;
        bool asked;
    } rows[] = {
        {"a new name beside one the code page lacks too", false,
         "\xd0\x9c\xd0\xb8\xd1\x80\xd0\xbd\xd1\x8b\xd0\xb9", "\xd0\x9c\xd0\xb8\xd1\x80\xd0\xbd\xd1\x8b\xd0\xb9.qvx",
         false},
        {"that file itself", false, existing, existing, true},
        {"a name that is not UTF-8, saved over", false, notUtf8, notUtf8, true},
        {"a name that is not UTF-8, opened", true, notUtf8, notUtf8, false},
        {"an accent as a combining mark", false, "Cafe\xcc\x81", "Cafe\xcc\x81.qvx", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWFileDialog dialog(r.open, r.open ? "" : "qvx", "", QWFileDialog::kOverwritePrompt,
                            r.open ? "All Files (*.*)|*.*||" : kSaveFilter, nullptr, "", "");
        QString question;
        OnNextModal([&](QWidget& window) {
            if (r.asked) {
                OnNextModal([&](QWidget& box) {
                    question = static_cast<QMessageBox&>(box).text();
                    QTest::mouseClick(static_cast<QMessageBox&>(box).button(QMessageBox::Yes), Qt::LeftButton);
                });
            }
            TypeAndConfirm(window, shown(r.typed));
        });
        EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetPathName(), mFolder + r.chosen);
        EXPECT_EQ(question, r.asked ? shown(r.chosen) + " already exists.\nDo you want to replace it?" : QString());
    }
    // Qt does not see the name, so the test folders would not lose it.
    kernel::RemoveFile(mFolder + notUtf8);
}

// A proposed name that is not UTF-8 (Save As of a script opened from such a file), which Qt can only
// show with replacement characters, is chosen under its own bytes when the writer leaves it as
// proposed, also with another type's extension; a name typed anew is the name typed. No file of
// the name is there to be found by its spelling.
TEST_F(FileDialogTest, AProposedNameThatIsNotUtf8KeepsItsBytes)
{
    const std::string proposed = "Sc\xe8ne \xff.qvx";
    const struct Row {
        const char* name;
        int type;  // chosen from the list as the writer chooses it; -1: left as it opened
        const char* typed;  // nullptr: the name left as proposed
        std::string chosen;
    } rows[] = {
        {"left as proposed", -1, nullptr, proposed},
        {"another type chosen", 5, nullptr, "Sc\xe8ne \xff.fcf"},
        {"a name typed anew", -1, "Other", "Other.qvx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWFileDialog dialog(false, "qvx", proposed, QWFileDialog::kOverwritePrompt, kSaveFilter, nullptr, "", "");
        OnNextModal([&](QWidget& window) {
            if (r.type >= 0) {
                auto* types = window.findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                types->setCurrentIndex(r.type);
                emit types->activated(r.type);
            }
            if (r.typed)
                TypeAndConfirm(window, QString::fromLatin1(r.typed));
            else
                QMetaObject::invokeMethod(&window, "accept");
        });
        EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetPathName(), mFolder + r.chosen);
    }
}

// Where each dialog starts, as the writer meets it over a run and the next:
// the first of each kind in the current folder, which a chosen file makes its
// own folder; later ones where the last dialog of either kind was left; a run
// started in the home folder (from the desktop's menu) where the last run
// left its dialogs, or at first in the documents folder.
TEST_F(FileDialogTest, DialogsStartInTheCurrentFolderThenWhereTheLastOneWasLeft)
{
    mfc::SetProfileRoot("Tavrin", "File Dialog Test");
    const std::string other = mFolder + "other/";
    const std::string third = mFolder + "third/";
    const std::string documents = kernel::DocumentsFolder();
    for (const std::string& folder : {other, third, documents})
        ASSERT_FALSE(kernel::MakeFolderPath(folder).Failed());
    const char filter[] = "All (*.*)|*.*||";
    // Runs a dialog: notes where it starts, may move elsewhere, and cancels or chooses a file there.
    const auto run = [&](bool open, const std::string* moveTo, bool choose = false) {
        std::string started;
        QWFileDialog dialog(open, "", "", 0, filter, nullptr, "", "");
        OnNextModal([&](QWidget& window) {
            auto& fileDialog = static_cast<QFileDialog&>(window);
            started = fileDialog.directory().absolutePath().toStdString() + "/";
            if (moveTo)
                fileDialog.setDirectory(QString::fromStdString(*moveTo));
            if (choose)
                TypeAndConfirm(window, QStringLiteral("chosen.txt"));
            else
                fileDialog.reject();
        });
        EXPECT_EQ(dialog.DoModal(), choose ? mfc::IDOK : mfc::IDCANCEL);
        return started;
    };

    EXPECT_EQ(run(true, &other), mFolder) << "the first open dialog: the current folder";
    QDir::setCurrent(QString::fromStdString(TestFolders().commonData));
    EXPECT_EQ(run(true, nullptr), other) << "the next open dialog: where the last was left";
    EXPECT_EQ(run(false, &third), TestFolders().commonData) << "the first save dialog: the current folder";
    EXPECT_EQ(run(true, nullptr), third) << "an open dialog after a save dialog: where that was left";

    // A new run: a file saved elsewhere makes that folder the first open dialog's.
    QWFileDialog::ResetStartFolders();
    EXPECT_EQ(run(false, &other, true), TestFolders().commonData);
    EXPECT_EQ(run(true, nullptr), other) << "the first open dialog after saving elsewhere";

    // A run started from the desktop's menu: where the last run left off, then the documents folder.
    QWFileDialog::ResetStartFolders();
    QDir::setCurrent(QDir::homePath());
    EXPECT_EQ(run(true, nullptr), other) << "where the last run left its dialogs";
    mfc::WriteProfileString("File Dialogs", "Last Folder", "");
    QWFileDialog::ResetStartFolders();
    EXPECT_EQ(run(false, nullptr), documents) << "the documents folder, with nothing remembered";

    // A fresh start from the program's own folder (as a launcher may start it): no folder the writer chose.
    ASSERT_FALSE(kernel::MakeFolderPath(TestFolders().programDir).Failed());
    mfc::WriteProfileString("File Dialogs", "Last Folder", "");
    QWFileDialog::ResetStartFolders();
    QDir::setCurrent(QString::fromStdString(TestFolders().programDir));
    EXPECT_EQ(run(true, nullptr), documents) << "a fresh start in the program's folder";
}

// A file chosen by typing its full path into the name box, in a folder the
// dialog never showed, makes that folder the one the next dialog starts in,
// in this run and the next, as browsing into it first does.
TEST_F(FileDialogTest, AFileChosenByItsFullPathLeavesItsFolderForTheNextDialog)
{
    mfc::SetProfileRoot("Tavrin", "File Dialog Test");
    const std::string elsewhere = mFolder + "elsewhere/";
    ASSERT_FALSE(kernel::MakeFolderPath(elsewhere).Failed());
    WriteTestFile(elsewhere + "typed.txt", "text");
    const char filter[] = "All (*.*)|*.*||";
    const auto startOfNext = [&filter](bool open) {
        std::string started;
        QWFileDialog dialog(open, "", "", 0, filter, nullptr, "", "");
        OnNextModal([&started](QWidget& window) {
            started = static_cast<QFileDialog&>(window).directory().absolutePath().toStdString() + "/";
            static_cast<QFileDialog&>(window).reject();
        });
        dialog.DoModal();
        return started;
    };
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "Open" : "Save As");
        mfc::WriteProfileString("File Dialogs", "Last Folder", "");
        QWFileDialog::ResetStartFolders();
        QWFileDialog dialog(open, "txt", "", 0, filter, nullptr, "", "");
        OnNextModal([&elsewhere](QWidget& window) {
            // Typed, not browsed: the dialog goes on showing the folder it started in.
            auto* name = window.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(elsewhere + "typed.txt"));
            QMetaObject::invokeMethod(&window, "accept");
        });
        ASSERT_EQ(dialog.DoModal(), mfc::IDOK);
        EXPECT_EQ(dialog.GetPathName(), elsewhere + "typed.txt");
        EXPECT_EQ(startOfNext(open), elsewhere) << "the next dialog of the run";
        // The next run, started from the desktop's menu.
        QWFileDialog::ResetStartFolders();
        const QString current = QDir::currentPath();
        QDir::setCurrent(QDir::homePath());
        EXPECT_EQ(startOfNext(!open), elsewhere) << "the first dialog of the next run";
        QDir::setCurrent(current);
    }
}

} // namespace
