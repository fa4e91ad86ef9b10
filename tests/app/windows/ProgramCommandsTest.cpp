// The program's commands as the writer reaches them: the menus loaded from the resources, their handlers and enabling, and what a command that fails leaves behind.
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "CommandTarget.h"
#include "MDIChildFrame.h"
#include "PlatformTestEnvironment.h"
#include "QSAVDocument.h"
#include "QSAVWindow.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVWindow.h"
#include "StartedProgramTest.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The program's string lists beside it, as installed, so menu texts read as the writer sees them.
class ProgramDataFolder {
public:
    ProgramDataFolder() : mResources(QString::fromStdString(TestFolders().programDir) + "Data/Resources/")
    {
        const QDir source(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/Data/Resources"));
        QDir().mkpath(mResources);
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), mResources + name);
    }
    ~ProgramDataFolder() { QDir(mResources).removeRecursively(); }
    ProgramDataFolder(const ProgramDataFolder&) = delete;
    ProgramDataFolder& operator=(const ProgramDataFolder&) = delete;

private:
    QString mResources;
};

class ProgramCommandsTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        mData = std::make_unique<ProgramDataFolder>();
        StartedProgramTest::SetUp();
        Frame().show();
    }
    void TearDown() override
    {
        StartedProgramTest::TearDown();
        mData.reset();
    }

    QWAVMainFrame& Frame() const { return *app->GetMainFrame(); }
    mfc::CommandRouter& Router() const { return Frame().GetRouter(); }
    CTavrinAVView& View() const { return *Frame().GetActiveAVView(); }
    QSAVWindow& Window() const { return *View().GetAVWindow(); }

    // What the menu item of the command would show after its update.
    struct Shown {
        bool enabled;
        std::string text;
    };
    Shown Update(int id) const
    {
        QAction action(QStringLiteral("&Item"));
        mfc::SetCommandId(action, id);
        Router().UpdateAction(action);
        return {action.isEnabled(), action.text().toStdString()};
    }

private:
    std::unique_ptr<ProgramDataFolder> mData;
};

TEST_F(ProgramCommandsTest, UndoNamesTheSceneShotToggle)
{
    QTest::keyClicks(View().GetHost(), "INT. PARK");
    ASSERT_TRUE(Window().CanToggleSceneShot());
    ASSERT_TRUE(Router().Execute(172));
    const Shown undo = Update(57643);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, "Undo Toggle Scene/Shot\tCtrl+Z");
}

} // namespace
