// The Thesaurus dialog's logic: the meanings text, the clicked word, the history and the language.
#include "QSAVMeaningsView.h"
#include "QSAVThesaurusDlg.h"
#include "QSAVThesaurusWordHistory.h"
#include "QSFontDesc.h"
#include "QSParagraphDesc.h"
#include "SpellingTestFixture.h"

#include <vector>

namespace {

// A plain-text view: inserts at the caret and counts the attribute changes.
class TextView : public QSAVMeaningsView {
public:
    std::string text;
    QSGenericRange<std::int32_t> selection{0, 0};
    int boldChanges = 0;
    int suspended = 0;

    void ReplaceAllText(const std::string& t) override
    {
        text = t;
        selection = {0, 0};
    }
    // Inserts behind the selection without replacing what is selected, then sets the caret behind
    // the new text. Insertions in a row therefore append in order.
    void InsertText(const std::string& t) override
    {
        text.insert(static_cast<std::size_t>(selection.end), t);
        selection.start = selection.end = selection.end + static_cast<std::int32_t>(t.size());
    }
    void ApplyFontDesc(const QSFontDesc& desc) override
    {
        // Counts only a change that names bold as valid and sets bold alone. Switching back to
        // plain text, or bold combined with another style, is not counted.
        if ((desc.GetValidStyles() & kStyleBold) && desc.GetStyle() == kStyleBold)
            ++boldChanges;
    }
    void ApplyParagraphDesc(const QSParagraphDesc&) override {}
    std::string GetText(std::int32_t start, std::int32_t end) override
    {
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }
    QSGenericRange<std::int32_t> GetSelection() override { return selection; }
    std::int32_t GetTextLength() override { return static_cast<std::int32_t>(text.size()); }
    void Select(std::int32_t start, std::int32_t end) override { selection = {start, end}; }
    // Suspend and resume move the same counter, so 0 after a call means that they were paired.
    void SuspendUpdates() override { ++suspended; }
    void ResumeUpdates() override { --suspended; }
    void Redraw() override {}
};

// The overridden hooks stand in for the dialog's controls. They record what the dialog writes to
// them, and GetWordText hands the word box back, so a test can play the user's typing by setting
// wordBox.
class FakeThesaurusDlg : public QSAVThesaurusDlg {
public:
    using QSAVThesaurusDlg::QSAVThesaurusDlg;

    TextView view;
    std::vector<std::string> historyList;
    std::vector<std::string> languages;
    std::string selectedLanguage;
    std::string wordBox;
    int refreshes = 0;

protected:
    void AddHistoryWord(const std::string& word) override { historyList.push_back(word); }
    void SetWordText(const std::string& text) override { wordBox = text; }
    void AddLanguage(const std::string& language) override { languages.push_back(language); }
    void SelectLanguage(const std::string& language) override { selectedLanguage = language; }
    std::string GetWordText() override { return wordBox; }
    void RefreshMeaningsView() override { ++refreshes; }
    QSAVMeaningsView& GetMeaningsView() override { return view; }
};

// A carriage return ends each line and an empty line follows each meaning. A list without entries
// gets no label, which is why the second meaning has no "Antonyms" line.
constexpr char kBrightMeanings[] =
    "1) adj: bright\rSynonyms: brilliant, shining\rAntonyms: dull\r\r"
    "2) adj: smart\rSynonyms: intelligent\rCompare to: thinker\rRelated: clever\r\r";

class ThesaurusDlgTest : public SpellingTest {
protected:
    void SetUp() override
    {
        SpellingTest::SetUp();
        // The history belongs to the class and not to a dialog, so words would otherwise pass from
        // one test into the next.
        QSAVThesaurusWordHistory::Clear();
        Engine();
    }
};

} // namespace

TEST_F(ThesaurusDlgTest, MeaningsText)
{
    const struct Row {
        const char* name;
        std::string word;
        std::string want;
    } rows[] = {
        {"two meanings", "bright", kBrightMeanings},
        {"not found with related entries", "brig", "Query not found.\rSuggestions: bright, brightness"},
        {"not found and nothing near", "xyzzy", "Query not found.\rSuggestions: Nothing found for the given word."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new dialog and view for each row, so no text of the row before can satisfy the
        // comparison.
        FakeThesaurusDlg dlg("");
        dlg.ShowMeanings(r.word, dlg.view);
        EXPECT_EQ(dlg.view.text, r.want);
        EXPECT_EQ(dlg.view.suspended, 0);
    }
    FakeThesaurusDlg dlg("");
    dlg.ShowMeanings("bright", dlg.view);
    // The two numbers and the five list labels are bold.
    EXPECT_EQ(dlg.view.boldChanges, 7);
    // An empty word leaves the view as it was, still showing the meanings of "bright".
    dlg.ShowMeanings("", dlg.view);
    EXPECT_EQ(dlg.view.text, kBrightMeanings);
}

TEST_F(ThesaurusDlgTest, ClickedWord)
{
    const std::string meanings = kBrightMeanings;
    const struct Row {
        const char* name;
        std::string text;
        // The caret offset that a click leaves. In "Suggestions: bright, brightness" it is 31, the
        // length of the text, so the word has to be found to the left of the caret. In "a,,b"
        // offset 2 lies between the two commas and no word touches it.
        std::size_t caret;
        std::string want;
    } rows[] = {
        {"inside a list label", meanings, meanings.find("nonyms"), "Synonyms"},
        {"word between commas, without the blank", meanings, meanings.find("ining"), "shining"},
        {"first word of a list", meanings, meanings.find("rilliant"), "brilliant"},
        {"after the last character", "Suggestions: bright, brightness", 31, "brightness"},
        {"accented letter starts the word", "x, \xE9t\xE9, y", 4, "\xE9t\xE9"},
        {"between two separators", "a,,b", 2, ""},
        {"empty view", "", 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakeThesaurusDlg dlg("");
        dlg.view.text = r.text;
        // A click is an empty selection: start and end are the same offset.
        dlg.view.selection = {static_cast<std::int32_t>(r.caret), static_cast<std::int32_t>(r.caret)};
        dlg.LookUpClickedWord();
        EXPECT_EQ(dlg.wordBox, r.want);
        EXPECT_EQ(dlg.GetCurrentWord(), r.want);
        // A word that was found is also selected in the view. For an empty result the selection is
        // left unchecked.
        if (!r.want.empty()) {
            EXPECT_EQ(dlg.view.GetText(dlg.view.selection.start, dlg.view.selection.end), r.want);
        }
    }
}

TEST_F(ThesaurusDlgTest, HistoryKeepsEachWordOnceAndOpensSorted)
{
    {
        // The inner block ends this dialog before the second one opens, so the second can know the
        // words only from the shared history.
        FakeThesaurusDlg dlg("bright");
        dlg.InitDialog();
        EXPECT_EQ(dlg.languages, std::vector<std::string>{kDefaultLanguage});
        EXPECT_EQ(dlg.selectedLanguage, kDefaultLanguage);
        // Opening the dialog shows the meanings of the given word but leaves the word box empty.
        EXPECT_EQ(dlg.wordBox, "");
        EXPECT_EQ(dlg.view.text, kBrightMeanings);
        // The second "zebra" and the empty word add nothing. While the dialog is open the list
        // keeps the order of the lookups; it is not sorted yet.
        dlg.LookUp("zebra");
        dlg.LookUp("apple");
        dlg.LookUp("zebra");
        dlg.LookUp("");
        EXPECT_EQ(dlg.historyList, (std::vector<std::string>{"bright", "zebra", "apple"}));
    }
    FakeThesaurusDlg dlg("bright");
    dlg.InitDialog();
    // Now sorted, and "bright" is there once although the second dialog looked it up again.
    EXPECT_EQ(dlg.historyList, (std::vector<std::string>{"apple", "bright", "zebra"}));
}

TEST_F(ThesaurusDlgTest, LanguageChangeLooksUpTheShownWord)
{
    FakeThesaurusDlg dlg("bright");
    dlg.InitDialog();
    // Emptied so that the text below can only come from a new lookup.
    dlg.view.text.clear();
    // The word box is still empty, so the word shown last, "bright", is looked up. Choosing the
    // language already set still triggers the lookup.
    dlg.ChangeLanguage(kDefaultLanguage);
    EXPECT_EQ(dlg.view.text, kBrightMeanings);
    // With text in the word box, that text is looked up instead of the word shown last.
    dlg.wordBox = "brig";
    dlg.ChangeLanguage(kDefaultLanguage);
    EXPECT_EQ(dlg.view.text, "Query not found.\rSuggestions: bright, brightness");
}
