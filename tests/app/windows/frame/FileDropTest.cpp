// Files dragged from the desktop onto the main window: each opens as the open command opens it, and what is not a local file is refused.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "DialogFactoryDouble.h"
#include "DropFromAnotherProgram.h"
#include "FileBytes.h"
#include "MDIChildFrame.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "StartedProgramTest.h"

#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::WriteAll;

class FileDropTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        StartedProgramTest::SetUp();
        // A script on disk, written as the program writes one.
        script = PathOf("Script.qvx");
        ASSERT_TRUE(Active()->SaveAsKind(QWAVSaveKind::Document, script));
        Active()->OnCloseDocument();
        app->OnIdle(0);
        dialogs->alerts.clear();
    }

    std::string PathOf(const std::string& name) const
    {
        return (folder.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    QWAVDocument* Active() const { return dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument()); }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (mfc::MDIChildFrame* child : app->GetMainFrame()->GetChildFrames())
            titles.push_back(child->GetActiveDocument()->GetTitle());
        return titles;
    }

    // Drags the data over the widget and drops it there, as the window system
    // delivers a drag from another program; answers whether the drop was
    // taken. What a drop opens opens once the drop is over.
    bool Drop(QWidget& widget, const QMimeData& data, Qt::DropActions actions)
    {
        dropAction = testsupport::DropFromAnotherProgram(widget, data, widget.rect().center(), actions);
        app->OnIdle(0);
        return dropAction != Qt::IgnoreAction;
    }

    QTemporaryDir folder;
    std::string script;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

QMimeData* FilesData(const std::vector<std::string>& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    data->setUrls(urls);
    return data;
}

TEST_F(FileDropTest, EveryDroppedFileOpensByItsKindAndTheDropCopiesNothing)
{
    WriteAll(PathOf("Notes.txt"), "A man walks in.\r\nHello there.\r\n");
    const std::unique_ptr<QMimeData> data(FilesData({script, PathOf("Notes.txt")}));
    ASSERT_TRUE(Drop(*app->GetMainFrame(), *data, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction));
    EXPECT_EQ(dropAction, Qt::CopyAction) << "a file manager must never move a dropped file away";
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Script.qvx", "Notes"}));
    EXPECT_EQ(Active()->GetTitle(), "Notes");
    EXPECT_TRUE(Active()->IsModified()) << "an imported file is a new script";
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;

    // The script dropped again comes to the front; it is not read a second time.
    Active()->SetModifiedFlag(false);
    const std::unique_ptr<QMimeData> again(FilesData({script}));
    ASSERT_TRUE(Drop(*app->GetMainFrame(), *again, Qt::CopyAction));
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_EQ(Active()->GetTitle(), "Script.qvx");
}

// A file manager names the file as text too; over a script's window the
// file still opens, and the script takes no text.
TEST_F(FileDropTest, AFileDroppedOnAScriptsWindowOpensAndTheScriptTakesNoText)
{
    app->OnFileNew();
    QWAVDocument* untitled = Active();
    ASSERT_NE(untitled, nullptr);
    const std::vector<std::string> before = BodyParagraphs(*untitled->GetAVDocument());
    WriteAll(PathOf("Notes.txt"), "A man walks in.\r\n");
    const std::unique_ptr<QMimeData> data(FilesData({PathOf("Notes.txt")}));
    data->setText(QString::fromStdString(PathOf("Notes.txt")));
    QWAVWindow* host = app->GetMainFrame()->GetActiveAVView()->GetHost();
    ASSERT_TRUE(Drop(*host->viewport(), *data, Qt::CopyAction | Qt::MoveAction));
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_EQ(Active()->GetTitle(), "Notes");
    EXPECT_EQ(BodyParagraphs(*untitled->GetAVDocument()), before);
}

TEST_F(FileDropTest, AFileOfAKindTheProgramDoesNotOpenIsToldAsFileOpenTellsIt)
{
    const std::string picture = PathOf("Picture.png");
    WriteAll(picture, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
    const std::unique_ptr<QMimeData> data(FilesData({picture, script}));
    ASSERT_TRUE(Drop(*app->GetMainFrame(), *data, Qt::CopyAction));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.front().message, "Could not open " + picture);
    // The files after it still open.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Script.qvx"}));
}

TEST_F(FileDropTest, WhatIsNotALocalFileIsRefused)
{
    const struct Row {
        const char* name;
        std::function<QMimeData*()> make;
        Qt::DropActions actions;
    } rows[] = {
        {"a web address", [] {
             auto* data = new QMimeData;
             data->setUrls({QUrl(QStringLiteral("https://example.com/Script.qvx"))});
             return data;
         }, Qt::CopyAction},
        {"plain text", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("/tmp/Script.qvx"));
             return data;
         }, Qt::CopyAction},
        {"a file the source only lets move", [this] { return FilesData({script}); }, Qt::MoveAction},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::unique_ptr<QMimeData> data(r.make());
        EXPECT_FALSE(Drop(*app->GetMainFrame(), *data, r.actions));
        EXPECT_TRUE(Titles().empty());
        EXPECT_TRUE(dialogs->alerts.empty());
    }
}

} // namespace
