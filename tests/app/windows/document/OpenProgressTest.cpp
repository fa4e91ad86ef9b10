// The progress dialog of opening and importing a file, watched while the program reads through its own open command.
#include "FileBytes.h"
#include "QSAVDocument.h"
#include "QSAVRTFImport.h"
#include "QSFile.h"
#include "QSMessage.h"
#include "QSNotificationCenter.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "StartedProgramTest.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The visible progress dialog titled "Opening " and the name, or null.
QDialog* ShownOpeningDialog(const std::string& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->windowTitle().toStdString() == "Opening " + name)
            return dialog;
    }
    return nullptr;
}

// Looks at the screen each time the reading reports progress, as a writer would while waiting.
class ProgressWatcher : public QSObserver {
public:
    ProgressWatcher(const std::string& name, QWidget& mainWindow) : mName(name), mMainWindow(mainWindow)
    {
        QSNotificationCenter::GetCenter().AddObserver(this, QSProgressMessages::kIncrementProgress, nullptr);
    }
    ~ProgressWatcher() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }

    void Notify(QSNotification&) override
    {
        QDialog* dialog = ShownOpeningDialog(mName);
        if (!dialog)
            return;
        ++shown;
        if (mMainWindow.isEnabled())
            ++mainWindowEnabled;
        if (auto* bar = dialog->findChild<QProgressBar*>())
            positions.insert(bar->value());
    }

    int shown = 0;
    int mainWindowEnabled = 0;
    std::set<int> positions;

private:
    std::string mName;
    QWidget& mMainWindow;
};

class OpenProgress : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        frame = app->GetMainFrame();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, 30000));
    }

    std::string PathOf(const std::string& name) const
    {
        return (folder.path() + "/" + QString::fromStdString(name)).toStdString();
    }

    // What the RTF import reads of the file with no progress shown (its export
    // writes a Video's text as the format shows it, in capitals).
    std::vector<std::string> ReadWithoutProgress(const std::string& name) const
    {
        QWAVDocument document;
        EXPECT_EQ(QSAVRTFImport(*document.GetAVDocument(), QSFile(MakeFileSpecOfPath(PathOf(name)))).Import(),
                  QSAVRTFImport::kImported);
        return BodyParagraphs(*document.GetAVDocument());
    }

    QTemporaryDir folder;
    QWAVMainFrame* frame = nullptr;
};

// A long file of each kind shows the dialog titled by the file while it is
// read, advancing, with the main window disabled; the dialog is gone and the
// main window takes input again once the script's window is open, and the
// script is the one the file holds.
TEST_F(OpenProgress, ALongFileOfEachKindShowsItsProgressWhileItIsRead)
{
    std::string lines;
    std::vector<std::string> script;
    for (int i = 1; i <= 600; ++i) {
        const std::string text = "Shot " + std::to_string(i) + ": the harbour at dawn, gulls over the cranes.";
        lines += text + "\r\n";
        script.push_back("V:" + text);
    }
    testsupport::WriteAll(PathOf("Harbour.txt"), lines);
    const struct Row {
        const char* name;
        const char* file;
        QWAVSaveKind written;
    } rows[] = {
        {"plain text", "Harbour.txt", QWAVSaveKind::Document},
        {"document", "Harbour.qvx", QWAVSaveKind::Document},
        {"File Converter", "Harbour.fcf", QWAVSaveKind::FileConverter},
        {"RTF", "Harbour.rtf", QWAVSaveKind::Rtf},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mfc::Document* opened = nullptr;
        {
            ProgressWatcher watcher(r.file, *frame);
            opened = app->OpenDocumentFile(PathOf(r.file));
            EXPECT_GT(watcher.shown, 0) << "the dialog shows while the file is read";
            EXPECT_EQ(watcher.mainWindowEnabled, 0) << "the main window takes no input meanwhile";
            EXPECT_GE(watcher.positions.size(), 3u) << "the bar advances with the reading";
        }
        auto* document = dynamic_cast<QWAVDocument*>(opened);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(ShownOpeningDialog(r.file), nullptr) << "the dialog goes when the file has been read";
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_EQ(BodyParagraphs(*document->GetAVDocument()),
                  r.written == QWAVSaveKind::Rtf ? ReadWithoutProgress(r.file) : script);
        if (&r != rows)
            continue;
        // The imported script is written as each other kind, and goes before they are opened.
        for (const Row& other : rows) {
            if (&other != rows)
                ASSERT_TRUE(document->SaveAsKind(other.written, PathOf(other.file)));
        }
        document->SetModifiedFlag(false);
        document->OnCloseDocument();
    }
}

} // namespace
