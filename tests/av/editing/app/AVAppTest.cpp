// Tests of the AV application object and its preferences: defaults, the round trip through the store, start-up and shut-down.
#include "AppDouble.h"
#include "DialogFactoryDouble.h"
#include "MemoryFileSystem.h"
#include "QSAVApp.h"
#include "QSAVAppPrefs.h"
#include "QSColor.h"
#include "QSDirectoryFactory.h"
#include "QSPreference.h"
#include "QSUserLiason.h"
#include "SpellCheckEngineDouble.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <map>
#include <string>
#include <vector>

namespace {

// The preferences key as the store holds it: each value with its type, so a
// value written as one type and read as another is not found.
struct StoredValue {
    // One of five tags, "string", "int", "rect", "bool" or "file", which Find compares with the
    // type its caller asks for. A new kind of value needs the same tag in its setter and its
    // getter.
    std::string type;
    // Decimal digits for an int, "true" or "false" for a bool, the full path for a file. It stays
    // empty for a rect, whose value is in the field below.
    std::string text;
    QSRect rect;
};
using Store = std::map<std::string, StoredValue>;

// Reads and writes a map owned by the fixture, so several of these objects share one set of
// values. That is how one preferences object can write a value and a later one find it. A getter
// that finds nothing leaves the caller's variable alone, so the defaults under test come from the
// code that reads, not from this double.
class PreferenceDouble : public QSPreferenceImp {
public:
    PreferenceDouble(Store& store, memfs::Disk& disk) : QSPreferenceImp("Preferences"), mStore(store), mDisk(disk) {}

    void GetString(const std::string& name, std::string& value) override
    {
        if (const StoredValue* v = Find(name, "string"))
            value = v->text;
    }
    void GetInteger(const std::string& name, int& value) override
    {
        // std::stoi throws on text that is not a number. SetInteger writes with std::to_string, so
        // only an entry put into the store by hand could cause that.
        if (const StoredValue* v = Find(name, "int"))
            value = std::stoi(v->text);
    }
    // Fonts, colours and directories are neither kept nor found: a read leaves the caller's value
    // as it was, and a write does not change the size of the store.
    void GetFont(const std::string&, QSFontDesc&) override {}
    void GetRect(const std::string& name, QSRect& value) override
    {
        if (const StoredValue* v = Find(name, "rect"))
            value = v->rect;
    }
    void GetColor(const std::string&, QSColor&) override {}
    void GetBoolean(const std::string& name, bool& value) override
    {
        // Any text other than "true" reads as false, so a hand-made entry must use that exact
        // spelling.
        if (const StoredValue* v = Find(name, "bool"))
            value = v->text == "true";
    }
    void GetFileSpec(const std::string& name, QSFileSpec& value) override
    {
        const StoredValue* v = Find(name, "file");
        if (!v)
            return;
        // Splits the path after its last slash: for "/data/Mine.qvxt" rfind gives 5, so the folder
        // is the first 6 characters, "/data/", and the name is "Mine.qvxt". The path "/" gives the
        // folder "/" and an empty name. Without a slash npos + 1 wraps to 0, and the whole text
        // becomes the name.
        const std::size_t slash = v->text.rfind('/') + 1;
        value = QSFileSpec(memfs::Spec(mDisk, v->text.substr(0, slash)), v->text.substr(slash));
    }
    void GetDirectorySpec(const std::string&, QSDirectorySpec&) override {}
    // Looks at the name only, not at the type: a value stored as an int exists even though
    // GetBoolean would not find it.
    bool Exists(const std::string& name) override { return mStore.count(name) > 0; }
    void SetInteger(const std::string& name, int value) override { mStore[name] = {"int", std::to_string(value), {}}; }
    void SetFont(const std::string&, const QSFontDesc&) override {}
    void SetRect(const std::string& name, const QSRect& value) override { mStore[name] = {"rect", "", value}; }
    void SetColor(const std::string&, const QSColor&) override {}
    void SetBoolean(const std::string& name, bool value) override
    {
        mStore[name] = {"bool", value ? "true" : "false", {}};
    }
    void SetFileSpec(const std::string& name, const QSFileSpec& value) override
    {
        // Stored as one path string, which GetFileSpec splits again at the last slash.
        mStore[name] = {"file", value.GetFullPath(), {}};
    }
    void SetDirectorySpec(const std::string&, const QSDirectorySpec&) override {}
    void SetString(const std::string& name, const std::string& value) override { mStore[name] = {"string", value, {}}; }

private:
    // The pointer leads into the map itself and stays good until that entry is erased. A name that
    // is absent and a name stored with another type give the same nullptr.
    const StoredValue* Find(const std::string& name, const char* type) const
    {
        const auto found = mStore.find(name);
        return found != mStore.end() && found->second.type == type ? &found->second : nullptr;
    }

    Store& mStore;
    memfs::Disk& mDisk;
};

class PreferencesDouble : public QSPreferencesFactory {
public:
    PreferencesDouble(Store& store, memfs::Disk& disk) : mStore(store), mDisk(disk) {}
    // Each call makes a new object over the same store and disk. Values therefore outlive the
    // object that wrote them, and the factory keeps no pointer to what it hands out.
    QSPreferenceImp* NewPreference() override { return new PreferenceDouble(mStore, mDisk); }
    std::string GetPreferencesKeyPath() override { return "Preferences"; }

private:
    Store& mStore;
    memfs::Disk& mDisk;
};

// Every folder is "/data/"; the templates are in "/templates/".
class FoldersDouble : public QSDirectoryFactory {
public:
    explicit FoldersDouble(memfs::Disk& disk) : mDisk(disk) {}
    QSDirectorySpec GetApplicationFolder() override { return Data(); }
    QSDirectorySpec GetDataFolder() override { return Data(); }
    QSDirectorySpec GetTemplatesFolder() override { return memfs::Spec(mDisk, "/templates/"); }
    QSDirectorySpec GetResourcesFolder() override { return Data(); }
    QSDirectorySpec GetTempFolder() override { return Data(); }
    QSDirectorySpec GetTestDataFolder() override { return Data(); }
    QSDirectorySpec GetUserAppDataFolder() override { return Data(); }
    QSDirectorySpec GetDocumentsFolder() override { return Data(); }
    QSDirectorySpec GetCommonAppDataFolder() override { return Data(); }
    QSDirectorySpec GetHelpFolder() override { return Data(); }
    QSDirectorySpec GetSpellingFolder() override { return Data(); }
    QSDirectorySpec GetTutorialFolder() override { return Data(); }
    QSDirectorySpec GetMiscFolder() override { return Data(); }

private:
    QSDirectorySpec Data() { return memfs::Spec(mDisk, "/data/"); }
    memfs::Disk& mDisk;
};

// The platform services the preferences use: a disk, its folders and the store.
struct PrefsFixture {
    // The disk must know both folders before a test asks for a path in them: the default template
    // lies in the first, and the tests put their own template in the second.
    PrefsFixture() { fileSystem.disk.folders.insert({"/templates/", "/data/"}); }

    std::string TemplatePath() const { return QSAVAppPrefs::GetDefaultTemplate().GetFullPath(); }

    // Members are built in the order they are declared. The folders and the preferences factory
    // keep references to the disk and the store, so those must stand above them here and are
    // destroyed after them.
    memfs::FileSystem fileSystem;
    FoldersDouble folders{fileSystem.disk};
    Store store;
    PreferencesDouble preferences{store, fileSystem.disk};
};

// Every value a writer sees, as one line per value.
std::vector<std::string> Values(const QSAVAppPrefs& p)
{
    // A name, one blank and the value. The tests find a line by its key and that blank, so the
    // name given here must be spelled exactly like the key in the store.
    auto flag = [](const char* name, bool value) { return std::string(name) + (value ? " true" : " false"); };
    auto rect = [](const char* name, const QSRect& r) {
        return std::string(name) + " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.width) + "," + std::to_string(r.height);
    };
    // The order must match kDefaults, since the two vectors are compared element by element. A
    // preference added here needs its line at the same place there.
    return {
        flag("NavKeysMimicWord", p.GetNavKeysMimicWord()),
        flag("MaximizedWindow", p.GetMaximizedWindow()),
        flag("HelpTags", p.GetHelpTags()),
        flag("TextSmoothing", p.GetTextSmoothing()),
        flag("TeleprompterIncludeCharacter", p.GetTeleprompterIncludeCharacter()),
        flag("TeleprompterIncludeParenthetical", p.GetTeleprompterIncludeParenthetical()),
        flag("TeleprompterIncludeLineFeedAfterDlg", p.GetTeleprompterIncludeLineFeedAfterDlg()),
        "TeleprompterLineBreaks " + std::to_string(p.GetTeleprompterLineBreaks()),
        "LastTemplate " + p.GetLastTemplate().GetFullPath(),
        rect("ShortcutsWindowLocation", p.GetShortcutsWindowLocation()),
        rect("ReformatWindowLocation", p.GetReformatWindowLocation()),
        flag("ShortcutsVisible", p.GetShortcutsVisible()),
        flag("ToolbarVisible", p.GetToolbarVisible()),
        flag("FirstRun", p.GetFirstRun()),
        flag("RTFExportCharacterAboveDialogue", p.GetRTFExportCharacterAboveDialogue()),
        flag("RTFExportDetailedHeader", p.GetRTFExportDetailedHeader()),
    };
}

// What Values gives for an empty store. Tests copy this list and replace the one line they expect
// to differ, so a change that leaks into another preference fails as well.
const std::vector<std::string> kDefaults = {
    "NavKeysMimicWord true",
    "MaximizedWindow true",
    "HelpTags true",
    "TextSmoothing true",
    "TeleprompterIncludeCharacter true",
    "TeleprompterIncludeParenthetical true",
    "TeleprompterIncludeLineFeedAfterDlg true",
    "TeleprompterLineBreaks 2",
    "LastTemplate /templates/AV.qvxt",
    "ShortcutsWindowLocation 0,0,0,0",
    "ReformatWindowLocation 0,0,0,0",
    "ShortcutsVisible true",
    "ToolbarVisible true",
    "FirstRun true",
    "RTFExportCharacterAboveDialogue true",
    "RTFExportDetailedHeader true",
};

TEST(AVAppPrefs, AnEmptyStoreGivesTheDefaultsAndReadingWritesNothing)
{
    PrefsFixture f;
    // Both values of the constructor's argument must lead to the same defaults when nothing is
    // stored.
    EXPECT_EQ(Values(QSAVAppPrefs(true)), kDefaults);
    EXPECT_EQ(Values(QSAVAppPrefs(false)), kDefaults);
    // Storing defaults on reading would freeze them for that user, so even two constructions and a
    // full read must leave the map empty.
    EXPECT_TRUE(f.store.empty());
}

// Each setter stores its value at once under its key, and a later run reads
// exactly that value back and nothing else changed.
TEST(AVAppPrefs, EverySetterRoundTripsThroughTheStore)
{
    // The key does double duty: it is the name expected in the store and the start of the line to
    // replace in the list of values.
    struct Row {
        const char* key;
        std::function<void(QSAVAppPrefs&)> set;
        std::string wantLine;
    };
    const Row rows[] = {
        {"MaximizedWindow", [](QSAVAppPrefs& p) { p.SetMaximizedWindow(false); }, "MaximizedWindow false"},
        {"TeleprompterIncludeCharacter", [](QSAVAppPrefs& p) { p.SetTeleprompterIncludeCharacter(false); },
         "TeleprompterIncludeCharacter false"},
        {"TeleprompterLineBreaks", [](QSAVAppPrefs& p) { p.SetTeleprompterLineBreaks(5); },
         "TeleprompterLineBreaks 5"},
        {"LastTemplate",
         [](QSAVAppPrefs& p) { p.SetLastTemplate(QSFileSpec(QSDirectoryFactory::Get().GetDataFolder(), "Mine.qvxt")); },
         "LastTemplate /data/Mine.qvxt"},
        {"ShortcutsWindowLocation", [](QSAVAppPrefs& p) { p.SetShortcutsWindowLocation(QSRect(10, 20, 300, 400)); },
         "ShortcutsWindowLocation 10,20,300,400"},
        {"ReformatWindowLocation", [](QSAVAppPrefs& p) { p.SetReformatWindowLocation(QSRect(-5, 7, 1, 2)); },
         "ReformatWindowLocation -5,7,1,2"},
        {"ShortcutsVisible", [](QSAVAppPrefs& p) { p.SetShortcutsVisible(false); }, "ShortcutsVisible false"},
        {"FirstRun", [](QSAVAppPrefs& p) { p.SetFirstRun(false); }, "FirstRun false"},
        {"RTFExportCharacterAboveDialogue", [](QSAVAppPrefs& p) { p.SetRTFExportCharacterAboveDialogue(false); },
         "RTFExportCharacterAboveDialogue false"},
        {"RTFExportDetailedHeader", [](QSAVAppPrefs& p) { p.SetRTFExportDetailedHeader(false); },
         "RTFExportDetailedHeader false"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        PrefsFixture f;
        // Needed by the LastTemplate row, because a template whose file is missing reads back as
        // the default. The other rows do not depend on it.
        f.fileSystem.disk.files["/data/Mine.qvxt"] = "template";
        QSAVAppPrefs prefs(true);
        r.set(prefs);
        // One entry after construction and one setter call shows that the constructor wrote
        // nothing and that the setter touched no second key.
        ASSERT_EQ(f.store.size(), 1u) << "only the value set is written";
        EXPECT_EQ(f.store.count(r.key), 1u);

        std::vector<std::string> want = kDefaults;
        // rfind with position 0 tests only the start of the line, so "TeleprompterLineBreaks 2"
        // becomes "TeleprompterLineBreaks 5". The blank after the key keeps a key from matching a
        // longer name that begins with it.
        for (std::string& line : want) {
            if (line.rfind(std::string(r.key) + " ", 0) == 0)
                line = r.wantLine;
        }
        EXPECT_EQ(Values(prefs), want) << "the setter changes its own value";
        // A second object has only the store to read from, so this catches a setter that changes
        // its member but writes the wrong key or type.
        EXPECT_EQ(Values(QSAVAppPrefs(true)), want) << "the next run reads it back";
    }
}

// The values without a setter are written by other programs or earlier releases; their keys must be read as stored.
TEST(AVAppPrefs, StoredFlagsAreReadUnderTheirKeys)
{
    const char* keys[] = {"NavKeysMimicWord", "HelpTags", "TextSmoothing", "ToolbarVisible",
                          "TeleprompterIncludeParenthetical", "TeleprompterIncludeLineFeedAfterDlg"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        PrefsFixture f;
        // Written through QSPreference instead of straight into the map, so the entry gets the
        // type that the wrapper itself uses for a flag.
        QSPreference().WriteBool(key, false);
        std::vector<std::string> want = kDefaults;
        for (std::string& line : want) {
            if (line == std::string(key) + " true")
                line = std::string(key) + " false";
        }
        EXPECT_EQ(Values(QSAVAppPrefs(true)), want);
    }
}

TEST(AVAppPrefs, TheLastTemplateFallsBackToTheDefaultWhenItIsGone)
{
    struct Row {
        const char* name;
        std::string stored;  // empty: nothing stored
        bool fileExists;
        std::string want;
    };
    // A stored path counts only while its file exists. The last row stores "/", which splits into
    // a folder and an empty file name, and that must fall back too.
    const Row rows[] = {
        {"nothing stored", "", false, "/templates/AV.qvxt"},
        {"an existing template", "/data/Mine.qvxt", true, "/data/Mine.qvxt"},
        {"a deleted template", "/data/Mine.qvxt", false, "/templates/AV.qvxt"},
        {"an empty path", "/", false, "/templates/AV.qvxt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PrefsFixture f;
        // An empty string stands for no entry at all, which is a different case from an entry with
        // an empty file name.
        if (!r.stored.empty())
            f.store["LastTemplate"] = {"file", r.stored, {}};
        if (r.fileExists)
            f.fileSystem.disk.files[r.stored] = "template";
        EXPECT_EQ(QSAVAppPrefs(true).GetLastTemplate().GetFullPath(), r.want);
    }
}

// Records the words the application asks the speller to pass.
class EngineDouble : public testsupport::SpellCheckEngineDouble {
public:
    // Tests clear the flag before Initialize to reach the warning about the user folder.
    bool IsUserDictionaryAvailable() override { return userDictionary; }
    // Spelling counts as available only after the engine has been opened, using the count kept by
    // the base class.
    bool IsSpellingAvailable() override { return opens > 0; }
    // Keeps every word in the order it comes, duplicates included, because the tests check
    // positions as well as the total.
    bool IgnoreWord(const std::string& word) override
    {
        ignored.push_back(word);
        return true;
    }
    bool userDictionary = true;
    std::vector<std::string> ignored;
};

class LiasonDouble : public QSUserLiason {
public:
    explicit LiasonDouble(std::vector<std::string>& log) : mLog(log) {}
    // Writes to the log of the application double, so the liaison must be deleted while that log
    // still exists.
    ~LiasonDouble() override { mLog.push_back("liaison deleted"); }
    void SetStatusText(const std::string&) override {}
    void ShowTip(const std::string&, const QSPoint&) override {}
    void HideTip() override {}

private:
    std::vector<std::string>& mLog;
};

// The program's application class as far as these tests need one.
class AppDouble : public QSAVApp {
public:
    // Shutdown has to run here and not in a base destructor: it calls ReleaseTextObjectPools,
    // overridden below, and deletes the liaison, which writes to the log. By the time a base
    // destructor runs, both the override and the log are gone. It also runs after a test's own
    // Shutdown and for an application that was never initialized, so it must stand both.
    ~AppDouble() override { Shutdown(); }
    QSDocument* GetActiveDocument() override { return nullptr; }
    bool QueryAppFlag() override { return false; }

    std::vector<std::string> log;

protected:
    std::unique_ptr<QSUserLiason> MakeUserLiason() override
    {
        log.push_back("liaison made");
        return std::make_unique<LiasonDouble>(log);
    }
    void MakeSpellDrawer() override { log.push_back("spell drawer"); }
    void ReleaseTextObjectPools() override
    {
        // Looks at the preferences at the moment of the call, so the log text itself shows whether
        // they were still there.
        log.push_back(std::string("pools released") + (GetPrefs() ? " before the preferences go" : ""));
    }
};

// A test declares this before its application. Locals are destroyed in reverse order, so the
// application shuts down while the store, the dialogs and the engine are still alive.
struct AppFixture : PrefsFixture {
    testsupport::SharedAppDoubleSetAside sharedApp;
    RecordingDialogFactory dialogs;
    EngineDouble engine;
};

TEST(AVApp, StartUpTeachesTheSpellerEveryFormOfTheScriptAbbreviations)
{
    AppFixture f;
    AppDouble app;
    app.Initialize();
    ASSERT_TRUE(app.IsStarted());
    EXPECT_EQ(f.engine.opens, 1) << "the ignore list belongs to the open engine";
    // Thirteen abbreviations in three forms each: lower case, capitalized and upper case. The
    // groups follow one another, so group n, counted from 0, starts at index 3n; the indexes 27
    // and 33 below are groups 9 and 11.
    ASSERT_EQ(f.engine.ignored.size(), 39u);
    EXPECT_EQ(std::vector<std::string>(f.engine.ignored.begin(), f.engine.ignored.begin() + 3),
              (std::vector<std::string>{"sfx", "Sfx", "SFX"}));
    EXPECT_EQ(std::vector<std::string>(f.engine.ignored.begin() + 33, f.engine.ignored.begin() + 36),
              (std::vector<std::string>{"ext", "Ext", "EXT"}));
    // The letter after the slash is capitalized too, so the second and third forms are the same
    // word. Both are still passed on; dropping the duplicate would shift the later groups and
    // change the total.
    EXPECT_EQ(std::vector<std::string>(f.engine.ignored.begin() + 27, f.engine.ignored.begin() + 30),
              (std::vector<std::string>{"a/v", "A/V", "A/V"}));
    EXPECT_TRUE(f.dialogs.alerts.empty());
}

TEST(AVApp, StartingWithoutAUserDictionaryWarnsOnceAndGoesOn)
{
    AppFixture f;
    f.engine.userDictionary = false;
    AppDouble app;
    app.Initialize();
    ASSERT_EQ(f.dialogs.alerts.size(), 1u);
    // Only the beginning of the message is fixed; the text that follows it may change without
    // failing the test.
    EXPECT_EQ(f.dialogs.alerts[0].message.rfind("You do not have 'Read & Write' permissions for the User folder.", 0),
              0u);
    EXPECT_EQ(f.dialogs.alerts[0].detail, "");
    EXPECT_TRUE(app.IsStarted());
    EXPECT_NE(app.GetPrefs(), nullptr);
    // The missing user dictionary does not cut the start short: the whole ignore list still
    // reaches the engine.
    EXPECT_EQ(f.engine.ignored.size(), 39u);
}

TEST(AVApp, StartUpAndShutDownInOrder)
{
    AppFixture f;
    // The opposite of the default, so the value read before Initialize and the one read after it
    // can be told apart.
    f.store["NavKeysMimicWord"] = {"bool", "false", {}};
    // A copy of the global locale as it was before the application existed, for comparison after
    // start-up.
    const std::locale before;
    {
        AppDouble app;
        EXPECT_EQ(GetAVApp(), &app);
        EXPECT_TRUE(app.GetNavKeysMimicWord()) << "the default before the preferences are read";
        app.Initialize();
        EXPECT_EQ(std::locale().name(), before.name()) << "start-up installs no locale";
        EXPECT_FALSE(app.GetNavKeysMimicWord()) << "the stored preference";
        EXPECT_NE(app.GetUserLiason(), nullptr);
        EXPECT_EQ(app.GetDefaultFontName(), "Arial");
        EXPECT_EQ(app.GetDataFileSignature(), 0xFAFAFAFAu);
        EXPECT_EQ(app.GetAltDataFileSignature(), 0xFAFAFAFAu);

        // Called by hand so that the log can be read while the application, which owns it, still
        // exists.
        app.Shutdown();
        EXPECT_EQ(app.GetPrefs(), nullptr);
        EXPECT_EQ(app.GetUserLiason(), nullptr);
        // The pools go while the preferences can still be read, and the liaison goes after the
        // pools. Comparing the whole log also shows that each step happened once.
        EXPECT_EQ(app.log, (std::vector<std::string>{"liaison made", "spell drawer",
                                                     "pools released before the preferences go", "liaison deleted"}));
    }
    // Checked after the inner scope, because it is the end of the object, not Shutdown, that is
    // examined here.
    EXPECT_EQ(GetAVApp(), nullptr);
}

// A dark window colour and a light one for every other kind. Red, green and blue are equal in
// both, so the order of the bytes in a colour reference cannot affect the result.
class DarkDesktop : public QSSystemColorSource {
public:
    QSColorRef GetSystemColor(Kind kind) const override { return kind == Kind::Window ? 0x00202020 : 0x00E0E0E0; }
};

TEST(AVApp, RefreshingSystemColoursReachesTheTextLayer)
{
    AppFixture f;
    AppDouble app;
    DarkDesktop desktop;
    // The source is a local object, so it has to be taken out again before the test returns.
    QSSystemColorSource::Install(&desktop);
    app.RefreshSystemColors();
    EXPECT_EQ(QSColor::GetSystemWindow().ToColorRef(), 0x00202020u);
    // With no source installed, the next refresh must bring the window colour back to white
    // instead of keeping the dark one.
    QSSystemColorSource::Install(nullptr);
    app.RefreshSystemColors();
    EXPECT_EQ(QSColor::GetSystemWindow().ToColorRef(), 0x00FFFFFFu);
}

} // namespace
