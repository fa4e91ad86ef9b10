// Tests of the Thesaurus dialog on the en-US thesaurus, and of the command that replaces the word at the caret.
#include "DialogFactoryDouble.h"
#include "MfcConstants.h"
#include "ModalDriver.h"
#include "QSAVThesaurusWordHistory.h"
#include "QWAVThesaurusCommand.h"
#include "QWAVThesaurusDlg.h"
#include "QWMeaningsView.h"
#include "SpellingDialogTestSupport.h"
#include "TypedText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace spellingdialogtest;

namespace {

// The meanings text as the neutral half writes it into a plain view.
class PlainView : public QSAVMeaningsView {
public:
    std::string text;
    std::int32_t caret = 0;

    void ReplaceAllText(const std::string& t) override
    {
        text = t;
        caret = 0;
    }
    void InsertText(const std::string& t) override
    {
        text.insert(static_cast<std::size_t>(caret), t);
        caret += static_cast<std::int32_t>(t.size());
    }
    void ApplyFontDesc(const QSFontDesc&) override {}
    void ApplyParagraphDesc(const QSParagraphDesc&) override {}
    std::string GetText(std::int32_t start, std::int32_t end) override
    {
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }
    QSGenericRange<std::int32_t> GetSelection() override { return {caret, caret}; }
    std::int32_t GetTextLength() override { return static_cast<std::int32_t>(text.size()); }
    void Select(std::int32_t, std::int32_t end) override { caret = end; }
    void SuspendUpdates() override {}
    void ResumeUpdates() override {}
    void Redraw() override {}
};

class PlainDlg : public QSAVThesaurusDlg {
public:
    PlainDlg() : QSAVThesaurusDlg("") {}
    PlainView view;

protected:
    void AddHistoryWord(const std::string&) override {}
    void SetWordText(const std::string&) override {}
    void AddLanguage(const std::string&) override {}
    void SelectLanguage(const std::string&) override {}
    std::string GetWordText() override { return ""; }
    void RefreshMeaningsView() override {}
    QSAVMeaningsView& GetMeaningsView() override { return view; }
};

std::string MeaningsOf(const std::string& word)
{
    PlainDlg plain;
    plain.ShowMeanings(word, plain.view);
    return plain.view.text;
}

// The first word of the first word list ("Synonyms: a, b" gives a).
std::string FirstListedWord(const std::string& text, std::size_t& at)
{
    const std::size_t line = text.find('\r');
    at = text.find(": ", line) + 2;
    const std::size_t end = text.find_first_of(",\r", at);
    return text.substr(at, end - at);
}

class CaretWord : public QWAVCaretWordTarget {
public:
    std::string word;
    std::vector<std::string> replacements;
    std::string GetWordAtCaret() override { return word; }
    void ReplaceWordAtCaret(const std::string& text) override { replacements.push_back(text); }
};

class ThesaurusDialogTest : public InstalledSpellingTest {
protected:
    void SetUp() override
    {
        InstalledSpellingTest::SetUp();
        QSAVThesaurusWordHistory::Clear();
        ASSERT_TRUE(Engine().IsThesaurusAvailable()) << "mythes-en-us is needed";
    }

    static QWMeaningsView& View(QWidget& window) { return *window.findChild<QWMeaningsView*>(); }
    static QComboBox& WordBox(QWidget& window) { return *window.findChildren<QComboBox*>().at(0); }
    static void ClickAt(QWMeaningsView& view, std::size_t position, bool twice = false)
    {
        QTextCursor cursor(view.document());
        cursor.setPosition(static_cast<int>(position) + 1);
        const QPoint point = view.cursorRect(cursor).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        if (twice) {
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
            QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, point);
        }
    }
    static void Press(QWidget& window, const QString& text)
    {
        testsupport::FindByText<QPushButton>(window, text)->click();
    }
};

} // namespace

// The dialog shows the word's meanings with the word box empty; a clicked word
// goes into the box and Replace hands it to the script.
TEST_F(ThesaurusDialogTest, ShowsTheMeaningsAndReplacesWithTheClickedWord)
{
    const std::string meanings = MeaningsOf("happy");
    ASSERT_EQ(meanings.rfind("1) ", 0), 0u) << meanings;
    std::size_t at = 0;
    const std::string clicked = FirstListedWord(meanings, at);
    ASSERT_FALSE(clicked.empty());

    CaretWord caret;
    caret.word = "happy";
    testsupport::OnNextModal([&](QWidget& window) {
        QWMeaningsView& view = View(window);
        // Every character, paragraph ends included, keeps its place in the view.
        EXPECT_EQ(view.GetText(0, view.GetTextLength()), meanings);
        EXPECT_TRUE(WordBox(window).currentText().isEmpty());
        EXPECT_EQ(window.findChildren<QComboBox*>().at(1)->currentText(), kDefaultLanguage);
        ClickAt(view, at);
        EXPECT_EQ(WordBox(window).currentText().toStdString(), clicked);
        Press(window, "&Replace");
    });
    RunThesaurusCommand(caret);
    EXPECT_EQ(caret.replacements, std::vector<std::string>{clicked});
}

TEST_F(ThesaurusDialogTest, EnterAndDoubleClickLookUp)
{
    std::string listed;
    testsupport::OnNextModal([&](QWidget& window) {
        QLineEdit& edit = *WordBox(window).lineEdit();
        QTest::keyClicks(&edit, "sad");
        // Letters the script cannot hold are refused as they are typed: the word
        // was looked up, and kept in the history, as question marks.
        testsupport::TypeText(edit, QString::fromUtf8("\xD0\x9C\xD0\xB8\xD1\x80"));
        EXPECT_EQ(edit.text(), QStringLiteral("sad"));
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "Enter looks up, it does not end the dialog";
        QWMeaningsView& view = View(window);
        const std::string sad = MeaningsOf("sad");
        EXPECT_EQ(view.GetText(0, view.GetTextLength()), sad);
        EXPECT_EQ(WordBox(window).count(), 2) << "happy and sad in the history";

        std::size_t at = 0;
        listed = FirstListedWord(sad, at);
        ClickAt(view, at, true);
        EXPECT_EQ(view.GetText(0, view.GetTextLength()), MeaningsOf(listed));
        Press(window, "Close");
    });
    QWAVThesaurusDlg dialog("happy");
    EXPECT_EQ(dialog.DoModal(), mfc::IDCANCEL);
    // The typed look-up chose nothing; the double-clicked word was chosen by its first click.
    EXPECT_EQ(dialog.GetCurrentWord(), listed);
}

// A word's meanings are read from the first: the view opens, and shows each
// new look-up, scrolled to the top, however long the text.
TEST_F(ThesaurusDialogTest, MeaningsShowFromTheTop)
{
    testsupport::OnNextModal([&](QWidget& window) {
        QWMeaningsView& view = View(window);
        for (const char* next : {"set", ""}) {
            SCOPED_TRACE(view.GetText(0, 20));
            QCoreApplication::processEvents();
            ASSERT_GT(view.verticalScrollBar()->maximum(), 0) << "meanings longer than the view";
            EXPECT_EQ(view.verticalScrollBar()->value(), 0);
            if (*next == '\0')
                break;
            QLineEdit& edit = *WordBox(window).lineEdit();
            QTest::keyClicks(&edit, next);
            QTest::keyClick(&edit, Qt::Key_Return);
        }
        Press(window, "Close");
    });
    QWAVThesaurusDlg dialog("run");
    dialog.DoModal();
}

// A word typed, Enter, the meanings view, its arrow keys and Replace (Tab and
// Alt+R in the started program): the keyboard alone replaces the word at the
// caret (the view took no keys, so Replace kept the old word).
TEST_F(ThesaurusDialogTest, TheArrowKeysPickTheListedWordsForReplace)
{
    const std::string sad = MeaningsOf("sad");
    std::size_t at = 0;
    const std::string first = FirstListedWord(sad, at);
    const std::size_t secondAt = sad.find(", ", at) + 2;
    ASSERT_LT(secondAt, sad.find('\r', at)) << "the first list holds two words: " << sad;
    const std::string second = sad.substr(secondAt, sad.find_first_of(",\r", secondAt) - secondAt);

    CaretWord caret;
    caret.word = "happy";
    testsupport::OnNextModal([&](QWidget& window) {
        QTest::keyClicks(WordBox(window).lineEdit(), "sad");
        QTest::keyClick(WordBox(window).lineEdit(), Qt::Key_Return);
        QWMeaningsView& view = View(window);
        // Tab goes there in the started program; offscreen the dialog is not the active window.
        EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
        view.setFocus(Qt::TabFocusReason);
        const struct Step {
            Qt::Key key;
            const std::string& want;
        } steps[] = {
            {Qt::Key_Down, first}, {Qt::Key_Right, second}, {Qt::Key_Up, first},
            {Qt::Key_Left, first},  // the first word stays the first
            {Qt::Key_Down, second},
        };
        for (const Step& step : steps) {
            QTest::keyClick(&view, step.key);
            EXPECT_EQ(WordBox(window).currentText().toStdString(), step.want);
            const QSGenericRange<std::int32_t> selected = view.GetSelection();
            EXPECT_EQ(view.GetText(selected.start, selected.end), step.want) << "the word picked is selected";
        }
        Press(window, "&Replace");
    });
    RunThesaurusCommand(caret);
    EXPECT_EQ(caret.replacements, std::vector<std::string>{second});
}

// What reaches the script: only a Replace, with a word taken from the caret.
TEST_F(ThesaurusDialogTest, CommandReplacesOnlyOnReplace)
{
    const struct Row {
        const char* name;
        std::string atCaret;
        QWAVThesaurusChoice choice;
        std::vector<std::string> want;
    } rows[] = {
        {"replace without clicking keeps the opening word", "happy", {true, "happy"}, {"happy"}},
        {"replace with a chosen word", "happy", {true, "glad"}, {"glad"}},
        {"close leaves the script alone", "happy", {false, "glad"}, {}},
        {"no word at the caret", "", {true, "glad"}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CaretWord caret;
        caret.word = r.atCaret;
        std::string asked;
        RunThesaurusCommand(caret, [&](const std::string& word) {
            asked = word;
            return r.choice;
        });
        EXPECT_EQ(asked, r.atCaret);
        EXPECT_EQ(caret.replacements, r.want);
    }
}

TEST_F(SpellingTest, ThesaurusCommandWithoutLanguagesShowsAnAlert)
{
    QDir(QString::fromStdString(SpellingRoot())).removeRecursively();
    RecordingDialogFactory alerts;
    CaretWord caret;
    caret.word = "happy";
    bool ran = false;
    RunThesaurusCommand(caret, [&](const std::string&) {
        ran = true;
        return QWAVThesaurusChoice{true, "glad"};
    });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(caret.replacements.empty());
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "Thesaurus is not available.");
    EXPECT_EQ(alerts.alerts[0].detail, "Please check  that the dictionary and thesaurus files are installed correctly,");
    EXPECT_EQ(alerts.alerts[0].dialogCode, 64);
}

// Choosing a language looks up the word box's text, not the word clicked, in the new thesaurus.
TEST_F(SpellingTest, ThesaurusLanguageChoiceLooksUpTheWordBoxAgain)
{
    testsupport::WriteThesaurus(SpellingRoot() + kSecondLanguage + "/", "th_yy_YY",
                                {{"brightness", {"(noun)|glow|radiance"}}});
    Engine();
    QSAVThesaurusWordHistory::Clear();
    std::string shown;
    testsupport::OnNextModal([&](QWidget& window) {
        QComboBox& words = *window.findChildren<QComboBox*>().at(0);
        QComboBox& languages = *window.findChildren<QComboBox*>().at(1);
        ASSERT_EQ(languages.count(), 2);
        EXPECT_EQ(languages.currentText(), kDefaultLanguage);
        words.setEditText(QStringLiteral("brightness"));
        languages.setCurrentIndex(1);
        emit languages.activated(1);
        QWMeaningsView& view = *window.findChild<QWMeaningsView*>();
        shown = view.GetText(0, view.GetTextLength());
        testsupport::FindByText<QPushButton>(window, "Close")->click();
    });
    QWAVThesaurusDlg dialog("bright");
    dialog.DoModal();
    EXPECT_EQ(shown, "1) noun: glow\rSynonyms: radiance\r\r");
    EXPECT_EQ(Engine().GetThesaurusLanguage(), kSecondLanguage);
}
