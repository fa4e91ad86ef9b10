// Tests of the User Dictionary dialog: editing the entries, and what OK stores in the user dictionary.
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QWAVUserDictionaryDialog.h"
#include "SpellingDialogTestSupport.h"
#include "TypedText.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace spellingdialogtest;
using D = QWAVUserDictionaryDialog;

namespace {

// The list gives this text to each fresh entry. It shows among the entries but is left out of the
// words to store.
constexpr char kNew[] = "<New Word>";

// One editing step: a list row chosen, New, Delete, or the edit box's text typed.
struct Step {
    // The row counts only for Choose and the text only for Type; the other steps leave both at
    // their defaults.
    enum Kind { Choose, New, Delete, Type } kind;
    int row = 0;
    std::string text;
};

Step Choose(int row) { return {Step::Choose, row, ""}; }
Step New() { return {Step::New, 0, ""}; }
Step Delete() { return {Step::Delete, 0, ""}; }
Step Type(std::string text) { return {Step::Type, 0, std::move(text)}; }

// Applies the steps as the dialog does: the edit box always shows the current entry.
void Apply(QWAVUserDictionaryList& list, std::string& edit, const std::vector<Step>& steps)
{
    // Choose and New are handed the edit text as it stands before the step, so the box may be
    // refreshed only after the call.
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Choose: list.Select(step.row, edit); break;
        case Step::New: list.AddNew(edit); break;
        case Step::Delete: list.DeleteCurrent(); break;
        case Step::Type:
            edit = step.text;
            list.CommitEdit(edit);
            // Typing runs the other way: the box is the source and the list takes its text.
            // Skipping the refresh below keeps what was typed, while the other steps break out of
            // the switch and reload the box.
            continue;
        }
        edit = list.GetCurrentEntry();
    }
}

// Takes a copy, so both sides of a comparison can be sorted and no test depends on the order in
// which the dictionary returns its words.
std::vector<std::string> Sorted(std::vector<std::string> words)
{
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

TEST(UserDictionaryList, EditingSteps)
{
    using Words = std::vector<std::string>;
    // The entries are what the list shows, and may hold placeholders, empty texts and duplicates.
    // The stored words are what remains without them: alpha and two untouched placeholders store
    // only alpha.
    const struct Row {
        const char* name;
        Words start;
        std::vector<Step> steps;
        Words entries;
        // The index after the last step, -1 when no entry is current. Deleting row 2 of three
        // leaves rows 0 and 1, so it moves back to 1; deleting row 1 of three keeps 1, where gamma
        // now stands.
        int current;
        Words stored;
    } rows[] = {
        {"empty dictionary", {}, {}, {}, -1, {}},
        {"typing follows into the entry", {"alpha", "beta"}, {Choose(1), Type("betta")}, {"alpha", "betta"}, 1,
         {"alpha", "betta"}},
        {"new twice without typing stores no placeholder", {"alpha"}, {New(), New()}, {"alpha", kNew, kNew}, 2,
         {"alpha"}},
        {"a new word typed in is stored", {}, {New(), Type("gamma")}, {"gamma"}, 0, {"gamma"}},
        {"an entry typed empty is not stored", {"alpha", "beta"}, {Type("")}, {"", "beta"}, 0, {"beta"}},
        {"deleting the last entry makes the one before current", {"alpha", "beta", "gamma"},
         {Choose(2), Delete()}, {"alpha", "beta"}, 1, {"alpha", "beta"}},
        {"deleting inside keeps the index on the next entry", {"alpha", "beta", "gamma"}, {Choose(1), Delete()},
         {"alpha", "gamma"}, 1, {"alpha", "gamma"}},
        {"deleting the only entry leaves none", {"alpha"}, {Delete(), Delete()}, {}, -1, {}},
        {"an entry edited into a duplicate is stored once", {"alpha", "beta"}, {Choose(1), Type("alpha")},
         {"alpha", "alpha"}, 1, {"alpha"}},
        {"choosing no row keeps the edit and leaves none current", {"alpha"}, {Type("alps"), Choose(-1)},
         {"alps"}, -1, {"alps"}},
        // A word typed where no entry is current is one, as a word typed over an entry is.
        {"a word typed into an empty list, then New", {}, {Type("zebra"), New()}, {"zebra", kNew}, 1, {"zebra"}},
        {"a word typed after the only entry was deleted", {"alpha"}, {Delete(), Type("zebra")}, {"zebra"}, 0,
         {"zebra"}},
        {"a word typed with no row chosen", {"alpha"}, {Choose(-1), Type("zebra")}, {"alpha", "zebra"}, 1,
         {"alpha", "zebra"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWAVUserDictionaryList list(r.start);
        // A filled list starts on its first entry, which is why a row may type without choosing
        // first and still change entry 0.
        std::string edit = list.GetCurrentEntry();
        Apply(list, edit, r.steps);
        EXPECT_EQ(list.GetEntries(), r.entries);
        EXPECT_EQ(list.GetCurrentIndex(), r.current);
        EXPECT_EQ(list.WordsToStore(), r.stored);
    }
}

class UserDictionaryDialogTest : public InstalledSpellingTest {
protected:
    void SetUp() override
    {
        InstalledSpellingTest::SetUp();
        // This must come before the first use of Dictionary(), which dereferences the engine's
        // pointer without a check.
        ASSERT_TRUE(Engine().IsUserDictionaryAvailable());
        // Gives each test the same two words to start from, whatever the dictionary held before.
        Dictionary().SetWords({"Quenty", "Zorblax"});
    }
    QSUserDictionary& Dictionary() { return *Engine().GetUserDictionary(); }

    static QStringList Rows(QWidget& window)
    {
        QStringList rows;
        auto* list = window.findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    static QLineEdit& Edit(QWidget& window) { return *window.findChild<QLineEdit*>(); }
    static void Press(QWidget& window, const QString& text)
    {
        QTest::mouseClick(testsupport::FindByText<QPushButton>(window, text), Qt::LeftButton);
    }
    // Clears the box with a real key before typing, so the entry passes through the empty text and
    // then grows letter by letter.
    static void Retype(QWidget& window, const QString& text)
    {
        QLineEdit& edit = Edit(window);
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }
};

TEST_F(UserDictionaryDialogTest, EditsAndOKStoresTheWords)
{
    // Read back rather than assumed, because the dialog's rows are compared with the dictionary's
    // own order.
    const std::vector<std::string> before = Dictionary().GetWords();
    // The steps are registered before DoModal, which returns only once the dialog has ended. They
    // run inside that call, so capturing the locals by reference works.
    testsupport::OnNextModal([&](QWidget& window) {
        EXPECT_EQ(Rows(window), (QStringList{QString::fromStdString(before[0]), QString::fromStdString(before[1])}));
        EXPECT_EQ(Edit(window).text().toStdString(), before[0]);
        // The whole entry is selected, so the first key typed would replace it.
        EXPECT_EQ(Edit(window).selectedText(), Edit(window).text());

        // The list follows each keystroke.
        Retype(window, "Zorbalt");
        EXPECT_EQ(Rows(window)[0], "Zorbalt");

        Press(window, "&New");
        EXPECT_EQ(Rows(window).back(), kNew);
        EXPECT_EQ(window.findChild<QListWidget*>()->currentRow(), 2);
        EXPECT_EQ(Edit(window).selectedText(), kNew);
        // The selected placeholder gives way to the first letter, and the box stops taking letters
        // at the limit, short of the 70 typed.
        QTest::keyClicks(&Edit(window), std::string(70, 'f').c_str());
        EXPECT_EQ(Edit(window).text().size(), D::kMaxEntryLength);
        Retype(window, "Frimble");

        // An untouched placeholder and a duplicate are not stored.
        Press(window, "&New");
        // Leaves the first placeholder untouched and opens another entry. At OK the list holds
        // five entries, Frimble twice and one placeholder among them, and three words are stored.
        Press(window, "&New");
        Retype(window, "Frimble");
        Press(window, "OK");
    });
    D dialog;
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    EXPECT_EQ(Sorted(Dictionary().GetWords()), Sorted({"Zorbalt", before[1], "Frimble"}));
    // The stored word also reaches the spelling check, through the same engine.
    EXPECT_NE(Engine().CheckWord("Frimble", kMid), kSpellMisspelled);
}

TEST_F(UserDictionaryDialogTest, DeletingEverythingAndCancel)
{
    // Cancel keeps the dictionary as it was.
    testsupport::OnNextModal([](QWidget& window) {
        Press(window, "&Delete");
        Press(window, "Cancel");
    });
    D cancelled;
    EXPECT_EQ(cancelled.DoModal(), mfc::IDCANCEL);
    EXPECT_EQ(Dictionary().GetWords().size(), 2u);

    testsupport::OnNextModal([](QWidget& window) {
        // Starts from the last of the two rows, so the deletion has to move the current row back
        // to 0.
        window.findChild<QListWidget*>()->setCurrentRow(1);
        Press(window, "&Delete");
        EXPECT_EQ(window.findChild<QListWidget*>()->currentRow(), 0) << "the entry before the last becomes current";
        Press(window, "&Delete");
        EXPECT_TRUE(Rows(window).isEmpty());
        EXPECT_TRUE(Edit(window).text().isEmpty());
        EXPECT_TRUE(Edit(window).isEnabled()) << "a word may be typed in";
        EXPECT_FALSE(testsupport::FindByText<QPushButton>(window, "&Delete")->isEnabled());
        Press(window, "OK");
    });
    // A new dialog reads the dictionary again, so both words are there although the cancelled one
    // had deleted a row.
    D emptied;
    EXPECT_EQ(emptied.DoModal(), mfc::IDOK);
    EXPECT_TRUE(Dictionary().GetWords().empty());
}

// A word typed into the empty dictionary's box, before New or OK, is kept:
// the box took no keys while no entry was current, and the word went nowhere.
// Letters the script cannot hold are refused as they are typed: such a word
// is never in a script, and it stood as question marks in the list.
TEST_F(UserDictionaryDialogTest, AWordTypedIntoTheEmptyListIsKept)
{
    Dictionary().SetWords({});
    testsupport::OnNextModal([](QWidget& window) {
        ASSERT_TRUE(Edit(window).isEnabled());
        testsupport::TypeText(Edit(window), QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"));
        EXPECT_TRUE(Edit(window).text().isEmpty()) << "letters the script cannot hold";
        EXPECT_TRUE(Rows(window).isEmpty());
        // New is not pressed: the first letter makes the entry and the later ones extend it, so
        // one row results and not seven.
        QTest::keyClicks(&Edit(window), QStringLiteral("Zebrine"));
        EXPECT_EQ(Rows(window), QStringList{QStringLiteral("Zebrine")});
        EXPECT_TRUE(testsupport::FindByText<QPushButton>(window, "&Delete")->isEnabled());
        Press(window, "&New");
        EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Zebrine"), kNew}));
        // Replaces the selected placeholder. This accented letter fits the script's code page,
        // unlike the letters refused above.
        testsupport::TypeText(Edit(window), QStringLiteral("Caf\u00E9ine"));
        Press(window, "OK");
    });
    D dialog;
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    // The dictionary holds the accented letter as the single byte E9, not as UTF-8. The escape
    // ends before the i, which is no hex digit.
    EXPECT_EQ(Sorted(Dictionary().GetWords()), Sorted({"Zebrine", "Caf\xE9ine"}));
}

// Without a user dictionary the list is empty and OK stores nothing.
TEST_F(InstalledSpellingTest, UserDictionaryDialogWithoutADictionary)
{
    testsupport::OnNextModal([](QWidget& window) {
        EXPECT_EQ(window.findChild<QListWidget*>()->count(), 0);
        testsupport::FindByText<QPushButton>(window, "&New")->click();
        testsupport::FindByText<QPushButton>(window, "OK")->click();
    });
    // The null pointer stands for having no dictionary; the list can still be edited, and OK ends
    // the dialog as usual.
    D dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), mfc::IDOK);
    // The entries are read unfiltered after the dialog has closed, so the untouched placeholder is
    // still among them.
    EXPECT_EQ(dialog.GetList().GetEntries(), std::vector<std::string>{kNew});
}
