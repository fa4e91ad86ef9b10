// Tests of the spell-check session over a fake editing window: where a walk starts, the question at the end of a selection, wrapping to the top, skipping, replacing and learning.
#include "DialogFactoryDouble.h"
#include "InertTextDouble.h"
#include "QSAVSpellSession.h"
#include "QSAVSpellUserDictionary.h"
#include "QSDrawPrepMgr.h"
#include "QSFontDesc.h"
#include "QSGraphics.h"
#include "QSPaintSurface.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSRangeSpecAccessor.h"
#include "QSStyleSheetID.h"
#include "QSTextInterface.h"
#include "QSUserDictionary.h"
#include "SpellCheckEngineDouble.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Plain text with a selection; words are runs of letters.
class PlainText : public testsupport::InertTextDouble, public QSRangeSpecAccessor {
public:
    // The selection is in offsets of the bare text. A field takes its prefix length off before it
    // builds one of these.
    PlainText(std::string text, QSGenericRange<int> selection) : mText(std::move(text)), mSelection(selection) {}

    // The accessor: what the range specifiers ask.
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override
    {
        // The bounds test comes first, so the character is read only at a valid offset. The cast
        // is needed because isalpha is undefined for the negative values a plain char can hold.
        auto isLetter = [&](std::int32_t at) {
            return at >= 0 && at < Length() && std::isalpha(static_cast<unsigned char>(mText[at]));
        };
        std::int32_t start = offset;
        std::int32_t end = offset;
        // Growing to the left looks at the character before the offset, so an offset just behind a
        // word still finds that word. In "ab teh", offsets 4 and 6 both give {3, 6}. Between two
        // characters that are not letters the result is the empty range {offset, offset}.
        while (isLetter(start - 1))
            --start;
        while (isLetter(end))
            ++end;
        return {start, end};
    }
    QSGenericRange<int> GetSelectionRange() override { return mSelection; }
    QSGenericRange<int> GetTextRange() override { return {0, Length()}; }
    // The text counts as one paragraph, one line and one container, all of it visible, so these
    // bounds are the whole text for whatever offset is asked.
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t) override { return {0, Length()}; }
    QSGenericRange<int> GetLineBoundsAt(std::int32_t) override { return {0, Length()}; }
    QSGenericRange<int> GetContainerRange(std::int32_t) override { return {0, Length()}; }
    QSGenericRange<int> GetVisibleRange() override { return {0, Length()}; }
    std::int32_t GetOffsetAtPoint(const QSPoint&) override { return 0; }
    // Answers 0 at either end of the text, so a caller may look one character past the edge.
    char GetCharAt(std::int32_t offset) override { return offset >= 0 && offset < Length() ? mText[offset] : 0; }

    // The text: what the check reads.
    std::int32_t GetLength() override { return Length(); }
    // Goes through the clamping ResolveRange below. substr throws when its start lies beyond the
    // text, and the clamped start is at most the length.
    std::string GetText(const QSRangeSpec& range, bool, bool) override
    {
        const QSGenericRange<int> r = ResolveRange(range);
        return mText.substr(r.start, r.end - r.start);
    }
    char GetCharAt(const QSPositionSpec& position) override { return GetCharAt(position.Resolve(*this)); }
    // Lets the accessor base resolve the specifier, then fits the result to the text. The start
    // must be clamped first because it is the lower limit for the end. A range whose end lies
    // before its start therefore becomes empty, and the length in GetText cannot be negative.
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override
    {
        QSGenericRange<int> r = QSRangeSpecAccessor::ResolveRange(range);
        r.start = std::clamp(r.start, 0, Length());
        r.end = std::clamp(r.end, r.start, Length());
        return r;
    }
    std::int32_t ResolvePosition(const QSPositionSpec& position) override { return position.Resolve(*this); }


private:
    std::int32_t Length() const { return static_cast<std::int32_t>(mText.size()); }

    std::string mText;
    QSGenericRange<int> mSelection;
};

// Field keeps a reference to its window and Window creates the fields, so the Field methods that
// reach into the window are defined after both classes.
class Window;

// A text field whose element shows a prefix of the given length before the text.
class Field : public QSAVSpellSessionField {
public:
    // The text comes without its prefix. Offsets that a field gives out or takes count the prefix,
    // so field offset = prefix + text offset.
    Field(Window& window, std::string text, std::int32_t prefix) : window(window), text(std::move(text)), prefix(prefix) {}

    QSAVTextField* GetTextField() override { return nullptr; }
    QSAVSpellSessionField* GetNextField() override { return next; }
    QSGenericRange<int> GetSelection() override;
    // The end in field offsets. For "JOHN:Hi teh" that is 5 + 6 = 11.
    std::int32_t GetTextEnd() override { return prefix + static_cast<std::int32_t>(text.size()); }
    std::int32_t GetPrefixLength() override { return prefix; }
    void UseTextObject(const std::function<void(QSTextInterface& text)>& use) override;
    void SelectRange(const QSGenericRange<int>& range) override;
    void TakeFocus() override;

    // The window owns its fields and they point back to it, so a window has to stay at the address
    // where it was built.
    Window& window;
    std::string text;
    std::int32_t prefix;
    // In field offsets, prefix included. Read it through GetSelection, which ignores it for a
    // field at neither end of the body selection.
    QSGenericRange<int> selection{0, 0};
    Field* next = nullptr;
};

// The body selection runs from the selection of the first selected field to that of the last.
class Window : public QSAVSpellSessionWindow, public QSAVActiveWindowLocator {
public:
    // Texts of the fields; a text starting "NAME:" shows "NAME:" as its prefix.
    explicit Window(const std::vector<std::string>& texts)
    {
        // "JOHN:Hi teh" is split behind the colon into prefix length 5 and text "Hi teh". Only the
        // length of the prefix is kept. A text without a colon gets prefix 0 and stays whole.
        for (const std::string& text : texts) {
            const std::size_t colon = text.find(':');
            const std::int32_t prefix = colon == std::string::npos ? 0 : static_cast<std::int32_t>(colon + 1);
            // The fields live on the heap, so the raw pointers in next, firstSelected and
            // lastSelected stay valid when the vector grows.
            fields.push_back(std::make_unique<Field>(*this, text.substr(prefix), prefix));
            if (fields.size() > 1)
                fields[fields.size() - 2]->next = fields.back().get();
        }
    }

    // When first and last name the same field, lastRange overwrites firstRange. Within a single
    // field, pass the same range twice, as Caret does.
    void Select(std::size_t first, QSGenericRange<int> firstRange, std::size_t last, QSGenericRange<int> lastRange)
    {
        firstSelected = fields[first].get();
        lastSelected = fields[last].get();
        firstSelected->selection = firstRange;
        lastSelected->selection = lastRange;
    }
    void Caret(std::size_t field, std::int32_t offset) { Select(field, {offset, offset}, field, {offset, offset}); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& field : fields)
            texts.push_back(field->text);
        return texts;
    }

    // An inactive window is reported as null, which is how a test plays the case of no window to
    // check.
    QSAVSpellSessionWindow* GetActiveWindow() override { return active ? this : nullptr; }
    QSAVSpellSessionField* GetFirstSelectedField() override { return firstSelected; }
    QSAVSpellSessionField* GetLastSelectedField() override { return lastSelected; }
    QSAVSpellSessionField* GetFirstTextField() override { return fields.empty() ? nullptr : fields.front().get(); }
    // Collapses the body selection to this one field, so the field at the other end of an earlier
    // selection reads {0, 0} again. The focus does not move here; that takes a separate TakeFocus.
    // The downcast holds because the fields this window hands out are all of type Field.
    void SelectRange(QSAVSpellSessionField& field, const QSGenericRange<int>& range) override
    {
        firstSelected = lastSelected = static_cast<Field*>(&field);
        firstSelected->selection = range;
    }
    void ClearFocus() override { focused = nullptr; }
    QSSpellCheckDocData* GetSpellCheckDocData() override { return nullptr; }
    // Replaces the selection of the first selected field when it is the word, and selects the replacement.
    bool ReplaceOccurrence(const std::string& replacement, const std::string& find, const QSAVFindOptions&) override
    {
        // Needs a selected field, since firstSelected is dereferenced without a test.
        Field& field = *firstSelected;
        // Takes the prefix off to get text offsets. With "JOHN:Hi teh", the selection {8, 11}
        // becomes {3, 6}, which is "teh".
        const QSGenericRange<int> at{field.selection.start - field.prefix, field.selection.end - field.prefix};
        if (field.text.substr(at.start, at.end - at.start) != find)
            return false;
        field.text.replace(at.start, at.end - at.start, replacement);
        // The start stays and the end follows the new length, so {0, 3} over "teh" becomes {0, 4}
        // over "thee". A caret set to the end of the selection then lies behind the whole
        // replacement.
        field.selection.end = field.selection.start + static_cast<std::int32_t>(replacement.size());
        return true;
    }
    std::int32_t ReplaceAllOccurrences(const std::string& replacement, const std::string& find,
                                       const QSAVFindOptions& options) override
    {
        std::int32_t count = 0;
        // Runs through the whole window, whatever is selected, and leaves the selections as they
        // were. Searching goes on behind the replacement, so a replacement that contains the
        // searched word is not found again and the loop comes to an end. A negative offset means
        // no further match in this field.
        for (auto& field : fields) {
            for (std::int32_t at = FindInTextField(field->text, 0, find, options); at >= 0;
                 at = FindInTextField(field->text, at + static_cast<std::int32_t>(replacement.size()), find, options)) {
                field->text.replace(at, find.size(), replacement);
                ++count;
            }
        }
        return count;
    }

    std::vector<std::unique_ptr<Field>> fields;
    Field* firstSelected = nullptr;
    Field* lastSelected = nullptr;
    Field* focused = nullptr;
    bool active = true;
    // The number of text objects in use at the moment. It is back at 0 when UseTextObject returns.
    int borrowed = 0;
};

// A field outside the body selection has the caret at its start.
QSGenericRange<int> Field::GetSelection()
{
    // Only the two ends of the body selection answer with their stored range. A field between them
    // also reads as a caret at 0, although the selection runs across it.
    return this == window.firstSelected || this == window.lastSelected ? selection : QSGenericRange<int>{0, 0};
}
void Field::SelectRange(const QSGenericRange<int>& range) { window.SelectRange(*this, range); }
void Field::UseTextObject(const std::function<void(QSTextInterface& text)>& use)
{
    // A field at neither end of the selection reads {0, 0}, which lies before the prefix. Without
    // the max the text offsets would turn negative.
    const QSGenericRange<int> shown = GetSelection();
    PlainText object(text, {std::max(shown.start - prefix, 0), std::max(shown.end - prefix, 0)});
    ++window.borrowed;
    // The object holds a copy of the text and lives only for this call. Anything the callback
    // wants to keep has to be copied out, and a change to the field's text does not show in an
    // object already handed over.
    use(object);
    --window.borrowed;
}
void Field::TakeFocus() { window.focused = this; }

// Knows every word but the misspelt ones; honours Skip All and learning.
class SpellingEngine : public testsupport::SpellCheckEngineDouble {
public:
    class Dictionary : public QSUserDictionary {
    public:
        // Appends without looking for duplicates, so the tests see each addition that arrives, in
        // order.
        bool AddWord(const std::string& word) override
        {
            words.push_back(word);
            return true;
        }
        void SetWords(const std::vector<std::string>& list) override { words = list; }
        std::vector<std::string> GetWords() override { return words; }
        bool RemoveWord(const std::string&) override { return false; }
        bool IsAvailable() override { return true; }
        std::vector<std::string> words;
    };

    bool IsSpellingAvailable() override { return available; }
    // One flag switches the spelling and the user dictionary together.
    bool IsUserDictionaryAvailable() override { return available; }
    QSUserDictionary* GetUserDictionary() override { return &dictionary; }
    // Answers false when the word was on the list already.
    bool IgnoreWord(const std::string& word) override { return ignored.insert(word).second; }
    // A word is flagged only if it is in misspelt and has been neither ignored nor learnt. The
    // comparison respects case, so "Teh" passes while "teh" is flagged. The context is not used,
    // so repeats and missing capitals never show up in these tests.
    int CheckWord(const std::string& word, const QSSpellWordContext&) override
    {
        const bool wrong = misspelt.count(word) && !ignored.count(word) &&
                           std::find(dictionary.words.begin(), dictionary.words.end(), word) == dictionary.words.end();
        return wrong ? kSpellMisspelled : kSpellNoProblem;
    }
    // The added question mark makes the suggestion recognisable: "teh?" in a result can be traced
    // to this engine.
    std::vector<std::string> GetSuggestions(const std::string& word) override { return {word + "?"}; }

    bool available = true;
    // The default set. Tests that need other words assign their own, and googletest builds a new
    // fixture for the next test, so the change does not carry over.
    std::set<std::string> misspelt{"teh", "wrod", "zzz"};
    std::set<std::string> ignored;
    Dictionary dictionary;
};

// The engine and the dialogs are new for each test but shared by the rows of one test. Row loops
// therefore clear the alerts, and where needed the learnt and ignored words, themselves.
class SpellSessionTest : public ::testing::Test {
protected:
    // Alert messages in the order shown.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> messages;
        for (const auto& alert : dialogs.alerts)
            messages.push_back(alert.message);
        return messages;
    }

    // Restarts, then asks for problems, doing the action after each, until
    // the walk reports none; the flagged words and "done". A walk that never
    // ends is cut off.
    std::vector<std::string> Run(Window& window, const std::function<void(QSAVSpellSession&)>& action)
    {
        QSAVSpellSession session(window);
        session.Restart();
        std::vector<std::string> words;
        // The longest list expected here has five entries, so 20 rounds leave ample room. A walk
        // that keeps finding the same word ends in "never ends" and fails the comparison instead
        // of hanging the test.
        for (int round = 0; round < 20; ++round) {
            const QSAVSpellResult result = session.FindNextProblem();
            if (result.status == QSAVSpellResult::kNoProblem) {
                words.push_back("done");
                return words;
            }
            words.push_back(result.word);
            // The session must have given the text object back before it answers, because the
            // action may now change the very field the object was made from.
            EXPECT_EQ(window.borrowed, 0);
            action(session);
        }
        words.push_back("never ends");
        return words;
    }

    SpellingEngine engine;
    RecordingDialogFactory dialogs;
};

// The plainest action: pass over the flagged word and leave texts and engine as they are.
const std::function<void(QSAVSpellSession&)> kSkip = [](QSAVSpellSession& session) { session.SkipWord(); };

} // namespace

TEST_F(SpellSessionTest, WalksFromTheSelectionAndWrapsSoNoTextIsSkipped)
{
    struct Row {
        const char* name;
        std::vector<std::string> texts;
        std::size_t field;
        // Counted in field offsets. The fields here have no prefix, so it is also the offset in
        // the text.
        std::int32_t caret;
        // The flagged words in the order they are reported, closed by the "done" that Run adds.
        std::vector<std::string> want;
    };
    // An example: "teh wrod zzz teh" with the caret at 9 starts at "zzz", which covers 9 to 12.
    // The walk flags "zzz" and the last "teh", wraps, and flags "teh" and "wrod" from the front.
    // It stops at 9, so "zzz" is not reported twice.
    const Row rows[] = {
        {"caret at the top: one walk, no wrap", {"teh a", "wrod"}, 0, 0, {"teh", "wrod", "done"}},
        {"caret inside a misspelt word flags it from its start", {"ab teh"}, 0, 4, {"teh", "done"}},
        // The text before the run's start is checked after the wrap, up to the start and no further.
        {"caret at offset 0 of a later field wraps", {"teh a", "wrod", "zzz"}, 1, 0, {"wrod", "zzz", "teh", "done"}},
        {"caret inside the first field wraps", {"wrod teh", "zzz"}, 0, 5, {"teh", "zzz", "wrod", "done"}},
        {"caret in the middle of a later field", {"teh", "ab wrod zzz"}, 1, 3, {"wrod", "zzz", "teh", "done"}},
        {"caret behind a word: checked after the wrap", {"ab teh", "zzz"}, 0, 6, {"zzz", "teh", "done"}},
        {"several problems in the field of the start", {"teh wrod zzz teh"}, 0, 9, {"zzz", "teh", "teh", "wrod", "done"}},
        {"nothing misspelt: one walk round", {"ab", "cd"}, 1, 1, {"done"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.alerts.clear();
        Window window(row.texts);
        window.Caret(row.field, row.caret);
        EXPECT_EQ(Run(window, kSkip), row.want);
        // Once, even when the walk after a wrap found nothing either.
        EXPECT_EQ(Alerts(), std::vector<std::string>{kSpellCheckCompleteMessage});
        // The walk took the focus from field to field; the window has it
        // again, with the caret where the writer was when the check began.
        Field* end = window.fields[row.field].get();
        EXPECT_EQ(window.focused, end);
        EXPECT_EQ(window.firstSelected, end);
        EXPECT_EQ(end->selection.start, row.caret);
        EXPECT_EQ(end->selection.end, row.caret);
    }
}

TEST_F(SpellSessionTest, LeavingASelectionAsksWhetherToGoOn)
{
    struct Row {
        const char* name;
        // What the dialog double answers to the question at the end of the selection.
        std::int32_t answer;
        std::vector<std::string> want;
        std::vector<std::string> alerts;
    };
    const Row rows[] = {
        {"No ends the run", kAlertResultNo, {"done"}, {kSpellCheckContinueMessage, kSpellCheckCompleteMessage}},
        // Going on checks the rest of the selection's last field first, then wraps for the text before the selection.
        {"Yes goes on behind the selection", kAlertResultYes, {"teh", "wrod", "done"},
         {kSpellCheckContinueMessage, kSpellCheckCompleteMessage}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.alerts.clear();
        dialogs.answer = row.answer;
        // "ab" of the first field and "cd" of the second are selected; neither is misspelt.
        Window window({"xy ab", "cd teh", "wrod"});
        // {3, 5} is "ab" in "xy ab" and {0, 2} is "cd" in "cd teh". The misspelt words lie behind
        // the selection, so they turn up only if the walk goes on after the question.
        window.Select(0, {3, 5}, 1, {0, 2});
        EXPECT_EQ(Run(window, kSkip), row.want);
        EXPECT_EQ(Alerts(), row.alerts);
        // Asks only that some field has the focus, not which one.
        EXPECT_NE(window.focused, nullptr) << "the window has the focus again";
    }
}

TEST_F(SpellSessionTest, AFlaggedWordIsSelectedAtItsPlaceInTheField)
{
    // "teh" stands at 3 to 6 in "Hi teh". With the five characters of the prefix that makes 8 to
    // 11 in the field.
    Window window({"ab", "JOHN:Hi teh"});
    window.Caret(0, 0);
    // There is no Restart here: a new session begins at the selection on its first request.
    QSAVSpellSession session(window);
    const QSAVSpellResult result = session.FindNextProblem();
    EXPECT_EQ(result.status, QSAVSpellResult::kMisspelled);
    EXPECT_EQ(result.word, "teh");
    EXPECT_EQ(result.suggestions, std::vector<std::string>{"teh?"});
    // The prefix "JOHN:" counts in the field's offsets.
    EXPECT_EQ(result.range.start, 8);
    EXPECT_EQ(result.range.end, 11);
    Field* field = window.fields[1].get();
    EXPECT_EQ(window.firstSelected, field);
    EXPECT_EQ(field->selection.start, 8);
    EXPECT_EQ(field->selection.end, 11);
    EXPECT_EQ(window.focused, field);

    // Skip leaves the caret behind the word; the next request starts there.
    session.SkipWord();
    EXPECT_EQ(field->selection.start, 11);
    EXPECT_EQ(field->selection.end, 11);
}

TEST_F(SpellSessionTest, SkipAllReplaceAndLearn)
{
    struct Row {
        const char* name;
        std::set<std::string> misspelt;
        // The actions pass "shown" as the word in the dialog, yet the flagged word is the one that
        // must be skipped, replaced or learnt. The expected lists show it, as "shown" appears in
        // none of them.
        std::function<void(QSAVSpellSession&)> action;
        std::vector<std::string> want;
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"Skip All: the word is no longer flagged anywhere", {"teh", "wrod"},
         [](QSAVSpellSession& s) { s.SkipAll("shown"); }, {"teh", "wrod", "done"}, {"teh wrod", "teh"}},
        {"Replace puts the replacement in and goes on", {"teh"},
         [](QSAVSpellSession& s) {
             // ReplaceWord takes the replacement first, whereas ReplaceAll takes it second. The
             // replacement is still selected afterwards, so the SkipWord that follows moves the
             // caret behind it.
             s.ReplaceWord("the", "shown");
             s.SkipWord();
         },
         {"teh", "teh", "done"}, {"the wrod", "the"}},
        {"Learn: the word passes from then on, and the walk goes on behind it", {"teh", "wrod"},
         [](QSAVSpellSession& s) { s.AddToUserDictionary("shown"); }, {"teh", "wrod", "done"}, {"teh wrod", "teh"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The engine is shared by the rows. Left uncleared, the "teh" ignored in the Skip All row
        // would pass in the Replace row and the walk would report nothing.
        engine.ignored.clear();
        engine.dictionary.words.clear();
        engine.misspelt = row.misspelt;
        Window window({"teh wrod", "teh"});
        window.Caret(0, 0);
        EXPECT_EQ(Run(window, row.action), row.want);
        EXPECT_EQ(window.Texts(), row.texts);
        EXPECT_EQ(Alerts(), std::vector<std::string>{kSpellCheckCompleteMessage});
        dialogs.alerts.clear();
    }
    // This reads what the last row left behind, so the Learn row has to stay last: a row after it
    // would clear the words at its start.
    EXPECT_EQ(engine.dictionary.words, (std::vector<std::string>{"teh", "wrod"}));
}

// The caret goes back where the check began, in the text as it now stands:
// a word replaced before it in its field moves it by the change of length.
TEST_F(SpellSessionTest, AReplacementBeforeTheStartMovesThePlaceTheCaretGoesBackTo)
{
    struct Row {
        const char* name;
        const char* text;
        std::int32_t caret;
        const char* replacement;
        std::int32_t back;
    };
    // In "teh ab cd" the caret at 7 stands before "cd". The walk wraps and replaces "teh" at 0:
    // "thee" is one longer, giving 7 + 1 = 8, and "t" is two shorter, giving 7 - 2 = 5. In "ab
    // teh" the change lies behind the caret, which stays at 1.
    const Row rows[] = {
        {"longer, before the caret", "teh ab cd", 7, "thee", 8},
        {"shorter, before the caret", "teh ab cd", 7, "t", 5},
        {"after the caret", "ab teh", 1, "thee", 1},
    };
    engine.misspelt = {"teh"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Window window({row.text});
        window.Caret(0, row.caret);
        const std::string replacement = row.replacement;
        // Only the final caret counts in this test, so the list of flagged words is dropped.
        // Neither "thee" nor "t" is in misspelt, so a replaced word is not flagged again.
        Run(window, [&replacement](QSAVSpellSession& s) {
            s.ReplaceWord(replacement, "shown");
            s.SkipWord();
        });
        Field& field = *window.fields[0];
        EXPECT_EQ(field.selection.start, row.back) << field.text;
        EXPECT_EQ(field.selection.end, row.back);
        dialogs.alerts.clear();
    }
}

TEST_F(SpellSessionTest, ReplaceAllShowsOneMessage)
{
    // Three matches are expected: two in the first field and one in the second. "Teh" differs in
    // case and "tehx" is a longer word.
    Window window({"teh Teh teh", "tehx teh"});
    window.Caret(0, 0);
    QSAVSpellSession session(window);
    // ReplaceAll works on the flagged word, so the rest of the test makes sense only once "teh"
    // has been found.
    ASSERT_EQ(session.FindNextProblem().word, "teh");
    session.ReplaceAll("shown", "the");
    // Only whole words of the same case.
    EXPECT_EQ(window.Texts(), (std::vector<std::string>{"the Teh the", "tehx the"}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{GetReplacedMessage(3, "teh", "the")});

    dialogs.alerts.clear();
    // No match is left, and the failure message appears instead of a count of zero.
    session.ReplaceAll("shown", "the");
    EXPECT_EQ(Alerts(), std::vector<std::string>{kSpellCheckReplaceAllFailedMessage});
}

TEST_F(SpellSessionTest, NothingToCheck)
{
    struct Row {
        const char* name;
        bool active;
        bool spelling;
        bool selection;
        std::vector<std::string> alerts;
    };
    const Row rows[] = {
        {"no active window", false, true, true, {}},
        {"no selected text field", true, true, false, {}},
        // Not a false "complete": the user learns that nothing can be checked.
        {"no dictionary for the language", true, false, true, {kSpellCheckUnavailableMessage}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.alerts.clear();
        engine.available = row.spelling;
        Window window({"teh"});
        window.active = row.active;
        // Without this call firstSelected stays null, which is the row with no selected text
        // field.
        if (row.selection)
            window.Caret(0, 0);
        QSAVSpellSession session(window);
        const QSAVSpellResult result = session.FindNextProblem();
        EXPECT_EQ(result.status, QSAVSpellResult::kNoProblem);
        EXPECT_TRUE(result.word.empty());
        // Checked before the calls below, so a message that one of them might raise is not covered
        // here.
        EXPECT_EQ(Alerts(), row.alerts);
        // Nothing moves and nothing is learnt.
        session.SkipWord();
        session.ReplaceAll("", "x");
        // The texts must stay as they are and the dictionary empty even though "teh" is a real
        // word of the field. The dictionary is not cleared between rows, so a word learnt in one
        // would also fail the next.
        session.AddToUserDictionary("teh");
        EXPECT_EQ(window.Texts(), std::vector<std::string>{"teh"});
        EXPECT_TRUE(engine.dictionary.words.empty());
    }
}

TEST_F(SpellSessionTest, UserDictionaryOfTheEditingLayer)
{
    QSAVSpellUserDictionary dictionary;
    // The empty word must be dropped: the list at the end holds "Tavrin" alone.
    dictionary.AddWord("");
    dictionary.AddWord("Tavrin");
    // From here on the spelling is unavailable, and "Qwerty" must not reach the engine's
    // dictionary. "Tavrin", added earlier, stays.
    engine.available = false;
    EXPECT_FALSE(dictionary.IsSpellingAvailable());
    dictionary.AddWord("Qwerty");
    EXPECT_EQ(engine.dictionary.words, std::vector<std::string>{"Tavrin"});
}
