// The platform document: holding its file, the in-use and read-only answers, the safe save, copies, revert and the save-changes question.
#include "CmdUI.h"
#include "DialogFactoryDouble.h"
#include "DocumentTestSupport.h"
#include "QSException.h"
#include "QSFileSpec.h"
#include "QWFileSystemFactory.h"

#include <gtest/gtest.h>

#include <unistd.h>

using doctest::Folder;
using doctest::HoldForWriting;
using doctest::TextDocument;

namespace {

const char kInUseMessage[] = " is in use. Please save the file with another name.";

// Each test gets a fresh fixture, so the alert list starts empty and the folder is its own. The
// documents under test show their messages through the dialog factory, which records each alert
// and gives back the preset answer when a question is asked; the tests then compare alerts, disk
// content and the state of the document.
struct Fixture : ::testing::Test {
    QWFileSystemFactory files;
    Folder folder;
    RecordingDialogFactory dialogs;

    // Puts a '|' after each message, so one string comparison checks the text, the order and the
    // number of alerts. No alerts give an empty string.
    std::string Messages() const
    {
        std::string all;
        for (const auto& alert : dialogs.alerts)
            all += alert.message + "|";
        return all;
    }
};

using QWDocumentTest = Fixture;

} // namespace

TEST_F(QWDocumentTest, AnOpenDocumentHoldsItsFileWithWritingDeniedToOthers)
{
    const std::string path = folder.Write("script.qvx", "old text");
    TextDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.content, "old text");
    EXPECT_FALSE(doc.Core().IsReadOnly());
    EXPECT_FALSE(doc.Core().IsInUseElsewhere());
    EXPECT_TRUE(dialogs.alerts.empty());

    // The second open comes from the same process and is still refused, so the hold works between
    // file objects and not only between processes.
    mfc::FileException error;
    mfc::File other;
    EXPECT_FALSE(other.Open(path, mfc::File::modeReadWrite | mfc::File::shareDenyWrite, &error));
    EXPECT_EQ(error.GetCause(), mfc::FileException::sharingViolation);
    // The same file object is used again after its failed open. Reading passes because the
    // document denies others writing only.
    EXPECT_TRUE(other.Open(path, mfc::File::modeRead | mfc::File::shareDenyNone)) << "others may still read it";
}

TEST_F(QWDocumentTest, AFileHeldElsewhereOpensReadOnlyAndSaveAsksForANewName)
{
    const std::string path = folder.Write("script.qvx", "theirs");
    // Must stay alive until the save below: it is what makes the document open read-only.
    // HoldForWriting answers null when it cannot get the file.
    auto holder = HoldForWriting(path);
    ASSERT_TRUE(holder);

    TextDocument doc;
    // A file held elsewhere is no failure. The open succeeds and the document is marked read-only
    // and in use.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(doc.Core().IsReadOnly());
    EXPECT_TRUE(doc.Core().IsInUseElsewhere());
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_NE(dialogs.alerts[0].message.find("in use by another user"), std::string::npos);
    EXPECT_EQ(dialogs.alerts[0].dialogCode, QSDialogType::Information.GetCode());

    bool asked = false;
    // Stands in for the file name dialog: it notes that it was called, gives the new name and
    // returns true to go on with the save.
    mfc::SetFileNamePrompt([&](std::string& name) {
        asked = true;
        name = folder.Path("mine.qvx");
        return true;
    });
    // OnOpenDocument is called directly here, so the test sets the path name itself. The save must
    // later change it to mine.qvx.
    doc.SetPathName(path, false);
    doc.content = "mine";
    EXPECT_TRUE(doc.DoFileSave());
    // The prompt is shared by the whole program and its lambda refers to locals of this test, so
    // it must be taken out before they go.
    mfc::SetFileNamePrompt(nullptr);
    EXPECT_TRUE(asked);
    // The holder's file keeps its content; the edited text went to the new name alone.
    EXPECT_EQ(folder.Read("script.qvx"), "theirs");
    EXPECT_EQ(folder.Read("mine.qvx"), "mine");
    EXPECT_EQ(doc.GetPathName(), folder.Path("mine.qvx"));
    EXPECT_FALSE(doc.Core().IsReadOnly()) << "the new file is held for writing";
}

TEST_F(QWDocumentTest, WarningsAfterOpening)
{
    struct Row {
        const char* name;
        bool heldElsewhere;
        bool fromTemplate;
        // The expected number of alerts after the open.
        std::size_t alerts;
    };
    const Row rows[] = {
        {"writable: none", false, false, 0},
        {"held elsewhere: in use", true, false, 1},
        {"a template opened while held elsewhere: none", true, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The recorder is shared by all rows, so alerts of an earlier row would spoil the count.
        dialogs.alerts.clear();
        const std::string path = folder.Write("w.qvx", "x");
        // Lives for one round of the loop. It has to let go of w.qvx before the next row writes
        // that file again.
        auto holder = r.heldElsewhere ? HoldForWriting(path) : nullptr;
        TextDocument doc;
        // Must be set before the open, because the in-use warning is decided while opening: with
        // the flag the third row gives 0 alerts, without it the second gives 1.
        doc.Core().SetOpenedFromTemplate(r.fromTemplate);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(dialogs.alerts.size(), r.alerts);
    }
}

TEST_F(QWDocumentTest, AMissingFileDoesNotOpen)
{
    TextDocument doc;
    EXPECT_FALSE(doc.OnOpenDocument(folder.Path("missing.qvx")));
    // A failed open leaves the document without a file, and the user gets one alert whose detail
    // names the path.
    EXPECT_EQ(doc.GetHeldFile(), nullptr);
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].message, "Failed to open document.");
    EXPECT_NE(dialogs.alerts[0].detail.find("missing.qvx"), std::string::npos);
}

TEST_F(QWDocumentTest, SavingReplacesTheFileWholeAndHoldsTheNewOne)
{
    const std::string path = folder.Write("script.qvx", "old text");
    TextDocument doc;
    // OpenAndEdit opens the file and puts the given text into the document as an unsaved change,
    // so the save has something to write.
    ASSERT_TRUE(doc.OpenAndEdit(path, "new and longer text"));
    ASSERT_TRUE(doc.DoFileSave());
    EXPECT_EQ(folder.Read("script.qvx"), "new and longer text");
    EXPECT_FALSE(doc.IsModified());
    // Looks at the whole folder, so a temporary file left behind by the save would show up here as
    // a second entry.
    EXPECT_EQ(folder.Entries(), QStringList{"script.qvx"});
    ASSERT_NE(doc.GetHeldFile(), nullptr);
    // The hold has to be on the file now under this name. A null answer shows that another writer
    // is still kept out after the replacement.
    EXPECT_FALSE(HoldForWriting(path)) << "the saved file is held again";
    EXPECT_TRUE(dialogs.alerts.empty());
}

TEST_F(QWDocumentTest, SavingOverAFileHeldElsewhereIsRefused)
{
    const std::string own = folder.Write("own.qvx", "own");
    const std::string theirs = folder.Write("theirs.qvx", "theirs");
    // Keeps the target of the save busy, while the document's own file stays free of any conflict.
    auto holder = HoldForWriting(theirs);
    TextDocument doc;
    ASSERT_TRUE(doc.OpenAndEdit(own, "changed"));

    EXPECT_FALSE(doc.DoSave(theirs, true));
    // The trailing '|' makes this a check for exactly one alert.
    EXPECT_EQ(Messages(), std::string("theirs.qvx") + kInUseMessage + "|");
    EXPECT_EQ(folder.Read("theirs.qvx"), "theirs");
    // A refused save changes nothing: the document stays modified, keeps its old name and leaves
    // no extra file in the folder.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), own);
    EXPECT_EQ(folder.Entries(), (QStringList{"own.qvx", "theirs.qvx"}));
}

TEST_F(QWDocumentTest, ACopyLeavesTheDocumentHoldingItsOwnFile)
{
    const std::string own = folder.Write("own.qvx", "own");
    TextDocument doc;
    ASSERT_TRUE(doc.OpenAndEdit(own, "changed"));

    // SaveAs with a file spec writes a copy only. Unlike DoSave with a new path further down, it
    // changes neither the path name nor the held file.
    doc.SaveAs(folder.Spec("copy.qvxt"));
    EXPECT_EQ(folder.Read("copy.qvxt"), "changed");
    // The edit is in the copy alone, since the document's own file has not been saved yet.
    EXPECT_EQ(folder.Read("own.qvx"), "own");
    EXPECT_EQ(doc.GetPathName(), own);
    ASSERT_NE(doc.GetHeldFile(), nullptr);
    EXPECT_EQ(doc.GetHeldFile()->GetFilePath(), own);
    EXPECT_FALSE(HoldForWriting(own)) << "still held";
    EXPECT_TRUE(HoldForWriting(folder.Path("copy.qvxt"))) << "the copy is not held";

    // Saved under a new name, the document holds that file and lets the old one go.
    ASSERT_TRUE(doc.DoSave(folder.Path("renamed.qvx"), true));
    EXPECT_EQ(doc.GetHeldFile()->GetFilePath(), folder.Path("renamed.qvx"));
    // The old file can be held by others again, which shows that the document gave up its first
    // hold when it took the new name.
    EXPECT_TRUE(HoldForWriting(own));
}

TEST_F(QWDocumentTest, AFailedWriteKeepsEverything)
{
    const std::string path = folder.Write("script.qvx", "old text");
    TextDocument doc;
    ASSERT_TRUE(doc.OpenAndEdit(path, "new"));
    // Set after the open, so that only the writing of the new content fails.
    doc.failWriting = true;
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(folder.Read("script.qvx"), "old text");
    EXPECT_TRUE(doc.IsModified());
    // The partly written output must be gone as well, not just the old content kept.
    EXPECT_EQ(folder.Entries(), QStringList{"script.qvx"});
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].message, "Failed to save document.");
    ASSERT_NE(doc.GetHeldFile(), nullptr);
    EXPECT_EQ(doc.GetHeldFile()->GetFilePath(), path) << "the document still holds its file";
    // The lower call reports the same failure by throwing, whereas DoFileSave turned it into an
    // alert and a false result.
    EXPECT_THROW(doc.SaveToFile(folder.Spec("script.qvx")), QSFileException);
}

TEST_F(QWDocumentTest, SaveChangesQuestion)
{
    struct Row {
        const char* name;
        bool modified;
        std::int32_t answer;
        // What SaveModified answers: true lets the caller go on, false stops it. Discarding counts
        // as going on.
        bool result;
        std::size_t questions;
        // Content of q.qvx after the question. Only the "yes" row may change it.
        const char* onDisk;
    };
    const Row rows[] = {
        {"unmodified: no question", false, kAlertResultYes, true, 0, "old"},
        {"yes saves", true, kAlertResultYes, true, 1, "new"},
        {"no discards", true, kAlertResultNo, true, 1, "old"},
        {"cancel stops", true, kAlertResultCancel, false, 1, "old"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.alerts.clear();
        dialogs.answer = r.answer;
        // Written anew for each row, because the "yes" row leaves "new" in the file.
        const std::string path = folder.Write("q.qvx", "old");
        TextDocument doc;
        ASSERT_TRUE(doc.OpenAndEdit(path, "new"));
        // OpenAndEdit has already marked the document as modified. The first row takes the mark
        // back, so no question comes and the file stays "old" although the text in memory differs.
        doc.SetModified(r.modified);
        EXPECT_EQ(doc.SaveModified(), r.result);
        EXPECT_EQ(dialogs.alerts.size(), r.questions);
        // The unmodified row has no alert, so there is no first entry to look at.
        if (r.questions) {
            EXPECT_EQ(dialogs.alerts[0].message, "Save changes to q.qvx?");
        }
        EXPECT_EQ(folder.Read("q.qvx"), r.onDisk);
    }
}

TEST_F(QWDocumentTest, RevertReadsTheFileAgainAfterAsking)
{
    // Catches the enabled state that the document gives to the command; the other hooks are empty
    // because they must be overridden but are not looked at here.
    class Check : public mfc::CmdUI {
    public:
        using CmdUI::CmdUI;
        bool enabled = false;

    protected:
        void DoEnable(bool on) override { enabled = on; }
        void DoSetCheck(int) override {}
        void DoSetRadio(bool) override {}
        void DoSetText(const std::string&) override {}
    };
    const std::string path = folder.Write("r.qvx", "on disk");
    TextDocument doc;
    // One object serves all three updates, so its flag shows the result of the latest one.
    Check ui(QWDocument::kRevertCommand);
    doc.OnUpdateCommand(ui);
    EXPECT_FALSE(ui.enabled) << "never saved";
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetPathName(path, false);
    doc.OnUpdateCommand(ui);
    EXPECT_FALSE(ui.enabled) << "no changes";
    doc.content = "edited";
    // Changing the content directly does not go through the edit helper, so the modified mark is
    // set by hand. Revert is enabled only with both a file and changes.
    doc.SetModified(true);
    doc.OnUpdateCommand(ui);
    EXPECT_TRUE(ui.enabled);

    // Cancel keeps the edit, OK reads the file again and clears the modified mark. Each command
    // asks once, which gives the two alerts counted below.
    dialogs.answer = kAlertResultCancel;
    doc.OnCommand(QWDocument::kRevertCommand);
    EXPECT_EQ(doc.content, "edited");
    dialogs.answer = kAlertResultOK;
    doc.OnCommand(QWDocument::kRevertCommand);
    EXPECT_EQ(doc.content, "on disk");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_EQ(dialogs.alerts[0].message, "Do you want to discard changes to \"r.qvx\"?");
}

TEST_F(QWDocumentTest, StatesWithoutAMainFrame)
{
    TextDocument doc;
    // With no window to ask, the answer is a neutral state: no show state and an empty rectangle.
    const QSWindowState state = doc.GetWindowState();
    EXPECT_EQ(state.GetShowState(), kWindowShowNone);
    EXPECT_EQ(state.GetRect(), QSRect(0, 0, 0, 0));
    QSPageFormatState page;
    page.SetBytes("setup");
    // Without a frame there is nowhere to keep the page setup, so the set is dropped without an
    // error and the state read back is not valid.
    doc.SetPageFormatState(page);
    EXPECT_FALSE(doc.GetPageFormatState().IsValid());
}
