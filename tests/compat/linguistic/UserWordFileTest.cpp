// The user-dictionary file: how it is read, made on the first word, rewritten, and what a failed write leaves.
#include "DictionaryFixtures.h"
#include "UserWordFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace linguistic;
using testsupport::ReadFixtureFile;

TEST(UserWordFile, ParseUserWords)
{
    // The rows set the reading rules: carriage returns come off the end of a line, byte-order
    // marks off its start even when repeated or on a later line, and a line left empty is no word.
    // A repeated word keeps its first place. The row with a nul byte gives its lengths, because a
    // plain literal would end at the nul.
    const struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> want;
    } rows[] = {
        {"empty", "", {}},
        {"one word without line end", "word", {"word"}},
        {"carriage returns", "one\r\ntwo\r\n", {"one", "two"}},
        {"empty lines", "\n\none\n\n", {"one"}},
        {"byte-order mark", "\xEF\xBB\xBFone\n", {"one"}},
        {"repeats kept once", "a\nb\na\n", {"a", "b"}},
        {"a lone carriage return is no word", "\r\n", {}},
        {"fuzz: word ending in two carriage returns", "a\r\r", {"a"}},
        {"fuzz: byte-order mark starting a later line", "\n\xEF\xBB\xBFthree\x1a", {"three\x1a"}},
        {"byte-order mark alone", "\xEF\xBB\xBF\xEF\xBB\xBF\n", {}},
        {"long word", std::string(1000, 'x') + "\n", {std::string(1000, 'x')}},
        {"nul bytes kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ParseUserWords(r.bytes), r.want);
    }
}

TEST(UserWordFile, FirstWordMakesFileAndFoldersAndSurvivesReopening)
{
    QTemporaryDir temp;
    // Neither a nor b exists yet. Open has to succeed all the same and create nothing, which the
    // next checks confirm before a word is added.
    const std::string path = temp.path().toStdString() + "/a/b/User Dictionary.qsdct";
    auto file = UserWordFile::Open(path, kCharsetLatin1);
    ASSERT_TRUE(file);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    EXPECT_TRUE(file->GetWords().empty());

    const std::string longWord(300, 'q');
    // The word comes in as the single Latin-1 byte E9 and stands in the file as the UTF-8 pair C3
    // A9, so the charset given to Open governs the words in memory and not the file.
    EXPECT_TRUE(file->Add("caf\xE9"));
    EXPECT_TRUE(file->Add(longWord));
    // A word already held counts as success but adds no second line, as the file content below
    // shows.
    EXPECT_TRUE(file->Add("caf\xE9"));
    EXPECT_FALSE(file->Add(""));
    // The file holds one word a line, so a word with a line break would come back as two.
    EXPECT_FALSE(file->Add("two\nlines"));
    EXPECT_EQ(ReadFixtureFile(path), "caf\xC3\xA9\n" + longWord + "\n");

    // A second object on the same path has only the file to read from, so its words prove what was
    // stored.
    auto reopened = UserWordFile::Open(path, kCharsetLatin1);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetWords(), (std::vector<std::string>{"caf\xE9", longWord}));
    // Matching follows the word list's case rule: the lower-case entry also covers its capitalised
    // form.
    EXPECT_TRUE(reopened->Accepts("Caf\xE9"));
    EXPECT_TRUE(reopened->Remove("caf\xE9"));
    EXPECT_FALSE(reopened->Remove("caf\xE9"));
    EXPECT_FALSE(reopened->Accepts("caf\xE9"));
    EXPECT_EQ(ReadFixtureFile(path), longWord + "\n");
}

TEST(UserWordFile, FailedWriteChangesNothing)
{
    QTemporaryDir temp;
    const std::string path = temp.path().toStdString() + "/User Dictionary.qsdct";
    testsupport::WriteFixtureFile(path, "kept\n");
    auto file = UserWordFile::Open(path, kCharsetUtf8);
    ASSERT_TRUE(file);
    // The file becomes a folder: no write can replace it (not even as root).
    QFile::remove(QString::fromStdString(path));
    // The folder inside makes the path a folder that is not empty, which a rename cannot replace
    // either.
    QDir().mkpath(QString::fromStdString(path + "/inside"));
    EXPECT_FALSE(file->Add("new"));
    EXPECT_FALSE(file->Remove("kept"));
    // Memory has to agree with the last good file: the refused word is not kept, and the word
    // whose removal failed is still there.
    EXPECT_EQ(file->GetWords(), std::vector<std::string>{"kept"});
    EXPECT_FALSE(file->Accepts("new"));
    EXPECT_TRUE(file->Accepts("kept"));
}

TEST(UserWordFile, UnreadablePathIsNoDictionary)
{
    QTemporaryDir temp;
    // The path exists but is a folder, so Open gives no object. That differs from a path where
    // nothing exists yet, which opens as an empty dictionary.
    EXPECT_FALSE(UserWordFile::Open(temp.path().toStdString(), kCharsetUtf8));
}
