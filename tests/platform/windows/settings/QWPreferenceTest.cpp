// Tests of preference values in the registry store: typed round trips, missing values and the stored forms.
#include "PlatformTestEnvironment.h"
#include "QSColor.h"
#include "QSFileSpec.h"
#include "QSFontDesc.h"
#include "QSPreference.h"
#include "QWDirectorySpec.h"
#include "QWPlatformServices.h"
#include "QWPreferencesFactory.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

using registry::RegistryStore;
using registry::RegistryValue;

namespace {

// Emptying the test folders before each test gives it a fresh profile, so a missing value is
// really missing and tests can use the same names.
class PreferenceTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTestFolders(); }

    // Opens the file anew on each call, so a check sees what has reached the file and not
    // something a preference object keeps in memory.
    RegistryStore Store() const { return RegistryStore(TestFolders().registryFile); }

    // Writes past QSPreference, so a test can store types and forms that its own writers would not
    // produce. The key is created first because the profile starts without it. An ASSERT that
    // fails here leaves only this function, not the test that called it.
    void StoreRaw(const std::string& name, const RegistryValue& value) const
    {
        RegistryStore store(TestFolders().registryFile);
        ASSERT_TRUE(store.CreateKey(kPreferencesKeyPath));
        ASSERT_TRUE(store.SetValue(kPreferencesKeyPath, name, value));
    }

    QWPlatformServices mServices;
};

} // namespace

// The readers fill a variable of the caller and leave it alone when the name is not stored. Each
// one therefore starts with a value that would show an overwrite by zero, false or an empty text.
TEST_F(PreferenceTest, MissingValuesKeepTheCallersDefaults)
{
    const QSPreference prefs;
    std::string text = "default";
    int number = 42;
    bool flag = true;
    QSRect rect(1, 2, 3, 4);
    prefs.ReadString("Spelling Language", text);
    prefs.ReadInt("TeleprompterLineBreaks", number);
    prefs.ReadBool("FirstRun", flag);
    prefs.ReadRect("ShortcutsWindowLocation", rect);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(flag);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.height, 4);
    // Reading with a default must not store that default.
    EXPECT_FALSE(prefs.Exists("FirstRun"));
}

TEST_F(PreferenceTest, TypedValuesRoundTripThroughASecondHandle)
{
    // 300 characters do not fit a buffer of 256, so a read or write that cuts the text would show.
    const std::string longText(300, 'x');
    {
        // The writer is gone at the end of this block, so the reader below cannot profit from
        // anything it still held.
        const QSPreference writer;
        writer.WriteString("Spelling Language", "English (United Kingdom)");
        writer.WriteString("Long", longText);
        writer.WriteString("Empty", "");
        // Bytes above 0x7F, each a character of its own in a Windows code page and not valid as
        // UTF-8 in this order. They have to come back byte for byte.
        writer.WriteString("Code page", "caf\xe9 \x93quoted\x94");
        writer.WriteInt("TeleprompterLineBreaks", -5);
        writer.WriteBool("FirstRun", false);
        writer.WriteBool("HelpTags", true);
        writer.WriteRect("ReformatWindowLocation", QSRect(10, 20, 300, 400));
    }
    const QSPreference reader;
    struct Row { const char* name; std::string want; };
    const Row texts[] = {
        {"Spelling Language", "English (United Kingdom)"},
        {"Long", longText},
        {"Empty", ""},
        {"Code page", "caf\xe9 \x93quoted\x94"},
    };
    for (const Row& r : texts) {
        SCOPED_TRACE(r.name);
        // Tells an empty stored text from a missing one: the row "Empty" passes only if the reader
        // really writes "" over this.
        std::string value = "stale";
        reader.ReadString(r.name, value);
        EXPECT_EQ(value, r.want);
    }
    int number = 0;
    // The name was written with capitals; value names are found without regard to case.
    reader.ReadInt("teleprompterlinebreaks", number);
    EXPECT_EQ(number, -5);
    // Both flags start as the opposite of what was stored, so each read has to change its variable
    // to pass.
    bool firstRun = true, helpTags = false;
    reader.ReadBool("FirstRun", firstRun);
    reader.ReadBool("HelpTags", helpTags);
    EXPECT_FALSE(firstRun);
    EXPECT_TRUE(helpTags);
    QSRect rect(-1, -1, -1, -1);
    reader.ReadRect("ReformatWindowLocation", rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.width, 300);
    EXPECT_EQ(rect.height, 400);
}

TEST_F(PreferenceTest, BooleansAreStoredAsText)
{
    QSPreference().WriteBool("MaximizedWindow", true);
    RegistryValue value;
    ASSERT_TRUE(Store().QueryValue(kPreferencesKeyPath, "MaximizedWindow", value));
    EXPECT_EQ(value, RegistryValue::FromString("true"));
}

TEST_F(PreferenceTest, UnusableStoredValuesLeaveTheOutputUnchanged)
{
    // Only the lower case form counts as true. The flag starts as false, so accepting "True" would
    // be noticed.
    StoreRaw("Capital", RegistryValue::FromString("True"));
    StoreRaw("Number as text", RegistryValue::FromString("12"));
    StoreRaw("Binary text", RegistryValue::FromBinary("abc"));
    const QSPreference prefs;
    bool flag = false;
    prefs.ReadBool("Capital", flag);
    EXPECT_FALSE(flag);
    int number = 7;
    prefs.ReadInt("Number as text", number);
    EXPECT_EQ(number, 7);
    // Texts behave unlike flags and numbers: a value that is there with the wrong type empties the
    // variable, while a missing one keeps the caller's default.
    std::string text = "stale";
    prefs.ReadString("Binary text", text);
    EXPECT_EQ(text, "");  // it exists, but is not a text
}

TEST_F(PreferenceTest, RectangleIsASubKeyThatExistsButIsNoText)
{
    const QSPreference prefs;
    prefs.WriteRect("ShortcutsWindowLocation", QSRect(5, 6, 7, 8));
    // The rectangle becomes a key below the preferences key, with its coordinates as values in it.
    // Exists must look for sub-keys as well as values, or it would miss rectangles.
    EXPECT_TRUE(Store().KeyExists(std::string(kPreferencesKeyPath) + "\\ShortcutsWindowLocation"));
    EXPECT_TRUE(prefs.Exists("ShortcutsWindowLocation"));
    std::string text = "stale";
    prefs.ReadString("ShortcutsWindowLocation", text);
    EXPECT_EQ(text, "");

    // Only some coordinates stored: X moves the left edge and keeps the right one.
    RegistryStore store(TestFolders().registryFile);
    const std::string key = std::string(kPreferencesKeyPath) + "\\Partial";
    ASSERT_TRUE(store.CreateKey(key));
    ASSERT_TRUE(store.SetValue(key, "X Position", RegistryValue::FromDword(30)));
    // The right edge lies at 10 + 100 = 110. With the left edge moved to 30 the width shrinks to
    // 80. Nothing is stored for the vertical side, so top and height stay as they were.
    QSRect rect(10, 10, 100, 100);
    prefs.ReadRect("Partial", rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.width, 80);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.height, 100);
}

TEST_F(PreferenceTest, FileSpecsSplitAtTheLastSeparator)
{
    struct Row { const char* name; const char* stored; const char* folder; const char* file; };
    // The folder part keeps its closing separator. A bare name gives an empty folder and is a file
    // name as a whole.
    const Row rows[] = {
        {"full path", "/home/me/Scripts/AV.qvxt", "/home/me/Scripts/", "AV.qvxt"},
        {"no separator", "AV.qvxt", "", "AV.qvxt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StoreRaw("LastTemplate", RegistryValue::FromString(r.stored));
        QSFileSpec spec;
        QSPreference().ReadFileSpec("LastTemplate", spec);
        EXPECT_EQ(spec.GetDirectorySpec().GetPath(), r.folder);
        EXPECT_EQ(spec.GetName(), r.file);
    }

    // The folder already ends in a separator, so folder and name are joined without adding
    // another.
    QSPreference().WriteFileSpec("LastTemplate", QSFileSpec(MakeDirectorySpec("/t/"), "x.qvxt"));
    RegistryValue value;
    ASSERT_TRUE(Store().QueryValue(kPreferencesKeyPath, "LastTemplate", value));
    EXPECT_EQ(value, RegistryValue::FromString("/t/x.qvxt"));
}

TEST_F(PreferenceTest, PlainWriteOnAFreshProfileCreatesTheKey)
{
    // Shows that the key really is absent, so the writes below must create it themselves.
    EXPECT_FALSE(Store().KeyExists(kPreferencesKeyPath));
    QSPreference().WriteString("Thesaurus Language", "English (United States)");
    QSPreference().WriteInt("TeleprompterLineBreaks", 2);
    std::string text;
    int number = 0;
    QSPreference().ReadString("Thesaurus Language", text);
    QSPreference().ReadInt("TeleprompterLineBreaks", number);
    EXPECT_EQ(text, "English (United States)");
    EXPECT_EQ(number, 2);
}

TEST_F(PreferenceTest, DamagedStoreIsSurvivedAndReplaced)
{
    // Replaces the whole file with text that cannot be read as a store. Reading must then act as
    // if nothing were stored, and the first write must put a sound store in its place.
    WriteTestFile(TestFolders().registryFile, "garbage that is no store");
    bool flag = true;
    QSPreference().ReadBool("FirstRun", flag);
    EXPECT_TRUE(flag);
    QSPreference().WriteBool("FirstRun", false);
    QSPreference().ReadBool("FirstRun", flag);
    EXPECT_FALSE(flag);
    // A new handle reads the file again, so this is about the file after the write and not about
    // the state an earlier object remembers.
    EXPECT_FALSE(Store().WasDamaged());
}

TEST_F(PreferenceTest, EveryPreferenceWorksOnTheSameKey)
{
    // The static cast checks nothing: it holds only as long as the installed factory is a
    // QWPreferencesFactory.
    QWPreferencesFactory& factory = *static_cast<QWPreferencesFactory*>(QSPreferencesFactory::GetInstance());
    // NewPreference returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<QSPreferenceImp> a(factory.NewPreference());
    std::unique_ptr<QSPreferenceImp> b(factory.NewPreference());
    EXPECT_EQ(a->GetKeyPath(), kPreferencesKeyPath);
    EXPECT_EQ(b->GetKeyPath(), factory.GetPreferencesKeyPath());
}

TEST_F(PreferenceTest, ColourIsStoredAsAColorRef)
{
    const QSPreference prefs;
    // A channel has 16 bits, and times 257 repeats a byte in both halves: 0x12 becomes 0x1212, and
    // 255 would become 65535.
    prefs.WriteColor("Highlight", QSColor(0x12 * 257, 0x34 * 257, 0x56 * 257));
    RegistryValue stored;
    ASSERT_TRUE(Store().QueryValue(kPreferencesKeyPath, "Highlight", stored));
    std::int32_t ref = 0;
    ASSERT_TRUE(stored.GetDword(ref));
    // Red is in the lowest byte, then green, then blue, so 0x12, 0x34 and 0x56 read backwards in
    // the number.
    EXPECT_EQ(ref, 0x563412);

    QSColor back;
    prefs.ReadColor("Highlight", back);
    // Only one byte per channel is stored. The round trip is exact because both halves of each
    // channel are equal here; a channel of 0x1234 could not come back whole.
    EXPECT_TRUE(back.IsEqual(QSColor(0x12 * 257, 0x34 * 257, 0x56 * 257)));

    QSColor untouched(1, 2, 3);
    prefs.ReadColor("Missing", untouched);
    EXPECT_TRUE(untouched.IsEqual(QSColor(1, 2, 3)));
}

TEST_F(PreferenceTest, FontIsASubKeyOfItsFiveAttributes)
{
    const QSPreference prefs;
    QSFontDesc font;
    font.SetName("Courier New");
    font.SetSize(12);
    // Has a bit set above the lowest byte, so a style cut to 8 bits would come back as 1.
    font.SetStyle(0x8001);
    font.SetTextColor(QSColor(65535, 0, 0));
    font.SetBackgroundColor(QSColor::White());
    prefs.WriteFont("Script Font", font);
    EXPECT_TRUE(Store().KeyExists(std::string(kPreferencesKeyPath) + "\\Script Font"));

    QSFontDesc back;
    // Both marks are cleared first, so the checks below prove that reading a stored name and size
    // sets them again.
    back.SetFontValid(false);
    back.SetSizeValid(false);
    prefs.ReadFont("Script Font", back);
    EXPECT_EQ(back.GetName(), "Courier New");
    EXPECT_EQ(back.GetSize(), 12);
    EXPECT_EQ(back.GetStyle(), 0x8001u);
    EXPECT_TRUE(back.GetTextColor().IsEqual(QSColor(65535, 0, 0)));
    EXPECT_TRUE(back.GetBackgroundColor().IsEqual(QSColor::White()));
    EXPECT_TRUE(back.IsFontValid());
    EXPECT_TRUE(back.IsSizeValid());

    // A sub-key holding only the size: the name becomes empty, the rest stays.
    RegistryStore store(TestFolders().registryFile);
    const std::string key = std::string(kPreferencesKeyPath) + "\\Partial Font";
    ASSERT_TRUE(store.CreateKey(key));
    ASSERT_TRUE(store.SetValue(key, "Size", RegistryValue::FromDword(9)));
    QSFontDesc partial;
    partial.SetName("Arial");
    // Set beforehand to show the difference between the attributes: without stored values the
    // style is kept, while the name is emptied.
    partial.SetStyle(0x1);
    prefs.ReadFont("Partial Font", partial);
    EXPECT_EQ(partial.GetName(), "");
    EXPECT_EQ(partial.GetSize(), 9);
    EXPECT_EQ(partial.GetStyle(), 0x1u);

    // With no sub-key at all nothing is touched, not even the name, which a sub-key without a name
    // would have emptied.
    QSFontDesc absent;
    absent.SetName("Times New Roman");
    prefs.ReadFont("No Such Font", absent);
    EXPECT_EQ(absent.GetName(), "Times New Roman");
}
