// Tests of the Spelling dialog: its state table driven through the buttons over the en-US dictionary.
#include "DialogFactoryDouble.h"
#include "ModalDriver.h"
#include "QSAVPasteOutcome.h"
#include "QWAVSpellCheckControls.h"
#include "QWAVSpellCheckDialog.h"
#include "QWSimpleComboBox.h"
#include "SpellingDialogTestSupport.h"
#include "TypedText.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstddef>

using namespace spellingdialogtest;
using D = QWAVSpellCheckDialog;

namespace {

// Plays a scripted text through a live Spelling dialog and checks, after each step, both what the
// dialog shows and what the session recorded. Open builds the session over the engine, creates the
// dialog on it and resets it to its Ready state. A test then calls FindNext to reach the first
// problem word; from there a click acts on the current word and the dialog moves to the next one
// by itself. The dialog works on the session by reference, so the session has to outlive it.
class SpellCheckDialogTest : public InstalledSpellingTest {
protected:
    void Open(std::vector<std::string> script)
    {
        session = std::make_unique<ScriptedSession>(Engine(), std::move(script));
        dialog = std::make_unique<D>(*session);
        // A failed ASSERT_TRUE returns from Open only, and needs a void function, so the results
        // are handed over through the members.
        ASSERT_TRUE(dialog->Create());
        dialog->ResetResult();
    }
    void TearDown() override
    {
        // The dialog goes first, while the session and everything the base fixture set up still
        // exist.
        dialog.reset();
        InstalledSpellingTest::TearDown();
    }

    QPushButton& Button(int id) { return *dialog->GetItem<QPushButton>(id); }
    void Click(int id) { QTest::mouseClick(&Button(id), Qt::LeftButton); }
    std::string Text(int id) { return dialog->GetDlgItemText(id); }
    QWSimpleComboBox& Combo() { return *dialog->GetComboBox(); }
    std::vector<std::string> Suggestions()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < Combo().GetCount(); ++i)
            rows.push_back(Combo().GetString(i));
        return rows;
    }
    // Which buttons are enabled, in the order Skip All, Learn, Replace, Replace All, combo box.
    std::string Enabled()
    {
        std::string flags;
        // Builds one digit per control: "01101" means Learn, Replace and the combo box are on
        // while Skip All and Replace All are off.
        for (int id : {D::kSkipAll, D::kLearn, D::kReplace, D::kReplaceAll, D::kCombo})
            flags += dialog->GetDlgItem(id)->isEnabled() ? '1' : '0';
        return flags;
    }
    std::uint32_t SkipHelpTopic()
    {
        // The one button has a different topic as Resume and as Skip, so the help IDs are prepared
        // afresh before each lookup. The result is an offset from kSpellingHelpBase: 73 for
        // Resume, 13 for Skip.
        dialog->PrepareHelp();
        std::uint32_t topic = 0;
        mfc::FindHelpTopic(dialog->GetHelpIDs(), D::kSkip, topic);
        return topic - kSpellingHelpBase;
    }

    // Members are destroyed in reverse order, so declaring the session before the dialog makes the
    // dialog go first here too.
    std::unique_ptr<ScriptedSession> session;
    std::unique_ptr<D> dialog;
};

} // namespace

// Misspelled, repeated, capitalised, learned, and the end of the script.
TEST_F(SpellCheckDialogTest, WalksAScriptThroughEveryState)
{
    // The problems sit at index 2 (misspelled), 4 (repeats index 3), 6 (small letter after the
    // full stop of "dog.") and 8 (unknown word).
    Open({"The", "cat", "recieve", "the", "the", "dog.", "then", "we", "zorblaxen", "went."});
    EXPECT_EQ(Text(D::kKindLabel), "Ready:");
    EXPECT_EQ(Text(D::kSkip), "Re&sume");
    EXPECT_EQ(Enabled(), "00000");
    EXPECT_EQ(SkipHelpTopic(), 73u);

    dialog->FindNext();
    // Starting from Ready restarts the session once; the count must stay at 1 while the search
    // goes on from word to word.
    EXPECT_EQ(session->restarts, 1);
    EXPECT_EQ(Text(D::kKindLabel), "Misspelled word:");
    EXPECT_EQ(Text(D::kWord), "recieve");
    EXPECT_EQ(Text(D::kSkip), "&Skip");
    EXPECT_EQ(Text(D::kReplace), "&Replace");
    EXPECT_EQ(Enabled(), "11111");
    EXPECT_EQ(SkipHelpTopic(), 13u);
    // The suggestions are the engine's, the first one offered, wholly selected.
    EXPECT_EQ(Suggestions(), Engine().GetSuggestions("recieve"));
    EXPECT_EQ(Combo().GetText(), "receive");
    EXPECT_EQ(Combo().Edit().selectedText(), QStringLiteral("receive"));
    EXPECT_TRUE(Button(D::kSkip).isDefault());

    Click(D::kReplace);
    EXPECT_EQ(session->replaced, (std::vector<ScriptedSession::Replacement>{{"recieve", "receive"}}));
    EXPECT_EQ(session->words[2], "receive");
    EXPECT_EQ(session->restarts, 1) << "an active session goes on without restarting";
    EXPECT_EQ(Text(D::kKindLabel), "Repeated word:");
    EXPECT_EQ(Text(D::kWord), "the");
    EXPECT_EQ(Text(D::kReplace), "&Delete");
    // A repeat leaves only Replace All off.
    EXPECT_EQ(Enabled(), "11101");
    EXPECT_TRUE(Suggestions().empty());
    EXPECT_EQ(Combo().GetText(), "") << "the empty replacement deletes the repeat";

    Click(D::kReplace);
    // Deleting the repeat shortens the script from ten words to nine, so "then" moves from index 6
    // to 5.
    EXPECT_EQ(session->words, (std::vector<std::string>{"The", "cat", "receive", "the", "dog.", "then", "we",
                                                        "zorblaxen", "went."}));
    EXPECT_EQ(Text(D::kKindLabel), "Capitalize word:");
    EXPECT_EQ(Text(D::kWord), "then");
    EXPECT_EQ(Text(D::kReplace), "&Replace");
    EXPECT_EQ(Enabled(), "01101");
    // Spelt right, it only wants its capital; the dictionary's near misses ("them") are no correction.
    EXPECT_EQ(Suggestions(), std::vector<std::string>{"Then"});
    EXPECT_EQ(Combo().GetText(), "Then");

    Click(D::kSkip);
    EXPECT_EQ(Text(D::kWord), "zorblaxen");
    Click(D::kLearn);
    EXPECT_NE(Engine().CheckWord("zorblaxen", kMid), kSpellMisspelled);

    // The learned word was still selected: it is checked again, passes, and the script ends.
    EXPECT_EQ(Text(D::kKindLabel), "Ready:");
    EXPECT_EQ(Text(D::kWord), "");
    EXPECT_EQ(Text(D::kSkip), "Re&sume");
    EXPECT_EQ(Enabled(), "00000");
    EXPECT_FALSE(dialog->IsSessionActive());
}

TEST_F(SpellCheckDialogTest, SkipAllAndReplaceAllCoverEveryOccurrence)
{
    // Skip All at index 1 also passes index 3, so the search stops at "teh" at index 5. Replace
    // All there changes index 7 as well, which leaves nothing to find and brings back Ready.
    Open({"The", "recieve", "and", "recieve", "and", "teh", "or", "teh", "end."});
    dialog->FindNext();
    Click(D::kSkipAll);
    EXPECT_EQ(Text(D::kWord), "teh") << "the second recieve is ignored too";
    // The box already holds a suggestion, so it is emptied to make the typed letters the whole
    // replacement.
    Combo().Edit().clear();
    QTest::keyClicks(&Combo().Edit(), "the");
    Click(D::kReplaceAll);
    // Two words change, but the session is asked only once.
    EXPECT_EQ(session->replacedAll, (std::vector<ScriptedSession::Replacement>{{"teh", "the"}}));
    EXPECT_EQ(session->words[5], "the");
    EXPECT_EQ(session->words[7], "the");
    EXPECT_EQ(Text(D::kKindLabel), "Ready:");
}

// A replacement goes into the script as a paste does: letters the script
// cannot hold go in as question marks, and the writer is told so once; a
// replacement it holds tells nothing.
TEST_F(SpellCheckDialogTest, AReplacementTheScriptCannotHoldSaysSoOnce)
{
    // The first two rows type three Cyrillic letters, six bytes in UTF-8, and expect one question
    // mark for each letter. The third types an accented e, which the script holds as the single
    // byte E9, so no message is due.
    const struct {
        const char* name;
        QString typed;
        int button;
        std::string stored;
        std::size_t told;
    } rows[] = {
        {"Replace", QString::fromUtf8("\xD0\xBC\xD0\xB8\xD1\x80"), D::kReplace, "???", 1},
        {"Replace All", QString::fromUtf8("\xD0\xBC\xD0\xB8\xD1\x80"), D::kReplaceAll, "???", 1},
        {"Replace with letters the script holds", QString::fromUtf8("t\xC3\xA9"), D::kReplace, "t\xE9", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new recorder for each row starts with no alerts, so a message from one row is not
        // counted in the next.
        RecordingDialogFactory dialogs;
        Open({"The", "teh", "end."});
        dialog->FindNext();
        ASSERT_EQ(Text(D::kWord), "teh");
        Combo().Edit().clear();
        testsupport::TypeText(Combo().Edit(), r.typed);
        Click(r.button);
        EXPECT_EQ(session->words[1], r.stored);
        // Only alerts with this message count; the cast matches the signed type that count_if
        // returns.
        EXPECT_EQ(std::count_if(dialogs.alerts.begin(), dialogs.alerts.end(),
                                [](const auto& alert) { return alert.message == kAVLettersReplacedMessage; }),
                  static_cast<std::ptrdiff_t>(r.told));
        // Open replaces the session before the dialog, so the old dialog has to go now or it would
        // outlive the session it works on.
        dialog.reset();
    }
}

// Enter presses Skip until the writer types a replacement; then it presses Replace.
TEST_F(SpellCheckDialogTest, TypingMakesEnterReplace)
{
    Open({"The", "recieve", "and", "teh", "end."});
    dialog->FindNext();
    // The box holds a suggestion here, but nobody typed it, so Enter still skips.
    QTest::keyClick(&Combo().Edit(), Qt::Key_Return);
    EXPECT_EQ(session->skips, 1);
    EXPECT_TRUE(session->replaced.empty());
    EXPECT_EQ(Text(D::kWord), "teh");

    Combo().Edit().clear();
    QTest::keyClicks(&Combo().Edit(), "tea");
    EXPECT_TRUE(Button(D::kReplace).isDefault());
    EXPECT_FALSE(Button(D::kSkip).isDefault());
    QTest::keyClick(&Combo().Edit(), Qt::Key_Return);
    EXPECT_EQ(session->replaced, (std::vector<ScriptedSession::Replacement>{{"teh", "tea"}}));
    EXPECT_EQ(session->words[3], "tea");
}

TEST_F(SpellCheckDialogTest, DoubleClickingASuggestionReplacesWithIt)
{
    Open({"The", "recieve", "end."});
    dialog->FindNext();
    QListWidget& list = Combo().List();
    // The test picks row 1, because row 0 is already in the edit box and choosing it would prove
    // nothing.
    ASSERT_GT(list.count(), 1);
    const std::string second = Combo().GetString(1);
    const QRect row = list.visualItemRect(list.item(1));
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(Combo().GetText(), second) << "a chosen row fills the edit box";
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, row.center());
    // Exactly one entry shows that the single click before only filled the box and replaced
    // nothing.
    EXPECT_EQ(session->replaced, (std::vector<ScriptedSession::Replacement>{{"recieve", second}}));
}

// The frame resets the dialog when the writer works in the script; Resume then
// searches from the new caret without skipping anything.
TEST_F(SpellCheckDialogTest, ResetThenResumeSearchesFromTheNewCaret)
{
    Open({"The", "recieve", "and", "teh", "and", "wrod", "end."});
    dialog->FindNext();
    EXPECT_EQ(Text(D::kWord), "recieve");
    dialog->ResetResult();
    EXPECT_EQ(Text(D::kKindLabel), "Ready:");
    EXPECT_EQ(Text(D::kSkip), "Re&sume");
    EXPECT_EQ(Enabled(), "00000");

    // The caret lands on the second "and", past "teh" at index 3, so the next problem is "wrod" at
    // index 5.
    session->PutCaret(4);
    Click(D::kSkip);
    EXPECT_EQ(session->skips, 0) << "Resume only searches";
    // One restart came from FindNext and the second from Resume, since the reset ended the active
    // session.
    EXPECT_EQ(session->restarts, 2);
    EXPECT_EQ(Text(D::kWord), "wrod");
}

TEST_F(SpellCheckDialogTest, WithoutAUserDictionaryLearnStaysOff)
{
    // Open is not used because it would create the dialog before dictionaryAvailable could be
    // cleared.
    session = std::make_unique<ScriptedSession>(Engine(), std::vector<std::string>{"The", "recieve"});
    session->dictionaryAvailable = false;
    dialog = std::make_unique<D>(*session);
    ASSERT_TRUE(dialog->Create());
    EXPECT_FALSE(Button(D::kUserDictionary).isEnabled());
    EXPECT_FALSE(Button(D::kLearn).isEnabled());
    dialog->FindNext();
    // A misspelled word normally gives "11111"; only the Learn digit drops out.
    EXPECT_EQ(Enabled(), "10111");
}

// Options and User Dictionary run their dialogs modally; Close only hides.
TEST_F(SpellCheckDialogTest, OpensTheSmallDialogsAndCloseHides)
{
    Open({"The", "recieve"});
    for (const auto& [button, caption] : {std::pair{D::kOptions, "Spelling Options"},
                                          std::pair{D::kUserDictionary, "User Dictionary"}}) {
        SCOPED_TRACE(caption);
        QString shown;
        // The handler has to be in place before the click, which does not return until the modal
        // dialog closes. Escape closes it, and the captured caption is read afterwards.
        testsupport::OnNextModal([&shown](QWidget& window) {
            shown = window.windowTitle();
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        Click(button);
        EXPECT_EQ(shown, QString::fromLatin1(caption));
    }
    Click(D::kClose);
    // The window still exists after Close, so the dialog can be shown again without a new Create.
    EXPECT_TRUE(dialog->HasWindow());
    EXPECT_FALSE(dialog->GetWindow()->isVisible());
}

TEST(SpellCheckControls, StatusOutsideTheTableCountsAsNoProblem)
{
    for (int status : {-1, 4, 1000}) {
        SCOPED_TRACE(status);
        // Both flags are passed as true, so the controls can only be off because of the status.
        const QWAVSpellCheckControls controls = QWAVSpellCheckControls::For(status, true, true);
        EXPECT_EQ(controls.label, "Ready:");
        EXPECT_FALSE(controls.replace || controls.learn || controls.combo || controls.sessionActive);
    }
}
