// Hunspell and MyThes behind our dictionary and thesaurus types, on fixture files and the installed en-US ones.
#include "DictionaryFixtures.h"
#include "LanguageCatalog.h"
#include "SpellDictionary.h"
#include "Thesaurus.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace linguistic;

namespace {

// Runs the spelling dictionary and thesaurus on small files written to a temporary folder, then on
// the English files installed on the system. Open gives a null result when a file is missing or
// its character set is unsupported, so tests assert the result before using it. Suggestions are
// searched for one expected word, since their order and number are left to Hunspell.
bool Holds(const std::vector<std::string>& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

TEST(SpellDictionary, FixtureWordsAndSuggestions)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/";
    testsupport::WriteFixtureDictionary(folder, "xx");
    // The first line of a Hunspell word file is the number of words, here 1, and not a word
    // itself.
    testsupport::WriteFixtureFile(folder + "extra.dic", "1\nfemur\n");
    EXPECT_FALSE(SpellDictionary::Open(folder + "missing.aff", folder + "xx.dic"));
    EXPECT_FALSE(SpellDictionary::Open(folder + "xx.aff", folder + "missing.dic"));

    auto dictionary = SpellDictionary::Open(folder + "xx.aff", folder + "xx.dic");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->GetCharset(), kCharsetUtf8);
    EXPECT_TRUE(dictionary->Check("caf\xC3\xA9"));
    EXPECT_TRUE(dictionary->Check("Hello"));
    EXPECT_TRUE(dictionary->Check("end."));
    // Checked before and after the extra file is added, so the later success can only come from
    // AddWordFile.
    EXPECT_FALSE(dictionary->Check("femur"));
    EXPECT_TRUE(dictionary->AddWordFile(folder + "extra.dic"));
    EXPECT_TRUE(dictionary->Check("femur"));
    EXPECT_FALSE(dictionary->AddWordFile(folder + "missing.dic"));
    EXPECT_TRUE(Holds(dictionary->Suggest("helo"), "hello"));
}

TEST(SpellDictionary, AffixFileInAnUnsupportedSet)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/";
    // SET names the encoding of the affix and word files. KOI8-R has no matching Charset value, so
    // Open has to refuse files that are otherwise present.
    testsupport::WriteFixtureFile(folder + "ru.aff", "SET KOI8-R\n");
    testsupport::WriteFixtureFile(folder + "ru.dic", "1\nx\n");
    EXPECT_FALSE(SpellDictionary::Open(folder + "ru.aff", folder + "ru.dic"));
}

TEST(Thesaurus, FixtureMeaningsAndRelatedEntries)
{
    QTemporaryDir temp;
    const std::string folder = temp.path().toStdString() + "/";
    testsupport::WriteThesaurus(folder, "th", testsupport::FixtureThesaurusEntries());
    auto thesaurus = Thesaurus::Open(folder + "th.idx", folder + "th.dat");
    ASSERT_TRUE(thesaurus);

    // The capital is deliberate: lookup ignores case and finds the entry "bright". It does need
    // the whole word, as "brigh" below finds nothing.
    const std::vector<ThesaurusMeaning> meanings = thesaurus->LookUp("Bright");
    // An assertion rather than an expectation, because the lines below index both meanings and
    // would read past the end of a shorter result.
    ASSERT_EQ(meanings.size(), 2u);
    EXPECT_EQ(meanings[0].heading, "adj");
    EXPECT_EQ(meanings[0].definition, "bright");
    EXPECT_EQ(meanings[0].lists[kSynonyms], (std::vector<std::string>{"brilliant", "shining"}));
    EXPECT_EQ(meanings[0].lists[kAntonyms], std::vector<std::string>{"dull"});
    EXPECT_EQ(meanings[1].definition, "smart");
    EXPECT_EQ(meanings[1].lists[kRelated], std::vector<std::string>{"clever"});
    EXPECT_EQ(meanings[1].lists[kCompareTo], std::vector<std::string>{"thinker"});
    EXPECT_TRUE(thesaurus->LookUp("brigh").empty());
    EXPECT_TRUE(thesaurus->LookUp("").empty());

    EXPECT_EQ(thesaurus->RelatedEntries("brig"), (std::vector<std::string>{"bright", "brightness"}));
    // Related entries need only share a beginning with the word asked for. "brightest" is longer
    // than "bright" and neither entry starts with it, yet both are found; "br" finds nothing
    // although both entries start with it.
    EXPECT_EQ(thesaurus->RelatedEntries("brightest"), (std::vector<std::string>{"bright", "brightness"}));
    EXPECT_TRUE(thesaurus->RelatedEntries("xyz").empty());
    EXPECT_TRUE(thesaurus->RelatedEntries("br").empty());
}

TEST(Thesaurus, ParseThesaurusIndex)
{
    // The index holds an encoding line, a count line and then one "word|offset" line per entry.
    // Words come back in file order, b before a, without their offsets; an entry with no word is
    // dropped, and a last line without a line end still counts.
    const struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> want;
    } rows[] = {
        {"empty", "", {}},
        {"header only", "UTF-8\n2\n", {}},
        {"entries", "UTF-8\n2\nb|10\na|20\n", {"b", "a"}},
        {"no line end", "UTF-8\nword|1", {"word"}},
        {"empty entry word", "UTF-8\n|5\n", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ParseThesaurusIndex(r.bytes), r.want);
    }
}

TEST(InstalledDictionaries, EnglishChecksSuggestsAndFindsMeanings)
{
    // This test depends on the machine: it fails unless the US English Hunspell and MyThes files
    // are installed in these folders.
    LanguageCatalog catalog;
    catalog.AddSystemFolders("/usr/share/hunspell/", "/usr/share/mythes/");
    const LanguageFiles* english = catalog.Find("English (United States)");
    ASSERT_TRUE(english);
    auto dictionary = SpellDictionary::Open(english->affixFile, english->wordsFile);
    ASSERT_TRUE(dictionary);
    EXPECT_TRUE(dictionary->Check("receive"));
    EXPECT_FALSE(dictionary->Check("recieve"));
    EXPECT_TRUE(Holds(dictionary->Suggest("recieve"), "receive"));
    auto thesaurus = Thesaurus::Open(english->thesaurusIndex, english->thesaurusData);
    ASSERT_TRUE(thesaurus);
    EXPECT_FALSE(thesaurus->LookUp("happy").empty());
}
