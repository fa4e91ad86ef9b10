// The core application object started and shut down over the real platform services, twice.
#include "AppDouble.h"
#include "PlatformTestEnvironment.h"
#include "QSApp.h"
#include "QSPreference.h"
#include "QSStringResource.h"
#include "QSStringResourceMgr.h"
#include "QWPlatformServices.h"
#include "RegistryStore.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using TestApp = testsupport::AppDouble;

// The string lists shipped with the program, copied beside the test's program folder.
void InstallShippedResources()
{
    const QString source = QStringLiteral(TAVRIN_SOURCE_DIR "/resources/Data/Resources");
    const QString target = QString::fromStdString(TestFolders().programDir) + "Data/Resources";
    QDir().mkpath(target);
    for (const QString& name : QDir(source).entryList(QDir::Files))
        QFile::copy(source + "/" + name, target + "/" + name);
}

class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestFolders();
        InstallShippedResources();
    }
};

} // namespace

TEST_F(AppStartupTest, SecondStartSeesWhatTheFirstWrote)
{
    {
        QWPlatformServices services;
        TestApp app;
        app.Startup();
        EXPECT_EQ(GetResourceString({"Core", 65}), "Untitled");
        EXPECT_EQ(GetResourceString({"Core", 1}), "Bold");
        EXPECT_EQ(GetResourceString({"Core Windows", 3}), " is in use by another user.");
        EXPECT_EQ(QSStringResource(65009).GetText(), "English (United States)");
        bool firstRun = true;
        QSPreference().ReadBool("FirstRun", firstRun);
        EXPECT_TRUE(firstRun);
        QSPreference().WriteBool("FirstRun", false);
        QSPreference().WriteRect("ShortcutsWindowLocation", QSRect(1, 2, 3, 4));
        app.Shutdown();
    }
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    bool firstRun = true;
    QSRect rect;
    QSPreference().ReadBool("FirstRun", firstRun);
    QSPreference().ReadRect("ShortcutsWindowLocation", rect);
    EXPECT_FALSE(firstRun);
    EXPECT_EQ(rect.width, 3);
    EXPECT_EQ(GetResourceString({"Core", 116}), "Default");
}

TEST_F(AppStartupTest, DamagedStoreIsSurvived)
{
    WriteTestFile(TestFolders().registryFile, std::string("TAVRREG1\0\0\0\0\xff\xff\xff\x7f", 16));
    QWPlatformServices services;
    TestApp app;
    ASSERT_NO_THROW(app.Startup());
    int breaks = 3;
    QSPreference().ReadInt("TeleprompterLineBreaks", breaks);
    EXPECT_EQ(breaks, 3);
    QSPreference().WriteInt("TeleprompterLineBreaks", 5);
    QSPreference().ReadInt("TeleprompterLineBreaks", breaks);
    EXPECT_EQ(breaks, 5);
    EXPECT_FALSE(registry::RegistryStore(TestFolders().registryFile).WasDamaged());
}

TEST_F(AppStartupTest, MissingResourcesFolderGivesNoLists)
{
    QDir(QString::fromStdString(TestFolders().programDir)).removeRecursively();
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    EXPECT_EQ(QSStringResourceMgr::GetInstance()->GetListCount(), 0u);
    EXPECT_EQ(GetResourceString({"Core", 1}), "");
}
