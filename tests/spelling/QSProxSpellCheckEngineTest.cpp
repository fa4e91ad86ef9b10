// The spelling engine: word checks in context, suggestions, Skip All, languages, the thesaurus.
#include "QSSpellingFolders.h"
#include "QSUserDictionary.h"
#include "SpellingTestFixture.h"

#include <algorithm>
#include <vector>

namespace {

// Compares exact bytes, so case counts and an accented word must be in the program's code page.
bool Holds(const std::vector<std::string>& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

using Words = std::vector<std::pair<std::string, QSSpellWordContext>>;

// Checks the words in order and answers the result of the last.
int CheckLast(QSProxSpellCheckEngine& engine, const Words& words)
{
    // The engine remembers the word before, so repeats show only when the words pass through it in
    // order. The results of the earlier words are dropped, and an empty list gives
    // kSpellNoProblem.
    int result = kSpellNoProblem;
    for (const auto& [word, context] : words)
        result = engine.CheckWord(word, context);
    return result;
}

// Letters only: words with digits pass anyway.
std::string LetterWord(int n)
{
    // Writes n in base 26 with the lowest digit first: 0 gives "q", 1 gives "qb", 26 gives "qab"
    // and 27 gives "qbb". The last letter added is never "a", so two different numbers never give
    // the same word.
    std::string word = "q";
    for (; n > 0; n /= 26)
        word += static_cast<char>('a' + n % 26);
    return word;
}

} // namespace

TEST_F(SpellingTest, CheckWordInContext)
{
    // One character over the longest length that is still checked. The rows with 100 and 101
    // characters pin the limit from both sides.
    const std::string longWord(101, 'a');
    // Some rows pin less obvious rules. "end" followed by "End" is a repeat, so case does not
    // matter there. A word too long to be checked still takes its place as the word before, so
    // "The" and "the" on either side of it are no repeat.
    const struct Row {
        const char* name;
        Words words;
        int want;  // of the last word
    } rows[] = {
        {"misspelt", {{"Helo", kFirst}}, kSpellMisspelled},
        {"known word", {{"Hello", kFirst}}, kSpellNoProblem},
        {"capitalisation at a paragraph's start", {{"hello", kFirst}}, kSpellCapitalization},
        {"lower case inside a sentence", {{"The", kFirst}, {"cat", kMid}, {"sat", kMid}}, kSpellNoProblem},
        {"a range that starts inside a sentence", {{"on", kRangeInSentence}}, kSpellNoProblem},
        {"capitalisation after a full stop", {{"The", kFirst}, {"end", kMid}, {"the", kAfterFullStop}},
         kSpellCapitalization},
        {"capitalisation after an exclamation mark", {{"Go", kFirst}, {"end", kAfterMark}}, kSpellCapitalization},
        {"repeat in a sentence", {{"The", kFirst}, {"cat", kMid}, {"cat", kMid}}, kSpellRepeatedWord},
        {"repeat after a full stop is reported", {{"The", kFirst}, {"end", kMid}, {"End", kAfterFullStop}},
         kSpellRepeatedWord},
        {"repeat after an exclamation or question mark passes", {{"Go", kFirst}, {"Go", kAfterMark}},
         kSpellNoProblem},
        {"no repeat across a new range", {{"cat", kMid}, {"cat", kRangeInSentence}}, kSpellNoProblem},
        {"digits pass", {{"The", kFirst}, {"xq42", kMid}}, kSpellNoProblem},
        {"101-character word is not checked", {{"The", kFirst}, {longWord, kMid}}, kSpellNoProblem},
        {"100-character word is checked", {{"The", kFirst}, {std::string(100, 'a'), kMid}}, kSpellMisspelled},
        {"a skipped long word stands between two words", {{"The", kFirst}, {longWord, kMid}, {"the", kMid}},
         kSpellNoProblem},
        {"accented word crosses to the dictionary's set", {{"The", kFirst}, {"caf\xE9", kMid}}, kSpellNoProblem},
        {"misspelt word after a sentence end is misspelt", {{"Go", kFirst}, {"Gox", kAfterMark}}, kSpellMisspelled},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CheckLast(Engine(), r.words), r.want);
    }
}

TEST_F(SpellingTest, StartOfTextResetsTheContextBeforeAnythingIsTurnedAway)
{
    // Leaves "the" as the word before. The next call starts a new text with a word too long to be
    // checked, and must still clear it, or the third call would report a repeat.
    EXPECT_EQ(Engine().CheckWord("the", kRangeInSentence), kSpellNoProblem);
    EXPECT_EQ(Engine().CheckWord(std::string(101, 'x'), kRangeInSentence), kSpellNoProblem);
    EXPECT_EQ(Engine().CheckWord("the", kMid), kSpellNoProblem) << "no repeat of the word before the new text";
    // The same for an empty word: it clears the "the" of the call before, so the next "the"
    // passes.
    EXPECT_EQ(Engine().CheckWord("", kRangeInSentence), kSpellNoProblem);
    EXPECT_EQ(Engine().CheckWord("the", kMid), kSpellNoProblem);
    // The counter-check: with no new text in between, the second "the" is a repeat.
    EXPECT_EQ(Engine().CheckWord("the", kMid), kSpellRepeatedWord);
}

TEST_F(SpellingTest, SuggestionsComeBackInTheProgramsCodePage)
{
    EXPECT_TRUE(Holds(Engine().GetSuggestions("helo"), "hello"));
    // The byte E9 is the accented e in a single-byte Latin code page. A suggestion in UTF-8 would
    // have two bytes there and would not match.
    EXPECT_TRUE(Holds(Engine().GetSuggestions("cafe"), "caf\xE9"));
    EXPECT_TRUE(Engine().GetSuggestions("").empty());
}

TEST_F(SpellingTest, SkipAllLastsUntilTheNextOpen)
{
    // Punctuation at the ends does not count, neither when a word is put on the list nor when it
    // is checked: "Zork." lets both "Zork" and "Zork!" pass. A lone apostrophe has no letters to
    // keep, yet the call still answers true.
    EXPECT_TRUE(Engine().IgnoreWord("Zork."));
    EXPECT_TRUE(Engine().IgnoreWord("'blarg'"));
    EXPECT_TRUE(Engine().IgnoreWord("'"));
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"Zork", kMid}}), kSpellNoProblem);
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"Zork!", kMid}}), kSpellNoProblem);
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"blarg", kMid}}), kSpellNoProblem);
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"zork", kMid}}), kSpellMisspelled);  // learnt with a capital
    // The list lives only as long as the engine is open, so after closing and opening again "Zork"
    // is misspelt.
    Engine().Close();
    Engine().Open();
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"Zork", kMid}}), kSpellMisspelled);
}

TEST_F(SpellingTest, IgnoreListGrowsPastItsFirstCapacity)
{
    // Ten words more than one step, so the list has to grow while it is being filled.
    const int count = static_cast<int>(QSProxSpellCheckEngine::kIgnoreListStep) + 10;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(Engine().IgnoreWord(LetterWord(i))) << i;
    // The first and the last word are looked up, so entries from before and after the growth are
    // both covered. The word numbered count was never put on the list. It must be misspelt, which
    // shows that such words do not pass on their own.
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {LetterWord(0), kMid}}), kSpellNoProblem);
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {LetterWord(count - 1), kMid}}), kSpellNoProblem);
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {LetterWord(count), kMid}}), kSpellMisspelled);
}

TEST_F(SpellingTest, MissingAffixFileMakesSpellingUnavailable)
{
    // Removed before this test first asks for the engine, so the engine comes up without the file.
    QFile::remove(QString::fromStdString(SpellingRoot() + kDefaultLanguage + "/xx_XX.aff"));
    EXPECT_FALSE(Engine().IsSpellingAvailable());
    EXPECT_FALSE(Engine().IsUserDictionaryAvailable());
    EXPECT_EQ(Engine().GetUserDictionary(), nullptr);
    // Without a dictionary a misspelt word passes instead of being flagged, the suggestions are
    // empty, and IgnoreWord still answers true.
    EXPECT_EQ(Engine().CheckWord("Helo", kFirst), kSpellNoProblem);
    EXPECT_TRUE(Engine().GetSuggestions("helo").empty());
    EXPECT_TRUE(Engine().IgnoreWord("helo"));
    EXPECT_EQ(ListLanguageFolders(), std::vector<std::string>{kSecondLanguage});
    // The thesaurus of the language still serves.
    EXPECT_TRUE(Engine().IsThesaurusAvailable());
}

TEST_F(SpellingTest, LanguagesAreTheInstalledOnes)
{
    Engine();
    EXPECT_EQ(ListLanguageFolders(), (std::vector<std::string>{kDefaultLanguage, kSecondLanguage}));
    // The second language has a spelling folder but no thesaurus, so it is missing from this set.
    EXPECT_EQ(Engine().ListLanguages(), std::set<std::string>{kDefaultLanguage});
    EXPECT_EQ(Engine().GetThesaurusLanguage(), kDefaultLanguage);
    // A language without a folder is refused.
    EXPECT_FALSE(Engine().SetSpellingLanguage("Not Installed"));
    ASSERT_TRUE(Engine().SetSpellingLanguage(kSecondLanguage));
    EXPECT_TRUE(Engine().IsSpellingAvailable());
    EXPECT_EQ(CheckLast(Engine(), {{"The", kFirst}, {"hello", kMid}}), kSpellNoProblem);
}

TEST_F(SpellingTest, ThesaurusMeaningsAndRelatedEntries)
{
    ASSERT_TRUE(Engine().IsThesaurusAvailable());
    const std::vector<QSThesaurusMeaning> meanings = Engine().LookUpThesaurus("Bright");
    // Stops the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(meanings.size(), 2u);
    EXPECT_EQ(meanings[0].heading, "adj");
    EXPECT_EQ(meanings[0].definition, "bright");
    EXPECT_EQ(meanings[0].synonyms, (std::set<std::string>{"brilliant", "shining"}));
    EXPECT_EQ(meanings[0].antonyms, std::set<std::string>{"dull"});
    EXPECT_EQ(meanings[1].definition, "smart");
    EXPECT_EQ(meanings[1].related, std::set<std::string>{"clever"});
    EXPECT_EQ(meanings[1].compareTo, std::set<std::string>{"thinker"});
    EXPECT_TRUE(Engine().LookUpThesaurus("dim").empty());
    // The related entries are those that begin with the given letters, in either case. The dialog
    // shows them as suggestions when a word is not found.
    EXPECT_EQ(Engine().ListRelatedEntries("Brig"), (std::set<std::string>{"bright", "brightness"}));
}

TEST_F(SpellingTest, NoThesaurusForTheLanguage)
{
    // Without this data file the lookups give empty results, and the language drops out of the
    // thesaurus languages.
    QFile::remove(QString::fromStdString(SpellingRoot() + kDefaultLanguage + "/th_xx_XX.dat"));
    EXPECT_FALSE(Engine().IsThesaurusAvailable());
    EXPECT_TRUE(Engine().LookUpThesaurus("bright").empty());
    EXPECT_TRUE(Engine().ListRelatedEntries("brig").empty());
    EXPECT_TRUE(Engine().ListLanguages().empty());
}

// The machine's hunspell-en-us and mythes-en-us serve the default language.
TEST_F(SpellingTest, InstalledEnglishIsTheDefault)
{
    // Has to come before the first use of the engine in this test, which then works with the
    // machine's dictionaries.
    UseInstalledDictionaries();
    ASSERT_TRUE(Engine().IsSpellingAvailable());
    EXPECT_TRUE(Holds(ListLanguageFolders(), kDefaultLanguage));
    EXPECT_EQ(Engine().CheckWord("Recieve", kFirst), kSpellMisspelled);
    // The byte 92 is the curly apostrophe of Windows code page 1252. The word must be known in
    // that spelling too.
    EXPECT_EQ(CheckLast(Engine(), {{"We", kFirst}, {"don\x92t", kMid}, {"know", kMid}}), kSpellNoProblem);
    EXPECT_TRUE(Holds(Engine().GetSuggestions("recieve"), "receive"));
    ASSERT_TRUE(Engine().IsThesaurusAvailable());
    EXPECT_EQ(Engine().ListLanguages().count(kDefaultLanguage), 1u);
    // Only asks for some meaning, since the entries depend on the thesaurus installed on the
    // machine.
    EXPECT_FALSE(Engine().LookUpThesaurus("Happy").empty());
}
