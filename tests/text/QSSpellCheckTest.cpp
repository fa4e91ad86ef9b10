// Tests of the spell-check core over a styled text with a fake engine: words as the scanner cuts them, problems found and suppressed, the cache refresh, the facade and the font choice.
#include "StyledTextTestSupport.h"

#include "QSCommonDialogFactory.h"
#include "QSFontChoice.h"
#include "QSFontSpec.h"
#include "QSSpellCheck.h"
#include "QSSpellCheckDocData.h"
#include "QSSpellCheckEngineImp.h"
#include "QSSpellCheckService.h"
#include "QSSpellWordScanner.h"

#include <map>
#include <set>

using namespace styledtest;

namespace {

// Answers from a table of words; a word equal to the one checked before it is a
// repeated word unless the context was reset.
class FakeSpellingEngine : public QSSpellCheckEngineImp {
public:
    // Looked up by exact spelling, case included; a word that is not in the table has no problem.
    std::map<std::string, int> answers;
    // Every word handed to CheckWord, in order and with repetitions, so a test can also prove that
    // the engine was never asked.
    std::vector<std::string> checked;
    std::vector<std::string> ignored;
    bool available = true;
    int opens = 0;

    bool IsUserDictionaryAvailable() override { return false; }
    QSUserDictionary* GetUserDictionary() override { return nullptr; }
    bool IgnoreWord(const std::string& word) override
    {
        ignored.push_back(word);
        return true;
    }
    void Open() override { ++opens; }
    bool IsSpellingAvailable() override { return available; }
    bool IsThesaurusAvailable() override { return false; }
    // The added question mark marks an answer as this engine's own: "teh" gives "teh?".
    std::vector<std::string> GetSuggestions(const std::string& word) override { return {word + "?"}; }
    // Repetition is decided before the table is consulted, so in "teh teh" the first word is
    // misspelled and the second is a repeated word. Only equal words in direct succession count.
    // What stands between them in the text is unknown here, so a comma that excuses a repetition
    // must be noticed by the check itself.
    int CheckWord(const std::string& word, bool resetContext) override
    {
        checked.push_back(word);
        // Clearing comes before the comparison; otherwise the first word of a new context could
        // still match the last word of the old one.
        if (resetContext)
            mPrevious.clear();
        const bool repeated = word == mPrevious;
        // Stored even when the word turns out to be repeated, so a third "is" in a row is reported
        // as well.
        mPrevious = word;
        if (repeated)
            return kSpellRepeatedWord;
        const auto answer = answers.find(word);
        return answer == answers.end() ? kSpellNoProblem : answer->second;
    }
    std::set<std::string> ListLanguages() override { return {}; }
    std::vector<QSThesaurusMeaning> LookUpThesaurus(const std::string&) override { return {}; }
    std::set<std::string> ListRelatedEntries(const std::string&) override { return {}; }

private:
    std::string mPrevious;
};

// The check over one text, as the window layer's check will be.
class TextSpellCheck : public QSSpellCheck {
public:
    // Only a reference to the text is kept, so the text must outlive the check; the tests declare
    // it first for that reason.
    explicit TextSpellCheck(QSTextInterface& text) : mText(text), mScanner(text) {}

    // Counts calls of the hook, which lets a test tell a refresh that ran from one that was
    // skipped.
    void AfterCacheUpdate(const QSRangeSpec&, std::int32_t) override { ++afterUpdates; }
    void GetWordAt(QSSpellWord& word, std::int32_t offset) override { mScanner.GetWordAt(word, offset); }
    void ResolveRange(QSGenericRange<int>& resolved, const QSRangeSpec& range) override
    {
        resolved = mText.ResolveRange(range);
    }
    char GetCharAt(std::int32_t offset) override { return GetTextCharacterAt(mText, offset); }

    int afterUpdates = 0;

private:
    QSTextInterface& mText;
    QSSpellWordScanner mScanner;
};

// Keeps the names of notifications in order of arrival. The centre is given a pointer to it, so a
// log on the stack has to be removed before it goes out of scope.
class NameLog : public QSObserver {
public:
    void Notify(QSNotification& notification) override { names.push_back(notification.GetName()); }
    std::vector<std::string> names;
};

// Nothing passes the engine to the check or the facade: constructing it is enough for them to find
// it, and deleting it leaves them without one. A test that replaces the engine must keep the
// member current, as TearDown deletes whatever it points to.
class SpellCheck : public StyledTextTest {
protected:
    void SetUp() override
    {
        StyledTextTest::SetUp();
        engine = new FakeSpellingEngine;
        // The table answers "and" with a capitalisation problem wherever it stands. Rows that
        // expect none after a parenthesis or an ellipsis therefore test the suppression in the
        // check, not the engine.
        engine->answers = {{"wrod", kSpellMisspelled}, {"teh", kSpellMisspelled}, {"and", kSpellCapitalization}};
    }
    void TearDown() override { delete engine; }

    FakeSpellingEngine* engine = nullptr;
};

TEST_F(SpellCheck, ScannerCutsWords)
{
    // The end is exclusive, and blankAfter tells whether a blank or tab follows directly. With
    // "Hello world" and offset 5, the blank at 5 is skipped and "world" runs from 6 to 11, with
    // nothing after it.
    struct Row {
        const char* name;
        std::string text;
        std::int32_t offset;
        std::string word;
        std::int32_t start;
        std::int32_t end;
        bool blankAfter;
        bool found;
    };
    // Where no word is left, start and end both land on the text's length: 4 for the four
    // delimiters, and 3 for offset 9 in "abc". An accented letter takes one position, so the word
    // before "noir" ends at 4.
    const Row rows[] = {
        {"word after a blank", "Hello world", 5, "world", 6, 11, false, true},
        {"at the text end", "Hello world", 11, "", 11, 11, false, false},
        {"inside a word it starts there", "Hello world", 2, "llo", 2, 5, true, true},
        {"a tab after the word", "one\ttwo", 0, "one", 0, 3, true, true},
        {"two periods end a word", "a..b", 0, "a", 0, 1, false, true},
        {"the word after two periods", "a..b", 1, "b", 3, 4, false, true},
        {"inner periods stay: an abbreviation", "U.S.A. rocks", 0, "U.S.A.", 0, 6, true, true},
        {"a sentence mark pair ends a word", "Stop!? Go", 0, "Stop", 0, 4, false, true},
        {"leading marks are skipped", "...?! go", 0, "go", 6, 8, false, true},
        {"curly quotes are delimiters", "\x93hi\x94 there", 0, "hi", 1, 3, false, true},
        {"an en dash is a delimiter", "one\x96two", 0, "one", 0, 3, false, true},
        {"an em dash is a delimiter", "one\x97two", 4, "two", 4, 7, false, true},
        {"an apostrophe is not", "don't go", 0, "don't", 0, 5, true, true},
        {"a curly apostrophe is not", "don\x92t", 0, "don\x92t", 0, 5, false, true},
        {"hyphen, underscore and digits are not", "re-do_2 x", 0, "re-do_2", 0, 7, true, true},
        {"an accented letter is part of the word", "caf\xE9 noir", 0, "caf\xE9", 0, 4, true, true},
        {"only delimiters", " ,;(", 0, "", 4, 4, false, false},
        {"an offset past the end", "abc", 9, "", 3, 3, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto text = MakeText(r.text);
        QSSpellWordScanner scanner(*text);
        QSSpellWord word;
        scanner.GetWordAt(word, r.offset);
        EXPECT_EQ(word.word, r.word);
        EXPECT_EQ(word.start, r.start);
        EXPECT_EQ(word.end, r.end);
        EXPECT_EQ(word.blankAfter, r.blankAfter);
        EXPECT_EQ(word.found, r.found);
    }
}

TEST_F(SpellCheck, ScannerCutsLongWordsAndReadsTheTextAsShown)
{
    // The long word is cut at 255 characters, leaving 300 - 255 = 45 for the next scan. No blank
    // follows the first part, since the word goes on there.
    auto text = MakeText(std::string(300, 'a') + " hello world");
    QSSpellWordScanner scanner(*text);
    QSSpellWord word;
    scanner.GetWordAt(word, 0);
    EXPECT_EQ(word.word, std::string(255, 'a'));
    EXPECT_EQ(word.end, 255);
    EXPECT_FALSE(word.blankAfter);
    scanner.GetWordAt(word, word.end);
    EXPECT_EQ(word.word, std::string(45, 'a')) << "the next scan continues inside the long word";
    EXPECT_EQ(word.start, 255);

    // The letters a fill 0 to 300 and the blank is at 300, so "hello" takes 301 to 306. The scan
    // from 300 skips the blank first.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleAllCaps), QSRangeSpec(301, 306), false);
    scanner.GetWordAt(word, 300);
    EXPECT_EQ(word.word, "HELLO") << "the all-capitals style is what the speller sees";
}

TEST_F(SpellCheck, FindsTheFirstProblemToReport)
{
    // The range of a repeated word is that of its second occurrence: in "It is is fine." the words
    // "is" stand at 3 to 5 and 6 to 8, and 6 to 8 is reported. Position alone decides which
    // problem comes first, so from offset 5 of "wrod and teh" the capitalisation of "and" precedes
    // the misspelled "teh".
    struct Row {
        const char* name;
        std::string text;
        QSGenericRange<int> range;
        QSSpellProblem want;
        bool repeatedOn = true;
        bool capitalsOn = true;
        std::vector<QSGenericRange<int>> ignoredRanges = {};
    };
    // Rows without a problem are compared in full too: start and end must equal those of a
    // default-made problem, not just the status.
    const QSSpellProblem none;
    const Row rows[] = {
        {"a misspelled word", "This is teh end.", {0, 16}, {0, 8, 11}},
        {"the first of two", "wrod and teh", {0, 12}, {0, 0, 4}},
        {"a range starting mid-text", "wrod and teh", {5, 12}, {2, 5, 8}},
        {"a repeated word", "It is is fine.", {0, 14}, {1, 6, 8}},
        {"repeated words not checked", "It is is fine.", {0, 14}, none, false},
        {"repeated after a comma", "It is, is fine.", {0, 15}, none},
        {"repeated after a semicolon and blanks", "so;  so", {0, 7}, none},
        {"repeated after a carriage return", "It is\ris fine.", {0, 14}, none},
        {"repeated after three blanks stands", "It is   is", {0, 10}, {1, 8, 10}},
        {"a capitalisation problem", "Done. and more", {0, 14}, {2, 6, 9}},
        {"capitalisation not checked", "Done. and more", {0, 14}, none, true, false},
        {"after an opening parenthesis", "Done (and more", {0, 14}, none},
        {"after an ellipsis and a blank", "Done... and more", {0, 16}, none},
        {"after one period it stands", "Done. and more", {0, 14}, {2, 6, 9}},
        {"an ellipsis too far back stands", "Done..         and", {0, 18}, {2, 15, 18}},
        {"an ignored range is not reported", "teh wrod", {0, 8}, {0, 4, 8}, true, true, {{0, 3}}},
        {"an ignored range must match exactly", "teh wrod", {0, 8}, {0, 0, 3}, true, true, {{0, 2}}},
        {"a word beyond the range is not the range's", "fine wrod", {0, 4}, none},
        {"an empty range", "wrod", {2, 2}, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The engine is shared by all rows, so both options are set each time; a row that switches
        // one off would otherwise affect those after it.
        engine->SetCheckRepeatedWords(r.repeatedOn);
        engine->SetCheckCapitalization(r.capitalsOn);
        auto text = MakeText(r.text);
        TextSpellCheck check(*text);
        QSSpellCheckDocData data;
        for (const auto& range : r.ignoredRanges)
            data.GetRanges().AddRange(range);
        check.SetSpellingData(&data);
        const QSSpellProblem found = check.FindNextProblem(QSRangeSpec(r.range.start, r.range.end));
        EXPECT_EQ(found.status, r.want.status);
        EXPECT_EQ(found.start, r.want.start);
        EXPECT_EQ(found.end, r.want.end);
    }
}

TEST_F(SpellCheck, ContextIsResetForTheFirstWordOfEachCall)
{
    // The engine still remembers "so" from the first call, so the second passes only if
    // FindNextProblem asks for a reset with its first word. The third call covers both words and
    // shows that the repetition is found within one call.
    auto text = MakeText("so so");
    TextSpellCheck check(*text);
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(0, 2)).status, QSSpellProblem::kNone);
    // A new call starts a new context: "so" again is not a repetition of the last call's word.
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(3, 5)).status, QSSpellProblem::kNone);
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(0, 5)).status, QSSpellProblem::kRepeatedWord);
}

TEST_F(SpellCheck, WithoutSpellingNothingIsChecked)
{
    // "wrod" is in the table as misspelled, so only the missing spelling service can account for
    // the empty result.
    engine->available = false;
    auto text = MakeText("wrod");
    TextSpellCheck check(*text);
    const QSSpellProblem found = check.FindNextProblem(QSRangeSpec(0, 4));
    EXPECT_EQ(found.status, QSSpellProblem::kNone);
    EXPECT_EQ(found.start, 2147483647);
    EXPECT_EQ(found.end, 0);
    EXPECT_TRUE(engine->checked.empty());
}

TEST_F(SpellCheck, CacheUpdateHandsTheDataWordsToTheIgnoreList)
{
    auto text = MakeText("Tavrin");
    TextSpellCheck check(*text);
    NameLog notices;
    // This is the check's own notification centre, not the program-wide one that announces changed
    // options.
    check.GetNotificationCenter().AddObserver(&notices, kUpdateSpellingCacheNotification, nullptr);

    check.RequestCacheUpdate();
    EXPECT_TRUE(notices.names.empty()) << "no spelling data, no refresh";
    EXPECT_EQ(check.afterUpdates, 0);

    QSSpellCheckDocData data;
    data.GetWords() = {"Tavrin", "AV"};
    check.SetSpellingData(&data);
    // No second request is made once the data is set. By the end of this call exactly one refresh
    // must have run: one notice, both words ignored in their order, and one call of the hook.
    check.FindNextProblem(QSRangeSpec(0, 6));
    EXPECT_EQ(notices.names, std::vector<std::string>{kUpdateSpellingCacheNotification});
    EXPECT_EQ(engine->ignored, (std::vector<std::string>{"Tavrin", "AV"}));
    EXPECT_EQ(check.afterUpdates, 1);
    // The log is declared after the check and so destroyed before it; left registered, it would
    // leave the check's centre with a dangling pointer.
    check.GetNotificationCenter().RemoveObserver(&notices, "");
}

TEST_F(SpellCheck, FacadeForwardsToTheEngine)
{
    // A start-up after a shut-down: the new engine is opened by the first call that meets it.
    delete engine;
    // The same reference is used to the end of the test, while engines come and go behind it.
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    EXPECT_FALSE(service.IsSpellingAvailable()) << "with no engine, no spelling";
    engine = new FakeSpellingEngine;
    engine->answers = {{"teh", kSpellMisspelled}};
    // Called for its effect alone: fetching the service opens an engine that it has not met yet.
    QSSpellCheckService::Instance();
    EXPECT_EQ(engine->opens, 1);
    QSSpellCheckService::Instance();
    EXPECT_EQ(engine->opens, 1) << "the engine is opened once";

    NameLog notices;
    QSNotificationCenter::GetCenter().AddObserver(&notices, kSpellingOptionsChangedNotification, nullptr);
    service.SetCheckCapitalization(false);
    service.SetCheckRepeatedWords(false);
    service.SetAutomaticSpellChecking(false);
    // Three setters, three notices. The options are then read partly from the engine and partly
    // through the service, which must agree.
    EXPECT_EQ(notices.names.size(), 3u);
    EXPECT_FALSE(engine->IsCheckCapitalizationOn());
    EXPECT_FALSE(service.IsCheckRepeatedWordsOn());
    EXPECT_FALSE(service.IsAutomaticSpellCheckingOn());
    // The program-wide centre outlives this test, so the local log must be taken out of it.
    QSNotificationCenter::GetCenter().RemoveObserver(&notices, "");

    EXPECT_EQ(service.CheckWord("teh", true), kSpellMisspelled);
    EXPECT_EQ(service.GetSuggestions("teh"), std::vector<std::string>{"teh?"});

    delete engine;
    // Cleared so that TearDown's delete does nothing instead of freeing the engine twice.
    engine = nullptr;
    EXPECT_EQ(service.CheckWord("teh", true), kSpellNoProblem) << "with no engine, no problem found";
}

class FontDialogDouble : public QSCommonDialogFactory {
public:
    bool confirm = true;
    // The name is changed even when the dialog is cancelled, so the cancelled case proves that the
    // edit is dropped.
    bool RunFontDialog(QSFontDesc& description) override
    {
        description.SetName("Courier New");
        return confirm;
    }
};

TEST_F(SpellCheck, FontChoice)
{
    const QSFontDesc start = QSFontDesc::MakeWithName("Arial");
    EXPECT_FALSE(ChooseFontDesc(start).chosen) << "no dialog factory in this run";

    // From here on ChooseFontDesc finds a factory, merely because this object exists; the check
    // without one has to come before it.
    FontDialogDouble dialogs;
    QSFontChoice choice = ChooseFontDesc(start);
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.GetFontDesc().GetName(), "Courier New");
    EXPECT_EQ(start.GetName(), "Arial") << "the dialog edits a copy";

    dialogs.confirm = false;
    choice = ChooseFontDesc(start);
    EXPECT_FALSE(choice.chosen);
    EXPECT_EQ(choice.GetFontDesc().GetName(), QSFontDesc().GetName()) << "a cancelled choice is a default description";
}

} // namespace
