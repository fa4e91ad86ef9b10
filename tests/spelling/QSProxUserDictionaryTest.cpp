// The user dictionary: Learn makes the file, words survive reopening, removal and replacement of the list.
#include "QSProxUserDictionary.h"
#include "FileBytes.h"
#include "SpellingTestFixture.h"


// Teaches the user dictionary words through the engine, then compares three views of the result:
// the word list, the bytes of the file and the verdict of CheckWord. Words are passed in a
// single-byte encoding, while the file holds UTF-8 with one word to a line. The first call of
// Engine() makes and opens the engine, so a test that needs something special on disk at opening
// must put it there before that call.
TEST_F(SpellingTest, LearnMakesTheFileAndSurvivesReopening)
{
    const std::string path = UserDictionaryPath(kDefaultLanguage);
    ASSERT_TRUE(Engine().IsUserDictionaryAvailable());
    QSUserDictionary* dictionary = Engine().GetUserDictionary();
    EXPECT_TRUE(dictionary->AddWord("tavrin?"));
    EXPECT_TRUE(dictionary->AddWord("'Caf\xE9s'"));
    EXPECT_EQ(testsupport::ReadAll(path), "tavrin\nCaf\xC3\xA9s\n");
    EXPECT_EQ(Engine().CheckWord("Tavrin", kFirst), kSpellNoProblem);

    Engine().Close();
    Engine().Open();
    EXPECT_EQ(Engine().GetUserDictionary()->GetWords(), (std::vector<std::string>{"tavrin", "Caf\xE9s"}));
    // The word itself is known; its small letter at the start of a paragraph is what gets
    // reported.
    EXPECT_EQ(Engine().CheckWord("tavrin.", kFirst), kSpellCapitalization);
    EXPECT_EQ(Engine().CheckWord("Caf\xE9s", kFirst), kSpellNoProblem);
}

TEST_F(SpellingTest, RemovingALearnedWordDoesNotForbidADictionaryWord)
{
    QSUserDictionary* dictionary = Engine().GetUserDictionary();
    EXPECT_TRUE(dictionary->AddWord("cat"));
    EXPECT_TRUE(dictionary->RemoveWord("cat"));
    EXPECT_FALSE(dictionary->RemoveWord("cat"));
    EXPECT_TRUE(dictionary->GetWords().empty());
    // "cat" is also in the fixture's main dictionary, so removal must only undo the learning.
    EXPECT_EQ(Engine().CheckWord("Cat", kFirst), kSpellNoProblem);
}

TEST_F(SpellingTest, SetWordsReplacesTheList)
{
    QSUserDictionary* dictionary = Engine().GetUserDictionary();
    dictionary->AddWord("alpha");
    dictionary->AddWord("beta");
    dictionary->SetWords({"gamma", "delta."});
    EXPECT_EQ(dictionary->GetWords(), (std::vector<std::string>{"gamma", "delta"}));
    // "alpha" is not in the fixture dictionary, so only the old list could have made it pass.
    EXPECT_EQ(Engine().CheckWord("Alpha", kFirst), kSpellMisspelled);
    dictionary->SetWords({});
    EXPECT_TRUE(dictionary->GetWords().empty());
    EXPECT_EQ(testsupport::ReadAll(UserDictionaryPath(kDefaultLanguage)), "");
}

TEST_F(SpellingTest, SetWordsStopsWhenTheFileCannotBeWritten)
{
    QSUserDictionary* dictionary = Engine().GetUserDictionary();
    dictionary->AddWord("alpha");
    dictionary->AddWord("beta");
    const QString path = QString::fromStdString(UserDictionaryPath(kDefaultLanguage));
    QFile::remove(path);
    // A folder now stands at the file's path, so it cannot be opened for writing. The file has to
    // go first, as mkpath cannot make a folder over it.
    QDir().mkpath(path + "/blocked");
    dictionary->SetWords({"gamma"});
    // The old list stays whole when the new one cannot be saved.
    EXPECT_EQ(dictionary->GetWords(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_FALSE(dictionary->AddWord("gamma"));
}

TEST_F(SpellingTest, EachLanguageKeepsItsOwnDictionary)
{
    Engine().GetUserDictionary()->AddWord("zorb");
    ASSERT_TRUE(Engine().SetSpellingLanguage(kSecondLanguage));
    EXPECT_EQ(Engine().CheckWord("Zorb", kFirst), kSpellMisspelled);
    Engine().GetUserDictionary()->AddWord("blick");
    EXPECT_EQ(testsupport::ReadAll(UserDictionaryPath(kSecondLanguage)), "blick\n");
    EXPECT_EQ(testsupport::ReadAll(UserDictionaryPath(kDefaultLanguage)), "zorb\n");
}

TEST_F(SpellingTest, UnreadableDictionaryFileIsNotAvailable)
{
    // Must come before the first Engine() call, which opens the engine.
    QDir().mkpath(QString::fromStdString(UserDictionaryPath(kDefaultLanguage)));
    EXPECT_TRUE(Engine().IsSpellingAvailable());
    EXPECT_FALSE(Engine().IsUserDictionaryAvailable());
    QSUserDictionary* dictionary = Engine().GetUserDictionary();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dictionary->AddWord("word"));
    EXPECT_TRUE(dictionary->GetWords().empty());
}
