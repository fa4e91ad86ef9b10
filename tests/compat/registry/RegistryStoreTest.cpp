// Tests of the registry store: keys, case, persistence and damaged files.
#include "RegistryStore.h"
#include "FileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using registry::RegistryStore;
using registry::RegistryValue;

namespace {

const char kPrefs[] = "Software\\Tavrin\\Tavrin AV\\2.5\\Preferences";

// Google Test builds a new fixture for each test, so each one starts with its own empty folder,
// which QTemporaryDir removes afterwards.
class RegistryStoreTest : public ::testing::Test {
protected:
    // The fixture does not create config/Tavrin, so a CreateKey that succeeds here has also made
    // the folders above the file.
    std::string StorePath() const { return mFolder.path().toStdString() + "/config/Tavrin/store.registry"; }

    void WriteRaw(const std::string& bytes) const
    {
        testsupport::WriteAll(StorePath(), bytes);
    }

    QTemporaryDir mFolder;
};

} // namespace

TEST_F(RegistryStoreTest, CreateKeyMakesParentsAndTheFile)
{
    RegistryStore store(StorePath());
    EXPECT_FALSE(store.WasDamaged());
    ASSERT_TRUE(store.CreateKey(kPrefs));
    EXPECT_TRUE(store.KeyExists("Software\\Tavrin"));
    EXPECT_TRUE(store.KeyExists(kPrefs));
    EXPECT_FALSE(store.KeyExists("Software\\Other"));

    // The first store is still open at this point, so the keys must reach the file during
    // CreateKey itself and not when the store is destroyed.
    RegistryStore again(StorePath());
    EXPECT_TRUE(again.KeyExists("Software\\Tavrin\\Tavrin AV"));
}

TEST_F(RegistryStoreTest, NamesAreComparedWithoutCase)
{
    RegistryStore store(StorePath());
    ASSERT_TRUE(store.CreateKey(kPrefs));
    ASSERT_TRUE(store.SetValue(kPrefs, "FirstRun", RegistryValue::FromString("true")));
    // Differs from the key made above in case and by a trailing backslash, yet must overwrite the
    // same value; the query below adds a leading backslash instead. If either spelling made a
    // separate entry, the query would return "true" or fail.
    ASSERT_TRUE(store.SetValue("SOFTWARE\\tavrin\\TAVRIN AV\\2.5\\preferences\\", "FIRSTRUN",
                               RegistryValue::FromString("false")));

    RegistryValue value;
    ASSERT_TRUE(store.QueryValue("\\software\\tavrin\\tavrin av\\2.5\\PREFERENCES", "firstrun", value));
    EXPECT_EQ(value, RegistryValue::FromString("false"));
}

TEST_F(RegistryStoreTest, SetValueNeedsAnExistingKey)
{
    RegistryStore store(StorePath());
    // Setting a value does not create its key on the way: callers must call CreateKey first.
    EXPECT_FALSE(store.SetValue(kPrefs, "FirstRun", RegistryValue::FromString("true")));
    RegistryValue value;
    EXPECT_FALSE(store.QueryValue(kPrefs, "FirstRun", value));
}

TEST_F(RegistryStoreTest, ASecondStoreSeesWhatTheFirstWrote)
{
    {
        RegistryStore first(StorePath());
        ASSERT_TRUE(first.CreateKey(kPrefs));
        ASSERT_TRUE(first.SetValue(kPrefs, "TeleprompterLineBreaks", RegistryValue::FromDword(3)));
        // The explicit length keeps the leading zero byte, which would otherwise end the string
        // and store nothing.
        ASSERT_TRUE(first.SetValue(kPrefs, "SpeL", RegistryValue::FromBinary(std::string("\0\1", 2))));
    }
    RegistryStore second(StorePath());
    RegistryValue value;
    std::int32_t n = 0;
    ASSERT_TRUE(second.QueryValue(kPrefs, "TeleprompterLineBreaks", value));
    ASSERT_TRUE(value.GetDword(n));
    EXPECT_EQ(n, 3);
    // Asks for "SpeL" in lower case, so names must also compare without case after being read back
    // from the file.
    ASSERT_TRUE(second.QueryValue(kPrefs, "spel", value));
    EXPECT_EQ(value, RegistryValue::FromBinary(std::string("\0\1", 2)));
}

TEST_F(RegistryStoreTest, DamagedFileStartsEmptyAndIsReplacedOnWrite)
{
    {
        RegistryStore first(StorePath());
        ASSERT_TRUE(first.CreateKey(kPrefs));
    }
    // Overwrites a valid file that held kPrefs, after the store that wrote it has gone out of
    // scope.
    WriteRaw("TAVRREG1 this is not what was written");

    RegistryStore store(StorePath());
    EXPECT_TRUE(store.WasDamaged());
    EXPECT_FALSE(store.KeyExists(kPrefs));
    // The damaged store opened with no keys, so kPrefs has to be created again before SetValue can
    // succeed.
    ASSERT_TRUE(store.CreateKey(kPrefs));
    ASSERT_TRUE(store.SetValue(kPrefs, "HelpTags", RegistryValue::FromString("true")));

    RegistryStore after(StorePath());
    // A fresh store reads the file without reporting damage, which shows that the writes replaced
    // the bad bytes instead of adding to them.
    EXPECT_FALSE(after.WasDamaged());
    RegistryValue value;
    EXPECT_TRUE(after.QueryValue(kPrefs, "HelpTags", value));
}

TEST_F(RegistryStoreTest, FailedWriteLeavesTheStoreUnchanged)
{
    // The store's folder is a plain file, so nothing can be written below it.
    const std::string blocked = mFolder.path().toStdString() + "/blocked";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the store is opened below it.
    std::ofstream(blocked) << "x";
    RegistryStore store(blocked + "/store.registry");
    EXPECT_FALSE(store.CreateKey(kPrefs));
    // The key must not stay in memory when its write failed; otherwise this store would report a
    // key that no later store could read.
    EXPECT_FALSE(store.KeyExists(kPrefs));
}
