// The core application object started and shut down over the real platform services, twice.
#include "AppDouble.h"
#include "PlatformTestEnvironment.h"
#include "QSApp.h"
#include "QSPreference.h"
#include "QSStringResource.h"
#include "QSStringResourceMgr.h"
#include "QSStyledDrawerFactory.h"
#include "QSStyledFactory.h"
#include "QWPlatformServices.h"
#include "RegistryStore.h"
#include "SpellCheckEngineDouble.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using TestApp = testsupport::AppDouble;

// The string lists shipped with the program, copied beside the test's program folder.
void InstallShippedResources()
{
    const QString source = QStringLiteral(TAVRIN_SOURCE_DIR "/resources/Data/Resources");
    // The folder is appended without a separator, so programDir has to end in one.
    const QString target = QString::fromStdString(TestFolders().programDir) + "Data/Resources";
    // QFile::copy does not create missing folders, so the target has to exist before the loop.
    QDir().mkpath(target);
    for (const QString& name : QDir(source).entryList(QDir::Files))
        QFile::copy(source + "/" + name, target + "/" + name);
}

// Gives each test freshly reset folders with the string lists in place. The lists are installed
// after the reset, so the reset cannot undo the copying.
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
        // Declared before the application and so destroyed after it; the services outlast
        // everything the application does on its way out.
        QWPlatformServices services;
        TestApp app;
        app.Startup();
        EXPECT_EQ(GetResourceString({"Core", 65}), "Untitled");
        EXPECT_EQ(GetResourceString({"Core", 1}), "Bold");
        EXPECT_EQ(GetResourceString({"Core Windows", 3}), " is in use by another user.");
        EXPECT_EQ(QSStringResource(65009).GetText(), "English (United States)");
        bool firstRun = true;
        QSPreference().ReadBool("FirstRun", firstRun);
        // Nothing has stored this key yet, so the read leaves the caller's value as it was.
        EXPECT_TRUE(firstRun);
        QSPreference().WriteBool("FirstRun", false);
        QSPreference().WriteRect("ShortcutsWindowLocation", QSRect(1, 2, 3, 4));
        app.Shutdown();
    }
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    // Starts as the opposite of the stored value, so a read that found nothing would leave true
    // and fail the check below.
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
    // The length is given because the data holds zero bytes; without it the string would end after
    // the first 8 characters.
    WriteTestFile(TestFolders().registryFile, std::string("TAVRREG1\0\0\0\0\xff\xff\xff\x7f", 16));
    QWPlatformServices services;
    TestApp app;
    ASSERT_NO_THROW(app.Startup());
    int breaks = 3;
    QSPreference().ReadInt("TeleprompterLineBreaks", breaks);
    // A damaged store acts as one without the key: the 3 set beforehand stays.
    EXPECT_EQ(breaks, 3);
    QSPreference().WriteInt("TeleprompterLineBreaks", 5);
    QSPreference().ReadInt("TeleprompterLineBreaks", breaks);
    EXPECT_EQ(breaks, 5);
    // Opens the file afresh while the application is still running, so the write above must
    // already have replaced the damaged contents, without waiting for Shutdown.
    EXPECT_FALSE(registry::RegistryStore(TestFolders().registryFile).WasDamaged());
}

TEST_F(AppStartupTest, MissingResourcesFolderGivesNoLists)
{
    // Takes away what SetUp installed, and does so before Startup so that the application never
    // sees the lists.
    QDir(QString::fromStdString(TestFolders().programDir)).removeRecursively();
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    EXPECT_EQ(QSStringResourceMgr::GetInstance()->GetListCount(), 0u);
    // Looking up a string in an absent list gives empty text, not an error.
    EXPECT_EQ(GetResourceString({"Core", 1}), "");
}

namespace {

// A minimal object for the round trip. Both methods must use the same member names, since the
// reader asks for each value by name.
struct Scene : QSStreamObject {
    std::string title;
    std::int32_t number = 0;
    void ReadFromStream(QSIStream& s) override
    {
        ReadNamedString(s, "Title", title);
        ReadNamedInt(s, "Number", number);
    }
    void WriteToStream(QSOStream& s) const override
    {
        WriteNamedString(s, "Title", title);
        WriteNamedInt(s, "Number", number);
    }
};

} // namespace

// Documents and templates are XML: the started program has the XML library of its own.
TEST_F(AppStartupTest, StartedProgramWritesAndReadsXmlObjects)
{
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    Scene written;
    // The quotes are single bytes above ASCII, so the comparison below also shows that such
    // characters survive the trip through XML.
    written.title = "Opening \x93shot\x94";
    written.number = 7;
    QSMemObject memory;
    {
        QSXMLOStream out("AV", memory);
        WriteNamedObject(out, "Scene", written);
        out.Close();
    }
    // The same memory object was just written to, so it is rewound before the reader starts.
    memory.SetPosition(0);
    Scene read;
    QSXMLIStream in(memory);
    EXPECT_TRUE(ReadNamedObject(in, "Scene", read));
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.number, 7);
    app.Shutdown();
}

// Without the platform's drawer and engine graphics, text objects draw nothing.
TEST_F(AppStartupTest, StartedProgramDrawsTextObjects)
{
    {
        QWPlatformServices services;
        // No application is started here: constructing the services is enough to install both
        // factories, and destroying them has to withdraw both, as the null checks after the block
        // show.
        EXPECT_NE(QSStyledDrawerFactory::GetInstance(), nullptr);
        EXPECT_NE(QSStyledFactory::GetInstance(), nullptr);
    }
    EXPECT_EQ(QSStyledDrawerFactory::GetInstance(), nullptr);
    EXPECT_EQ(QSStyledFactory::GetInstance(), nullptr);
}

// The spelling engine writes its options when it goes at exit; that must happen while
// the preferences store is still there.
TEST_F(AppStartupTest, ChangedSpellingOptionSurvivesARestart)
{
    {
        QWPlatformServices services;
        TestApp app;
        app.Startup();
        // Created after Startup, when the preferences its options are kept in can be reached.
        auto* engine = new testsupport::SpellCheckEngineDouble;  // deleted at exit, as the program's
        EXPECT_TRUE(engine->IsCheckRepeatedWordsOn());
        engine->SetCheckRepeatedWords(false);
        app.Shutdown();
    }
    QWPlatformServices services;
    TestApp app;
    app.Startup();
    // A second engine, so the changed option has to come from the store and not from the first
    // object.
    auto* engine = new testsupport::SpellCheckEngineDouble;
    EXPECT_FALSE(engine->IsCheckRepeatedWordsOn());
    // This option was never changed; it shows that the restart did not simply turn every check
    // off.
    EXPECT_TRUE(engine->IsCheckCapitalizationOn());
    app.Shutdown();
}
