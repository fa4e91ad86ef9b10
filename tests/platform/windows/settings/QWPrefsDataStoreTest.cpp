// Tests of stored preference objects and of the spelling options stored as "SpeL".
#include "PersistenceTestHelpers.h"
#include "PlatformTestEnvironment.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSOStream.h"
#include "QSPrefsDataStore.h"
#include "QSSpellCheckEngineImp.h"
#include "SpellCheckEngineDouble.h"
#include "QSStreamObject.h"
#include "QWPlatformServices.h"
#include "QWRegistryStreamIMP.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

using registry::RegistryStore;
using registry::RegistryValue;

namespace {

// ReadFromStream takes the fields in the order WriteToStream puts them, and that order fixes the
// stored image. The defaults "default" and 1 let a test see whether a read touched the object.
struct Sample : QSStreamObject {
    std::string name = "default";
    std::int32_t number = 1;

    void ReadFromStream(QSIStream& s) override
    {
        s.ReadString(name);
        s.ReadInt32(number);
    }
    void WriteToStream(QSOStream& s) const override
    {
        s.WriteString(name);
        s.WriteInt32(number);
    }
};

using testsupport::Int32;

// The fixture empties the test folders before the test body runs, so a tag holds just what that
// test stored. mServices is built with the fixture, before SetUp, and lives until the test is
// over.
class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTestFolders(); }

    static std::string ObjectsKey() { return QWRegistryStreamIMP::GetObjectsKeyPath(); }

    // Puts raw bytes under a tag past the data store and adds no length, so the caller must build
    // the whole image, including a wrong one. A failed ASSERT here ends this helper, not the test
    // that called it.
    void StoreBytes(const std::string& tag, const std::string& bytes) const
    {
        RegistryStore store(TestFolders().registryFile);
        ASSERT_TRUE(store.CreateKey(ObjectsKey()));
        ASSERT_TRUE(store.SetValue(ObjectsKey(), tag, RegistryValue::FromBinary(bytes)));
    }

    // Opens the registry file afresh, so it sees what has reached the file. The result of
    // QueryValue is dropped; a test that must know whether the value exists has to query the store
    // itself.
    std::string StoredBytes(const std::string& tag) const
    {
        RegistryValue value;
        RegistryStore(TestFolders().registryFile).QueryValue(ObjectsKey(), tag, value);
        return value.bytes;
    }

    QSPrefsDataStore& Store() { return *QSPrefsDataStore::GetInstance(); }

    QWPlatformServices mServices;
};

// A spelling engine without lexicons: enough to exercise the options and languages.
using TestEngine = testsupport::SpellCheckEngineDouble;

// Registered from construction to destruction, so the place where it is declared decides what is
// counted. Declared after an engine, it misses what the engine posts while being built, and it is
// gone before that engine is destroyed.
class CountingObserver : public QSObserver {
public:
    CountingObserver() { QSNotificationCenter::GetCenter().AddObserver(this, kSpellingOptionsChangedNotification, nullptr); }
    ~CountingObserver() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification&) override { ++count; }
    int count = 0;
};

} // namespace

TEST_F(DataStoreTest, NeverWrittenTagReadsFalseAndLeavesTheObject)
{
    Sample sample;
    // A missing tag is an ordinary answer, not an exception, and the caller keeps its defaults.
    EXPECT_FALSE(Store().ReadObject(sample, "TooL"));
    EXPECT_EQ(sample.name, "default");
}

TEST_F(DataStoreTest, WrittenObjectReadsBackWithItsLengthFirst)
{
    Sample written;
    written.name = "abc";
    written.number = 0x01020304;
    Store().WriteObject(written, "FmaP");

    // The leading length counts the bytes after itself: 4 for the string's own length, 3 for "abc"
    // and 4 for the number give 11. The number has four different bytes, so a wrong byte order
    // would show.
    EXPECT_EQ(StoredBytes("FmaP"), Int32(11) + Int32(3) + "abc" + Int32(0x01020304));
    Sample read;
    ASSERT_TRUE(Store().ReadObject(read, "FmaP"));
    EXPECT_EQ(read.name, "abc");
    EXPECT_EQ(read.number, 0x01020304);
}

TEST_F(DataStoreTest, StoredImages)
{
    struct Row { const char* name; std::string bytes; bool found; const char* wantName; std::int32_t wantNumber; };
    // The return value tells whether an image was found, not whether fields were filled: length -1
    // gives true and an empty value false, yet both leave "default" and 1 in place.
    const Row rows[] = {
        {"length -1: nothing read", Int32(-1), true, "default", 1},
        {"empty value: not found", "", false, "default", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StoreBytes("Shct", r.bytes);
        Sample sample;
        EXPECT_EQ(Store().ReadObject(sample, "Shct"), r.found);
        EXPECT_EQ(sample.name, r.wantName);
        EXPECT_EQ(sample.number, r.wantNumber);
    }
}

TEST_F(DataStoreTest, DamagedImageThrowsFromReadAndIsKeptUntilReplaced)
{
    struct Row { const char* name; std::string bytes; };
    // In the first row the string claims 1000 bytes where two follow. In the second the object
    // claims 100 bytes where five follow: four of string length and the "z".
    const Row rows[] = {
        {"string longer than the value", Int32(8) + Int32(1000) + "ab"},
        {"object longer than the value", Int32(100) + Int32(1) + "z"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StoreBytes("TooL", r.bytes);
        Sample sample;
        EXPECT_THROW(Store().ReadObject(sample, "TooL"), QSException);
        // A failed read must not erase or rewrite the stored bytes. TryReadStoredObject meets the
        // same image and returns false where ReadObject throws.
        EXPECT_EQ(StoredBytes("TooL"), r.bytes);
        EXPECT_FALSE(TryReadStoredObject(sample, "TooL"));
    }
}

TEST_F(DataStoreTest, RegistryStreamWithoutWritesChangesNothing)
{
    // These four bytes are no valid object image, which does not matter here: the stream is opened
    // and closed without a read.
    StoreBytes("FmaP", "keep");
    { QWRegistryStreamIMP stream("FmaP"); }
    { QWRegistryStreamIMP stream("Nothing"); }
    EXPECT_EQ(StoredBytes("FmaP"), "keep");
    RegistryValue value;
    // Asks the store directly, because the test is about the value not existing, which StoredBytes
    // does not report. Closing an unused stream must not leave an empty value behind.
    EXPECT_FALSE(RegistryStore(TestFolders().registryFile).QueryValue(ObjectsKey(), "Nothing", value));
}

TEST_F(DataStoreTest, SpellingOptionsDefaultOnFirstRunAndSurviveARestart)
{
    {
        // The inner block ends this engine's life before the stored bytes are checked and the
        // second engine is built, which is how the test plays a restart.
        TestEngine first;
        EXPECT_TRUE(first.IsAutomaticSpellCheckingOn());
        EXPECT_TRUE(first.IsCheckRepeatedWordsOn());
        EXPECT_TRUE(first.IsCheckCapitalizationOn());
        EXPECT_EQ(first.GetSpellingLanguage(), "English (United States)");
        CountingObserver observer;
        first.SetCheckRepeatedWords(false);
        EXPECT_EQ(observer.count, 1);
    }
    // An empty text, then capitalisation, repeated words, automatic.
    const std::string flags = std::string("\0\0\0\0", 4) + std::string("\0\1\0\0\0\1", 6);
    // Ten bytes follow the length: four for the empty text and two for each of the three flags.
    // Capitalisation is 0 1, repeated words 0 0 after the change above, automatic 0 1. The
    // explicit sizes keep the NUL bytes in the strings.
    EXPECT_EQ(StoredBytes("SpeL"), Int32(10) + flags);

    TestEngine second;
    EXPECT_FALSE(second.IsCheckRepeatedWordsOn());
    EXPECT_TRUE(second.IsCheckCapitalizationOn());
    EXPECT_TRUE(second.IsAutomaticSpellCheckingOn());
}

TEST_F(DataStoreTest, SpellingOptionsFromShortOrDamagedValues)
{
    struct Row { const char* name; std::string stored; bool capitalization, repeated, automatic; };
    // Six bytes hold the empty text and one flag, so capitalisation is read as false and the two
    // absent flags stay true. With a seventh byte the next flag is cut, and then even the complete
    // capitalisation flag is given up: a damaged value yields the defaults as a whole, a short one
    // keeps what it holds.
    const Row rows[] = {
        {"only capitalisation stored", Int32(6) + std::string("\0\0\0\0\0\0", 6), false, true, true},
        {"string longer than the value", Int32(10) + Int32(5000) + std::string("\0\0\0\0\0\0", 6), true, true, true},
        {"flag cut in half", Int32(7) + std::string("\0\0\0\0\0\0\0", 7), true, true, true},
        {"garbage", "\x01", true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StoreBytes("SpeL", r.stored);
        {
            TestEngine engine;
            EXPECT_EQ(engine.IsCheckCapitalizationOn(), r.capitalization);
            EXPECT_EQ(engine.IsCheckRepeatedWordsOn(), r.repeated);
            EXPECT_EQ(engine.IsAutomaticSpellCheckingOn(), r.automatic);
        }
        // The value is replaced with a sound one when the engine goes.
        TestEngine again;
        // 14 is the 4-byte length plus the 10 bytes of a full set of options. The engine in the
        // block above must be destroyed first, since that is when the replacement is written.
        EXPECT_EQ(StoredBytes("SpeL").size(), 14u);
    }
}

TEST_F(DataStoreTest, SpellingLanguageMustBeInstalled)
{
    // The folder name is the language name. The readme.txt beside it is a plain file, there to
    // show that a matching name is not enough.
    WriteTestFile(TestFolders().commonData + "Tavrin/Spelling and Thesaurus/1/English (United Kingdom)/main.qsict", "x");
    WriteTestFile(TestFolders().commonData + "Tavrin/Spelling and Thesaurus/1/readme.txt", "x");
    TestEngine engine;
    CountingObserver observer;

    EXPECT_FALSE(engine.SetSpellingLanguage("Klingon"));
    EXPECT_FALSE(engine.SetSpellingLanguage("readme.txt"));
    EXPECT_EQ(engine.GetSpellingLanguage(), "English (United States)");
    // A refused language is turned down before the engine is closed, so the current one goes on
    // working and observers hear nothing.
    EXPECT_EQ(engine.closes, 0);
    EXPECT_EQ(observer.count, 0);

    EXPECT_TRUE(engine.SetSpellingLanguage("English (United Kingdom)"));
    // Choosing the current spelling language again is not skipped: it closes, opens and notifies
    // once more, hence the counts of 2 below.
    EXPECT_TRUE(engine.SetSpellingLanguage("English (United Kingdom)"));
    EXPECT_EQ(engine.GetSpellingLanguage(), "English (United Kingdom)");
    EXPECT_EQ(engine.closes, 2);
    EXPECT_EQ(engine.opens, 2);
    EXPECT_EQ(observer.count, 2);
}

TEST_F(DataStoreTest, ThesaurusLanguageFallsBackToTheFirstInstalled)
{
    TestEngine engine;
    EXPECT_EQ(engine.GetThesaurusLanguage(), "English (United States)");
    engine.thesaurusLanguages = {"Spanish", "French"};
    // "French" stands second in the list but first in the alphabet, so the fallback does not
    // simply take the front element.
    EXPECT_EQ(engine.GetThesaurusLanguage(), "French");

    // French is already the language in effect through the fallback, so setting it must not close
    // the engine. The change to Spanish costs one close and one open. The spelling language
    // behaves differently and reopens even when unchanged.
    engine.SetThesaurusLanguage("French");
    EXPECT_EQ(engine.closes, 0);
    engine.SetThesaurusLanguage("Spanish");
    EXPECT_EQ(engine.closes, 1);
    EXPECT_EQ(engine.opens, 1);
    EXPECT_EQ(engine.GetThesaurusLanguage(), "Spanish");
}
