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

#include <cctype>
#include <map>
#include <set>

using namespace styledtest;

namespace {

// Answers from a table of words, and as the real engine does from the context:
// a word equal to the one checked before it is a repeated word unless the
// context was reset or a "!" or "?" came between; a sentence start in lower
// case wants a capital.
class FakeSpellingEngine : public QSSpellCheckEngineImp {
public:
    // Looked up before the repeated-word and capital rules, so a listed word gets its fixed answer
    // even where it is also repeated or stands in lower case at a sentence start.
    std::map<std::string, int> answers;
    // Words in the order they were asked about. Staying empty is the proof that no check reached
    // the engine.
    std::vector<std::string> checked;
    std::vector<QSSpellWordContext> contexts;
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
    std::vector<std::string> GetSuggestions(const std::string& word) override { return {word + "?"}; }
    // The rules run in a fixed order: table, then repetition, then capital. With "wrod" listed as
    // misspelled, "wrod" at the start of a text is answered as misspelled, not as wanting a
    // capital.
    int CheckWord(const std::string& word, const QSSpellWordContext& context) override
    {
        checked.push_back(word);
        contexts.push_back(context);
        // The reset has to come before the comparison below, or the last word of an earlier call
        // would still count as the word before.
        if (context.startOfText)
            mPrevious.clear();
        const bool repeated = word == mPrevious && !context.afterExclamationOrQuestion;
        // Stored before any return, so a misspelled word is remembered as well, and after the
        // comparison, which needs the older word.
        mPrevious = word;
        const auto answer = answers.find(word);
        if (answer != answers.end())
            return answer->second;
        if (repeated)
            return kSpellRepeatedWord;
        // The cast matters for letters above 127: where char is signed, a byte such as 0xE9 would
        // reach islower as a negative number, which is undefined.
        if (context.sentenceStart && !word.empty() && std::islower(static_cast<unsigned char>(word[0])))
            return kSpellCapitalization;
        return kSpellNoProblem;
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
    // Both members refer to the caller's text and neither copies it, so the text must outlive the
    // check.
    explicit TextSpellCheck(QSTextInterface& text) : mText(text), mScanner(text) {}

    // Only counts, which lets a test tell one refresh from none or several.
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

// Keeps the names in order of arrival, repeats included. Observers are registered by address, so
// each test takes its log off the centre before the log goes out of scope.
class NameLog : public QSObserver {
public:
    void Notify(QSNotification& notification) override { names.push_back(notification.GetName()); }
    std::vector<std::string> names;
};

// The engine is not handed to any check or service: creating it is enough for the code under test
// to find it, and deleting it takes it away again. That is why the fixture holds a plain pointer
// and lets a test delete and replace the engine.
class SpellCheck : public StyledTextTest {
protected:
    void SetUp() override
    {
        StyledTextTest::SetUp();
        engine = new FakeSpellingEngine;
        engine->answers = {{"wrod", kSpellMisspelled}, {"teh", kSpellMisspelled}};
    }
    // A test that deletes the engine itself must leave either a new engine or null here. Deleting
    // null does nothing; a stale pointer would be deleted twice.
    void TearDown() override { delete engine; }

    FakeSpellingEngine* engine = nullptr;
};

// The scan only moves forward: from the offset it skips what cannot start a word, then reads to
// the word's end. It never backs up, so offset 2 in "Hello world" gives "llo" and not "Hello".
TEST_F(SpellCheck, ScannerCutsWords)
{
    struct Row {
        const char* name;
        std::string text;
        std::int32_t offset;
        std::string word;
        std::int32_t start;
        std::int32_t end;
        // False when the text runs out before a word begins. Start and end then both stand at the
        // text's end, also for an offset past it: 9 in "abc" gives 3 and 3.
        bool found;
    };
    // Apostrophes and hyphens join only when a word character stands on both sides. "well-known"
    // is one word from 2 to 12, while "one--two" stops at 3 because the first hyphen is followed
    // by another. Offsets count bytes, one for each character, so "caf\xE9" ends at 4.
    const Row rows[] = {
        {"word after a blank", "Hello world", 5, "world", 6, 11, true},
        {"at the text end", "Hello world", 11, "", 11, 11, false},
        {"inside a word it starts there", "Hello world", 2, "llo", 2, 5, true},
        {"a tab after the word", "one\ttwo", 0, "one", 0, 3, true},
        {"a sentence mark is not part of the word", "Where is my freind!", 12, "freind", 12, 18, true},
        {"nor a full stop", "the end. Next", 4, "end", 4, 7, true},
        {"an abbreviation is its letters", "U.S.A. rocks", 2, "S", 2, 3, true},
        {"leading marks are skipped", "...?! go", 0, "go", 6, 8, true},
        {"quotes and brackets are skipped", "(\"\x93hi\x94\") there", 0, "hi", 3, 5, true},
        {"a lone hyphen is no word", "pier - on", 4, "on", 7, 9, true},
        {"a dash between words ends the first", "one--two", 0, "one", 0, 3, true},
        {"an en dash is no joiner", "one\x96two", 0, "one", 0, 3, true},
        {"an inner apostrophe joins", "don't go", 0, "don't", 0, 5, true},
        {"an inner curly apostrophe joins", "don\x92t", 0, "don\x92t", 0, 5, true},
        {"an inner hyphen joins", "a well-known place", 2, "well-known", 2, 12, true},
        {"apostrophes around a word stay outside", "'tis' now", 0, "tis", 1, 4, true},
        {"a trailing hyphen stays outside", "pre- and post-war", 0, "pre", 0, 3, true},
        {"digits belong to the word", "the 2nd of May", 3, "2nd", 4, 7, true},
        {"an underscore ends a word", "re_do", 0, "re", 0, 2, true},
        {"an accented letter is part of the word", "caf\xE9 noir", 0, "caf\xE9", 0, 4, true},
        {"only punctuation", " ,;(-", 0, "", 5, 5, false},
        {"an offset past the end", "abc", 9, "", 3, 3, false},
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
        EXPECT_EQ(word.found, r.found);
    }
}

// A word is cut after 255 characters. Of the 300 letters the first scan returns 0 to 255, and a
// scan from there returns the other 45 as a word of its own, so a caller that goes on from the
// last end always advances.
TEST_F(SpellCheck, ScannerCutsLongWordsAndReadsTheTextAsShown)
{
    auto text = MakeText(std::string(300, 'a') + " hello world");
    QSSpellWordScanner scanner(*text);
    QSSpellWord word;
    scanner.GetWordAt(word, 0);
    EXPECT_EQ(word.word, std::string(255, 'a'));
    EXPECT_EQ(word.end, 255);
    scanner.GetWordAt(word, word.end);
    EXPECT_EQ(word.word, std::string(45, 'a')) << "the next scan continues inside the long word";
    EXPECT_EQ(word.start, 255);

    // The blank is at 300, so "hello" fills 301 to 306. The stored letters stay in lower case;
    // only the style makes the scanner return capitals.
    text->SetFontDesc(QSFontDesc::MakeWithStylesOn(kStyleAllCaps), QSRangeSpec(301, 306), false);
    scanner.GetWordAt(word, 300);
    EXPECT_EQ(word.word, "HELLO") << "the all-capitals style is what the speller sees";
}

// Where a word stands in its sentence, read back from the text before it.
TEST_F(SpellCheck, ContextOfAWordIsReadOffTheTextBeforeIt)
{
    struct Row {
        const char* name;
        std::string text;  // the word starts at the end of it
        bool sentenceStart;
        bool afterExclamationOrQuestion;
    };
    // Reading back passes over blanks, quotes and brackets until something decides. In "\"Why?\" "
    // it passes the blank and the quote and meets the question mark. In "it costs 3.5 " it meets
    // the digit 5 first, so the point inside the number is never taken for a full stop.
    const Row rows[] = {
        {"the paragraph's first word", "", true, false},
        {"after blanks and quotes at the start", "  \"(", true, false},
        {"inside a sentence", "the cat ", false, false},
        {"after a comma", "two coffees, ", false, false},
        {"after a lone dash", "the pier - ", false, false},
        {"after a full stop", "It rained. ", true, false},
        {"after an exclamation mark", "Stop! ", true, true},
        {"after a question mark and a closing quote", "\"Why?\" ", true, true},
        {"after a line break", "end\r", true, false},
        {"after a decimal number", "it costs 3.5 ", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string text = r.text + "word";
        // The offset is the length of the text before "word", that is, the word's first character.
        // For the empty row it is 0 and there is nothing before it to read.
        const QSSpellWordContext context = GetSpellWordContext(
            [&](std::int32_t at) { return text[static_cast<std::size_t>(at)]; },
            static_cast<std::int32_t>(r.text.size()));
        EXPECT_EQ(context.sentenceStart, r.sentenceStart);
        EXPECT_EQ(context.afterExclamationOrQuestion, r.afterExclamationOrQuestion);
        EXPECT_FALSE(context.startOfText) << "the caller's to say";
    }
}

// Each row runs a fresh check over its own text and compares status, start and end. A wanted
// problem is written in that order: 0 is misspelled, 1 repeated and 2 a missing capital, so {0, 8,
// 11} is the misspelled "teh" in "This is teh end.".
TEST_F(SpellCheck, FindsTheFirstProblemToReport)
{
    struct Row {
        const char* name;
        std::string text;
        QSGenericRange<int> range;
        QSSpellProblem want;
        // On by default, so only the rows about a switch have to name it.
        bool repeatedOn = true;
        bool capitalsOn = true;
        std::vector<QSGenericRange<int>> ignoredRanges = {};
    };
    // A default problem stands for nothing found. Its start and end are compared too, so an empty
    // result must carry the default range as well.
    const QSSpellProblem none;
    // The fake knows nothing of commas, semicolons, returns, parentheses or ellipses, so keeping
    // quiet after them is up to the check. Distance counts: "Done... and" is let through, but with
    // two full stops and nine blanks "and" at 15 is reported. An ignored range must match the word
    // at both ends: {0, 3} hides "teh" and moves the answer on to "wrod" at 4, while {0, 2} hides
    // nothing.
    const Row rows[] = {
        {"a misspelled word", "This is teh end.", {0, 16}, {0, 8, 11}},
        {"the first of two", "wrod and teh", {0, 12}, {0, 0, 4}},
        {"a range starting inside a sentence asks no capital", "wrod and teh", {5, 12}, {0, 9, 12}},
        {"lower case inside a sentence is fine", "It rained on the pier", {0, 21}, none},
        {"punctuation stays outside the problem", "Where is my wrod!", {0, 17}, {0, 12, 16}},
        {"a paragraph's first word wants a capital", "the end", {0, 7}, {2, 0, 3}},
        {"a repeated word", "It is is fine.", {0, 14}, {1, 6, 8}},
        {"repeated words not checked", "It is is fine.", {0, 14}, none, false},
        {"repeated after a comma", "It is, is fine.", {0, 15}, none},
        {"repeated after a semicolon and blanks", "We go;  go", {0, 10}, none},
        {"repeated after a carriage return", "It is\ris fine.", {0, 14}, none},
        {"repeated after three blanks stands", "It is   is", {0, 10}, {1, 8, 10}},
        {"a capitalisation problem", "Done. and more", {0, 14}, {2, 6, 9}},
        {"capitalisation not checked", "Done. and more", {0, 14}, none, true, false},
        {"after an opening parenthesis", "Done. (and more", {0, 15}, none},
        {"after an ellipsis and a blank", "Done... and more", {0, 16}, none},
        {"after one period it stands", "Done. and more", {0, 14}, {2, 6, 9}},
        {"an ellipsis too far back stands", "Done..         and", {0, 18}, {2, 15, 18}},
        {"an ignored range is not reported", "teh wrod", {0, 8}, {0, 4, 8}, true, true, {{0, 3}}},
        {"an ignored range must match exactly", "teh wrod", {0, 8}, {0, 0, 3}, true, true, {{0, 2}}},
        {"a word beyond the range is not the range's", "Fine wrod", {0, 4}, none},
        {"an empty range", "wrod", {2, 2}, none},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // One engine serves the whole loop, so both switches are set for every row; otherwise a
        // row that turned one off would change the rows after it.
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

// The words are "We" 0 to 2, "go" 3 to 5 and "go" 6 to 8. After the first call the fake still
// remembers "go", so the second call stays free of a repetition only if the check marks its first
// word as the start of the text. The last call covers both words and must report the second.
TEST_F(SpellCheck, ContextIsResetForTheFirstWordOfEachCall)
{
    auto text = MakeText("We go go");
    TextSpellCheck check(*text);
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(3, 5)).status, QSSpellProblem::kNone);
    // A new call starts a new context: "go" again is not a repetition of the last call's word.
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(6, 8)).status, QSSpellProblem::kNone);
    EXPECT_EQ(check.FindNextProblem(QSRangeSpec(3, 8)).status, QSSpellProblem::kRepeatedWord);
}

TEST_F(SpellCheck, WithoutSpellingNothingIsChecked)
{
    engine->available = false;
    auto text = MakeText("wrod");
    TextSpellCheck check(*text);
    const QSSpellProblem found = check.FindNextProblem(QSRangeSpec(0, 4));
    EXPECT_EQ(found.status, QSSpellProblem::kNone);
    // The start is the largest 32-bit integer and the end is 0, so the start lies after the end
    // and the range cannot be mistaken for a real one.
    EXPECT_EQ(found.start, 2147483647);
    EXPECT_EQ(found.end, 0);
    EXPECT_TRUE(engine->checked.empty());
}

// A refresh is seen from three sides: the notice sent, the words passed to the engine's
// IgnoreWord, and the AfterCacheUpdate call. Without spelling data the request must do none of it.
TEST_F(SpellCheck, CacheUpdateHandsTheDataWordsToTheIgnoreList)
{
    auto text = MakeText("Tavrin");
    TextSpellCheck check(*text);
    NameLog notices;
    check.GetNotificationCenter().AddObserver(&notices, kUpdateSpellingCacheNotification, nullptr);

    check.RequestCacheUpdate();
    EXPECT_TRUE(notices.names.empty()) << "no spelling data, no refresh";
    EXPECT_EQ(check.afterUpdates, 0);

    QSSpellCheckDocData data;
    data.GetWords() = {"Tavrin", "AV"};
    check.SetSpellingData(&data);
    check.FindNextProblem(QSRangeSpec(0, 6));
    // Exactly one notice: setting the data and then searching must not refresh twice.
    EXPECT_EQ(notices.names, std::vector<std::string>{kUpdateSpellingCacheNotification});
    EXPECT_EQ(engine->ignored, (std::vector<std::string>{"Tavrin", "AV"}));
    EXPECT_EQ(check.afterUpdates, 1);
    check.GetNotificationCenter().RemoveObserver(&notices, "");
}

// The service outlives its engines. The reference taken while there is no engine is used again
// after a new one is created, and must then reach the new one.
TEST_F(SpellCheck, FacadeForwardsToTheEngine)
{
    // A start-up after a shut-down: the new engine is opened by the first call that meets it.
    delete engine;
    QSSpellCheckService& service = QSSpellCheckService::Instance();
    EXPECT_FALSE(service.IsSpellingAvailable()) << "with no engine, no spelling";
    engine = new FakeSpellingEngine;
    // The table filled in SetUp went with the first engine, so the new one needs its own.
    engine->answers = {{"teh", kSpellMisspelled}};
    QSSpellCheckService::Instance();
    EXPECT_EQ(engine->opens, 1);
    QSSpellCheckService::Instance();
    EXPECT_EQ(engine->opens, 1) << "the engine is opened once";

    NameLog notices;
    // This centre is shared by the whole process, unlike the check's own centre, so a log left on
    // it would outlast the test.
    QSNotificationCenter::GetCenter().AddObserver(&notices, kSpellingOptionsChangedNotification, nullptr);
    service.SetCheckCapitalization(false);
    service.SetCheckRepeatedWords(false);
    service.SetAutomaticSpellChecking(false);
    // One notice for each of the three setters.
    EXPECT_EQ(notices.names.size(), 3u);
    // Asked of the engine directly, to show that the service passes the switch on and does not
    // just remember it.
    EXPECT_FALSE(engine->IsCheckCapitalizationOn());
    EXPECT_FALSE(service.IsCheckRepeatedWordsOn());
    EXPECT_FALSE(service.IsAutomaticSpellCheckingOn());
    QSNotificationCenter::GetCenter().RemoveObserver(&notices, "");

    const QSSpellWordContext first{true, true, false};
    EXPECT_EQ(service.CheckWord("teh", first), kSpellMisspelled);
    EXPECT_EQ(service.GetSuggestions("teh"), std::vector<std::string>{"teh?"});

    delete engine;
    // Cleared so that TearDown does not delete the engine a second time.
    engine = nullptr;
    EXPECT_EQ(service.CheckWord("teh", first), kSpellNoProblem) << "with no engine, no problem found";
}

// Works as the engine does: an instance is found by ChooseFontDesc just by existing, so the call
// made before one is created gets no choice.
class FontDialogDouble : public QSCommonDialogFactory {
public:
    bool confirm = true;
    // The name is changed even when the answer will be a cancel. Only so can the test show that an
    // edit made before cancelling is thrown away.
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

    FontDialogDouble dialogs;
    QSFontChoice choice = ChooseFontDesc(start);
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.GetFontDesc().GetName(), "Courier New");
    EXPECT_EQ(start.GetName(), "Arial") << "the dialog edits a copy";

    dialogs.confirm = false;
    choice = ChooseFontDesc(start);
    EXPECT_FALSE(choice.chosen);
    // Neither the dialog's edit nor the font the choice began with may come through after a
    // cancel.
    EXPECT_EQ(choice.GetFontDesc().GetName(), QSFontDesc().GetName()) << "a cancelled choice is a default description";
}

} // namespace
