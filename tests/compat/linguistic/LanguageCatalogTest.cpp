// Finding languages in language folders and in the system's shared dictionary folders.
#include "DictionaryFixtures.h"
#include "LanguageCatalog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace linguistic;

namespace {

// gtest builds a new fixture object for each test, so each starts with a folder of its own.
// QTemporaryDir deletes the folder with the object, and files written by one test cannot reach the
// next.
class LanguageCatalogTest : public ::testing::Test {
protected:
    // The ending slash belongs to the result: the tests append names straight to it, as in Root()
    // + "spelling/".
    std::string Root() const { return mTemp.path().toStdString() + "/"; }

private:
    QTemporaryDir mTemp;
};

} // namespace

TEST(LanguageNames, FromLocaleCodes)
{
    // A code without a country gives the bare language name, so fr becomes French with no
    // brackets. Both the empty code and one that is no locale give an empty name and not the code
    // itself.
    const struct Row {
        const char* code;
        std::string want;
    } rows[] = {
        {"en_US", "English (United States)"},
        {"en_GB", "English (United Kingdom)"},
        {"de_DE", "German (Germany)"},
        {"fr", "French"},
        {"", ""},
        {"zz_not_a_code", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(LanguageNameOfCode(r.code), r.want);
    }
}

TEST_F(LanguageCatalogTest, LanguageFolders)
{
    // The folder name becomes the language name here, whatever the codes of the files inside it.
    const std::string root = Root() + "spelling/";
    testsupport::WriteFixtureLanguage(root + "Fixture/");
    testsupport::WriteFixtureDictionary(root + "Fixture/", "zz_extra");  // a second pair counts as extra words
    testsupport::WriteFixtureFile(root + "Fixture/medical.dic", "1\nfemur\n");
    // A word list with no affix file beside it: the language is still entered in the catalog, but
    // does not count as a spelling language.
    testsupport::WriteFixtureFile(root + "No Affix/words.dic", "1\nword\n");
    testsupport::WriteThesaurus(root + "Thesaurus Only/", "th", testsupport::FixtureThesaurusEntries());
    // This list lies in the root and not in a folder of its own, so it makes no language.
    testsupport::WriteFixtureFile(root + "loose.dic", "1\nword\n");

    LanguageCatalog catalog;
    catalog.AddLanguageFolders(root);
    EXPECT_EQ(catalog.SpellingLanguages(), std::vector<std::string>{"Fixture"});
    EXPECT_EQ(catalog.ThesaurusLanguages(), (std::vector<std::string>{"Fixture", "Thesaurus Only"}));
    const LanguageFiles* fixture = catalog.Find("Fixture");
    // Stops the test on a null result, because the lines below read through the pointer.
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->affixFile, root + "Fixture/xx_XX.aff");
    EXPECT_EQ(fixture->wordsFile, root + "Fixture/xx_XX.dic");
    // The extra lists are expected in name order, although zz_extra was written before medical.
    // The list medical.dic has no affix file and still counts, while zz_extra brings one that
    // makes no second main dictionary.
    EXPECT_EQ(fixture->extraWordsFiles,
              (std::vector<std::string>{root + "Fixture/medical.dic", root + "Fixture/zz_extra.dic"}));
    EXPECT_EQ(fixture->thesaurusIndex, root + "Fixture/th_xx_XX.idx");
    EXPECT_FALSE(catalog.Find("No Affix")->HasSpelling());
    EXPECT_FALSE(catalog.Find("loose"));
}

TEST_F(LanguageCatalogTest, SystemFoldersNamedByCode)
{
    // In system folders the language comes from the file name, so de_DE turns into "German
    // (Germany)".
    testsupport::WriteFixtureDictionary(Root() + "hunspell/", "de_DE");
    testsupport::WriteFixtureFile(Root() + "hunspell/xx_nolang.dic", "1\nword\n");
    testsupport::WriteFixtureFile(Root() + "hunspell/fr_FR.dic", "1\nmot\n");  // no affix file
    // The code sits between th_ and an optional ending: th_de_DE_v2 joins the entry made by the
    // de_DE dictionary, and th_en_GB, which has no dictionary here, makes an entry with a
    // thesaurus alone.
    testsupport::WriteThesaurus(Root() + "mythes/", "th_de_DE_v2", testsupport::FixtureThesaurusEntries());
    testsupport::WriteThesaurus(Root() + "mythes/", "th_en_GB", testsupport::FixtureThesaurusEntries());

    LanguageCatalog catalog;
    // A folder that does not exist adds nothing and does not keep the system folders from being
    // read after it.
    catalog.AddLanguageFolders(Root() + "missing/");
    catalog.AddSystemFolders(Root() + "hunspell/", Root() + "mythes/");
    EXPECT_EQ(catalog.SpellingLanguages(), std::vector<std::string>{"German (Germany)"});
    EXPECT_EQ(catalog.ThesaurusLanguages(),
              (std::vector<std::string>{"English (United Kingdom)", "German (Germany)"}));
    EXPECT_EQ(catalog.Find("German (Germany)")->thesaurusData, Root() + "mythes/th_de_DE_v2.dat");
}

TEST_F(LanguageCatalogTest, VariableReplacesEveryOtherPlace)
{
    // The variable names the parent folder, so the language is the subfolder one level below it.
    testsupport::WriteFixtureLanguage(Root() + "Only Here/");
    ::setenv("TAVRIN_AV_SPELLING", Root().c_str(), 1);
    // The variable is set for this call and removed before the check. The environment belongs to
    // the whole process, so a value left behind would change what later tests find.
    const LanguageCatalog catalog = LanguageCatalog::Installed(std::string());
    ::unsetenv("TAVRIN_AV_SPELLING");
    EXPECT_EQ(catalog.SpellingLanguages(), std::vector<std::string>{"Only Here"});
}

// The machine's own dictionaries (hunspell-en-us, mythes-en-us) give the default language.
TEST_F(LanguageCatalogTest, InstalledEnglishIsTheDefaultLanguage)
{
    ::unsetenv("TAVRIN_AV_SPELLING");
    // The variable has to be unset first, since with it Installed would not look in the machine's
    // folders.
    const LanguageCatalog catalog = LanguageCatalog::Installed(std::string());
    const LanguageFiles* english = catalog.Find("English (United States)");
    ASSERT_TRUE(english);
    EXPECT_TRUE(english->HasSpelling());
    EXPECT_TRUE(english->HasThesaurus());
}
