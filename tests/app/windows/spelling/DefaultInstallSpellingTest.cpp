// Spelling as a writer meets it on a default install: the program's own start-up and folders over the system's English
// dictionaries; idle marks in every built-in format, the Spelling dialog, and the fields' right-click menu.
#include "CTavrinAVApp.h"
#include "CTavrinAVView.h"
#include "CmdUI.h"
#include "DialogFactoryDouble.h"
#include "DocTemplate.h"
#include "FileBytes.h"
#include "ModalDriver.h"
#include "PlatformTestEnvironment.h"
#include "QSAVAppPrefs.h"
#include "QSAVDocument.h"
#include "QSAVDataItem.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDataMgr.h"
#include "QSAVDocumentContainer.h"
#include "QSAVField.h"
#include "QSAVFormat.h"
#include "QSAVSpellableText.h"
#include "QSAVTextField.h"
#include "QSAVTextObjectLease.h"
#include "QSAVWindow.h"
#include "QSFileSpec.h"
#include "QSIdleHandler.h"
#include "QSRangeSpec.h"
#include "QSSpellCheckService.h"
#include "QSTextCalculate.h"
#include "QSTextInterface.h"
#include "QSUserDictionary.h"
#include "QWAVDocument.h"
#include "QWAVMainFrame.h"
#include "QWAVPlatformServices.h"
#include "QWAVSpellCheckDialog.h"
#include "QWAVWindow.h"
#include "QWSimpleComboBox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kInstalledWords[] = "/usr/share/hunspell/en_US.dic";
constexpr int kSpellingCommand = 34785;
constexpr int kInsertVideo = 157;
constexpr int kInsertDialogue = 159;
constexpr char kComplete[] = "Spell-Check is complete.";
constexpr char kUnavailable[] = "Spell Check is not available.";

using testsupport::ReadAll;

// Key by key; a letter outside ASCII comes as the text of a key Qt has no name for, as a keyboard layout gives it.
void TypeText(QWidget& host, const std::string& text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            QTest::keyClick(&host, c);
        else
            QTest::sendKeyEvent(QTest::Click, &host, Qt::Key_unknown, QString(QChar(byte)), Qt::NoModifier);
    }
}

// The program as it starts on a machine with hunspell-en-us and mythes-en-us
// and nothing else set up: its own start-up services (the spelling engine
// among them) and default folders, in the tests' private home. Only the
// alerts are recorded instead of shown: the recording factory is made first,
// so the program's own stays unused.
class DefaultInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kInstalledWords))
            GTEST_SKIP() << "hunspell-en-us is not installed: nothing to check the words against";
        ::unsetenv("TAVRIN_AV_SPELLING");
        ResetTestFolders();
        dialogs = std::make_unique<RecordingDialogFactory>();
        services = std::make_unique<QWAVPlatformServices>();
        app = std::make_unique<CTavrinAVApp>();
        ASSERT_TRUE(app->InitInstance());
        if (QSAVAppPrefs* prefs = app->GetPrefs())
            prefs->SetLastTemplate(QSFileSpec());
        app->GetMainFrame()->resize(1400, 1100);
        app->GetMainFrame()->show();
    }

    void TearDown() override
    {
        if (!app)
            return;
        if (QWAVSpellCheckDialog* spelling = app->GetMainFrame()->GetSpellingDialog(); spelling && spelling->HasWindow())
            spelling->GetWindow()->hide();
        for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        app->CloseAllDocuments();
        app->ExitInstance();
        app.reset();
        services.reset();
        dialogs.reset();
    }

    CTavrinAVView& View() const { return *app->GetMainFrame()->GetActiveAVView(); }
    QSAVWindow& Window() const { return *View().GetAVWindow(); }
    QWAVDocument& Document() const { return *dynamic_cast<QWAVDocument*>(app->GetMainFrame()->GetActiveDocument()); }
    mfc::CommandRouter& Router() const { return app->GetMainFrame()->GetRouter(); }

    // Types the paragraphs as a writer does: the first into the new
    // script's Video paragraph, each further one after Insert of its element.
    void Type(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        bool first = true;
        for (const auto& [insert, text] : paragraphs) {
            if (!first) {
                ASSERT_TRUE(Router().Execute(insert));
            }
            first = false;
            TypeText(*View().GetHost(), text);
        }
    }

    // The scripts open so far closed unsaved, a new one typed, no alert recorded yet.
    void TypeNewScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        for (mfc::Document* document : app->GetFirstDocTemplate()->GetDocuments())
            document->SetModifiedFlag(false);
        app->CloseAllDocuments();
        ASSERT_NE(app->OpenDocumentFile(""), nullptr);
        dialogs->alerts.clear();
        Type(paragraphs);
    }

    static void IdleTurns(int count = 40)
    {
        for (int turn = 0; turn < count; ++turn)
            QSIdleHandler::RunAll();
    }

    std::vector<QSAVTextField*> BodyTextFields() const
    {
        std::vector<QSAVTextField*> fields;
        for (QSAVField* f = Window().GetDocumentContainer()->GetFirstField(); f; f = f->GetNextField())
            if (auto* text = dynamic_cast<QSAVTextField*>(f))
                fields.push_back(text);
        return fields;
    }

    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& alert : dialogs->alerts)
            texts.push_back(alert.message);
        return texts;
    }

    std::unique_ptr<RecordingDialogFactory> dialogs;
    std::unique_ptr<QWAVPlatformServices> services;
    std::unique_ptr<CTavrinAVApp> app;
};

// What a field shows, and which parts of it carry the misspelling mark, as
// the stored text of each marked stretch. Read from the field's paragraph,
// which the window draws the field from, the focused one included.
struct FieldMarks {
    std::string stored;
    bool shownInCapitals = false;
    std::vector<std::string> marked;
};

FieldMarks MarksOf(QSAVTextField& field)
{
    FieldMarks marks;
    QSAVTextObjectLease lease;
    field.LoadIntoTextObject(lease.Get());
    {
        QSTextInterface& text = lease.Get();
        const std::int32_t length = text.GetLength();
        marks.stored = text.GetText(QSRangeSpec(0, length), false, false);
        marks.shownInCapitals = text.GetText(QSRangeSpec(0, length), true, false) != marks.stored;
        std::string run;
        for (std::int32_t at = 0; at <= length; ++at) {
            const bool marked = at < length &&
                                text.GetFontDesc(QSRangeSpec(at, at + 1)).GetAdornmentStyle() == kAVMisspeltAdornment;
            if (marked) {
                run += marks.stored[static_cast<std::size_t>(at)];
            } else if (!run.empty()) {
                marks.marked.push_back(run);
                run.clear();
            }
        }
    }
    return marks;
}

// A sentence, the words in it that are misspelt, and those that start a
// sentence in lower case (marked only where the field does not show capitals).
struct Sentence {
    const char* text;
    std::vector<std::string> misspelt;
    std::vector<std::string> needCapital = {};
};

const Sentence kSentences[] = {
    {"The cat sat on the mat.", {}},
    {"We walk to the pier.", {}},
    {"Two coffees, please.", {}},
    {"Where is my freind!", {"freind"}},
    {"Teh quick brwn fox - gone.", {"Teh", "brwn"}},
    // The system's English list holds no accented words: the mark covers the
    // whole word, not the letters before the accented one.
    {"A well-known caf\xE9 isn't far (it's \"near\").", {"caf\xE9"}},
    {"At 10:30 on the 2nd, we left.", {}},
    {"It rained. then it stopped! so we left? yes", {}, {"then", "so", "yes"}},
    {"Wait... then (so) go.", {}},
    {"the end", {}, {"the"}},
};

// The table of sentences, typed as Video and as Dialogue paragraphs, then
// checked by idle spelling in each built-in format: correct text carries no
// mark, misspelt words carry exactly one each (never the punctuation beside
// them), and only a real sentence start may ask for a capital.
TEST_F(DefaultInstall, IdleSpellingMarksExactlyTheMisspeltWordsInEveryFormat)
{
    std::vector<std::pair<int, std::string>> script;
    for (const Sentence& s : kSentences) {
        script.emplace_back(kInsertVideo, s.text);
        script.emplace_back(kInsertDialogue, s.text);
    }
    // The caret ends in a correct word: the word being typed is never marked.
    script.emplace_back(kInsertVideo, "The end");
    Type(script);

    QSAVDocument& document = *Document().GetAVDocument();
    const std::size_t undoSteps = document.GetUndoCount();
    const std::vector<QSAVFormat*> formats = document.GetFormats();
    ASSERT_EQ(formats.size(), 4u);
    for (QSAVFormat* format : formats) {
        SCOPED_TRACE(format->GetName());
        Window().SetFormatByName(format->GetName());
        // Showing another format is a change of its own; the marks must add none.
        Document().SetModifiedFlag(false);
        IdleTurns();
        int checked = 0;
        for (QSAVTextField* field : BodyTextFields()) {
            const FieldMarks marks = MarksOf(*field);
            const auto row = std::find_if(std::begin(kSentences), std::end(kSentences),
                                          [&](const Sentence& s) { return marks.stored == s.text; });
            if (row == std::end(kSentences))
                continue;
            SCOPED_TRACE(marks.stored);
            std::vector<std::string> want = row->misspelt;
            if (!marks.shownInCapitals)
                want.insert(want.end(), row->needCapital.begin(), row->needCapital.end());
            std::vector<std::string> got = marks.marked;
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
            ++checked;
        }
        EXPECT_GE(checked, static_cast<int>(std::size(kSentences))) << "every sentence shown at least once";
        EXPECT_EQ(document.GetUndoCount(), undoSteps) << "marks are no edit of the script";
        EXPECT_FALSE(Document().IsModified());
    }
}

// The writer pauses after a misspelt word, the caret still in its
// paragraph: the mark shows without waiting for the next key.
TEST_F(DefaultInstall, AMisspeltWordIsMarkedWhileTheCaretIsStillInItsParagraph)
{
    Type({{0, "We found a freind today"}});
    IdleTurns();
    const std::vector<QSAVTextField*> fields = BodyTextFields();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(MarksOf(*fields.front()).marked, std::vector<std::string>{"freind"});
}

// Marks are not saved with the script: a reopened script is marked afresh.
TEST_F(DefaultInstall, AMisspeltWordIsMarkedAgainAfterTheScriptIsSavedAndOpened)
{
    Type({{0, "My freind is here."}, {kInsertDialogue, "The end"}});
    IdleTurns();
    ASSERT_EQ(MarksOf(*BodyTextFields().front()).marked, std::vector<std::string>{"freind"});

    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/Marked.qvx";
    ASSERT_TRUE(Document().SaveAsKind(QWAVSaveKind::Document, path));
    Document().OnCloseDocument();
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    IdleTurns();
    const std::vector<QSAVTextField*> fields = BodyTextFields();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(MarksOf(*fields.front()).marked, std::vector<std::string>{"freind"});
    EXPECT_TRUE(dialogs->alerts.empty());
}

// Tools > Spelling with nothing but the system's dictionaries: the dialog
// opens on the first misspelt word, not on an alert.
TEST_F(DefaultInstall, ToolsSpellingOpensTheDialog)
{
    Type({{0, "We found a freind"}, {kInsertDialogue, "The end"}});
    mfc::CommandRouter& router = Router();
    QAction action;
    mfc::SetCommandId(action, kSpellingCommand);
    router.UpdateAction(action);
    EXPECT_TRUE(action.isEnabled());
    ASSERT_TRUE(router.Execute(kSpellingCommand));
    QWAVSpellCheckDialog* dialog = app->GetMainFrame()->GetSpellingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetWindow()->isVisible());
    EXPECT_EQ(dialog->GetDlgItemText(QWAVSpellCheckDialog::kWord), "freind");
    EXPECT_EQ(std::count(Alerts().begin(), Alerts().end(), std::string(kUnavailable)), 0);
}

// The script's paragraphs as stored, shown or not.
std::string StoredTexts(QSAVDocument& script)
{
    std::string texts;
    QSAVDataMgr& data = script.GetDataMgr();
    for (std::int32_t i = 0; i < data.GetItemCount(); ++i) {
        const QSAVDataItemHandle item = data.GetItemAt(i);
        const std::string type = item.GetType();
        if (type == "V" || type == "C" || type == "P" || type == "D")
            texts += item.GetText() + "|";
    }
    return texts;
}

// The session over punctuation, all-capitals elements and sentence starts:
// the words it offers, what Replace and Replace All store, and that it ends.
TEST_F(DefaultInstall, TheSpellingDialogOffersWordsWithoutPunctuationAndReplacesThemAsStored)
{
    struct Step {
        const char* offered;      // the word the dialog shows
        const char* replacement;  // typed into "Change to"; empty: the first suggestion stays
        bool all;                 // Replace All instead of Replace
    };
    struct Row {
        const char* name;
        const char* format;
        std::vector<std::pair<int, std::string>> script;
        std::vector<Step> steps;
        const char* stored;  // the paragraphs afterwards
        std::vector<std::string> alerts;
    };
    const Row rows[] = {
        {"punctuation stays where it was", "Two-Column AV Format",
         {{0, "Where is my freind! We walk to the pier - on the left."}, {kInsertDialogue, "Fine."}},
         {{"freind", "friend", false}},
         "Where is my friend! We walk to the pier - on the left.|Fine.|",
         {kComplete}},
        {"a sentence start asks for its capital", "Two-Column AV Format",
         {{0, "It rained. then it stopped on the pier."}, {kInsertDialogue, "Fine."}},
         {{"then", "", false}},
         "It rained. Then it stopped on the pier.|Fine.|",
         {kComplete}},
        {"Replace in a Dialogue shown in capitals", "Radio Format",
         {{0, "Fine."}, {kInsertDialogue, "my freind waits"}},
         {{"FREIND", "", false}},
         "Fine.|my friend waits|",
         {kComplete}},
        {"Replace All in a Video shown in capitals", "Linear Format",
         {{0, "a freind and a freind"}, {kInsertDialogue, "Fine."}},
         {{"FREIND", "", true}},
         "a friend and a friend|Fine.|",
         {"2 instances of \"freind\" were replaced with \"friend\".", kComplete}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from a new script.
        ASSERT_NO_FATAL_FAILURE(TypeNewScript(r.script));
        Window().SetFormatByName(r.format);
        ASSERT_TRUE(Router().Execute(kSpellingCommand));
        QWAVSpellCheckDialog* dialog = app->GetMainFrame()->GetSpellingDialog();
        ASSERT_NE(dialog, nullptr);
        for (const Step& step : r.steps) {
            const std::string offered = dialog->GetDlgItemText(QWAVSpellCheckDialog::kWord);
            EXPECT_EQ(offered, step.offered);
            if (offered != step.offered)
                break;
            if (*step.replacement)
                dialog->GetComboBox()->SetText(step.replacement);
            QTest::mouseClick(dialog->GetItem<QPushButton>(step.all ? QWAVSpellCheckDialog::kReplaceAll
                                                                     : QWAVSpellCheckDialog::kReplace),
                              Qt::LeftButton);
        }
        EXPECT_EQ(StoredTexts(*Document().GetAVDocument()), r.stored);
        EXPECT_EQ(Alerts(), r.alerts);
        dialog->GetWindow()->hide();
    }
}

// Once the check is complete, the Spelling dialog goes and the script has
// the keys again, its caret where the writer was when the check began (not at
// the last word checked or replaced): the next key, sent to the frame as the
// window system sends it, types there. (The walk took the focus from field to
// field and left none: every key was lost until a click.)
TEST_F(DefaultInstall, AfterACompleteCheckTheKeysTypeWhereTheCheckBegan)
{
    struct Press {
        int button;
        const char* changeTo;  // typed into "Change to" first; empty: nothing typed
    };
    struct Row {
        const char* name;
        std::vector<std::pair<int, std::string>> script;
        std::vector<Press> presses;  // until the check is complete
        const char* stored;
    };
    const Press skip{QWAVSpellCheckDialog::kSkip, ""};
    const Row rows[] = {
        {"skipped through", {{0, "We found a freind"}, {kInsertDialogue, "teh end"}}, {skip, skip},
         "We found a freind|teh endx|"},
        {"replaced", {{0, "We found a freind"}, {kInsertDialogue, "teh end"}},
         {{QWAVSpellCheckDialog::kReplace, "friend"}, {QWAVSpellCheckDialog::kReplace, "the"}},
         "We found a friend|the endx|"},
        {"nothing misspelt", {{0, "We walk"}, {kInsertDialogue, "The end"}}, {}, "We walk|The endx|"},
    };
    QMainWindow& frame = *app->GetMainFrame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(TypeNewScript(r.script));
        ASSERT_TRUE(Router().Execute(kSpellingCommand));
        QWAVSpellCheckDialog* dialog = app->GetMainFrame()->GetSpellingDialog();
        ASSERT_NE(dialog, nullptr);
        for (const Press& press : r.presses) {
            if (*press.changeTo)
                dialog->GetComboBox()->SetText(press.changeTo);
            QTest::mouseClick(dialog->GetItem<QPushButton>(press.button), Qt::LeftButton);
        }
        EXPECT_EQ(Alerts(), std::vector<std::string>{kComplete});
        EXPECT_FALSE(dialog->GetWindow()->isVisible()) << "the dialog stayed behind the complete box";
        frame.activateWindow();
        ASSERT_TRUE(testsupport::WaitUntilActive(frame));
        QTest::keyClick(frame.windowHandle(), Qt::Key_X);
        EXPECT_EQ(StoredTexts(*Document().GetAVDocument()), r.stored);
    }
}

// The mark's window point: the middle of the word's first character.
QPoint GlobalPointOf(QWAVWindow& host, QSAVTextField& field, std::int32_t offset)
{
    const QSRect character = field.GetCaretRect(offset);
    const QPoint local(character.left + 2, character.top + character.height / 2);
    return host.viewport()->mapToGlobal(local);
}

void RightClick(QWAVWindow& host, const QPoint& global)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, host.viewport()->mapFromGlobal(global), global);
    QApplication::sendEvent(host.viewport(), &event);
}

// The right-click menu of a misspelt word: enabled suggestions, one of
// which replaces the word in one undo step; Learn, with its text, which
// learns the word and takes its mark away without touching the script.
TEST_F(DefaultInstall, TheFieldsRightClickMenuSuggestsAndLearns)
{
    Type({{0, "A freind and a zorblat today"}});
    IdleTurns();
    QSAVTextField* field = BodyTextFields().front();
    ASSERT_EQ(MarksOf(*field).marked, (std::vector<std::string>{"freind", "zorblat"}));
    QWAVWindow& host = *View().GetHost();
    QSAVDocument& script = *Document().GetAVDocument();
    Document().SetModifiedFlag(false);

    // Learn on "zorblat".
    const std::size_t undoSteps = script.GetUndoCount();
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    testsupport::OnNextPopup([&](QWidget& popup) {
        for (QAction* action : popup.actions()) {
            shown.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            enabled.push_back(action->isEnabled());
        }
        testsupport::ChooseMenuItem(popup, "Learn");
    });
    RightClick(host, GlobalPointOf(host, *field, 16));
    ASSERT_FALSE(shown.empty()) << "a menu showed";
    EXPECT_EQ(shown.back(), "Learn");
    EXPECT_TRUE(enabled.back());
    QSUserDictionary* dictionary = QSSpellCheckService::Instance().GetUserDictionary();
    ASSERT_NE(dictionary, nullptr);
    const std::vector<std::string> learnt = dictionary->GetWords();
    EXPECT_NE(std::find(learnt.begin(), learnt.end(), "zorblat"), learnt.end());
    EXPECT_EQ(MarksOf(*field).marked, std::vector<std::string>{"freind"});
    EXPECT_EQ(script.GetUndoCount(), undoSteps) << "learning a word is no edit of the script";
    EXPECT_FALSE(Document().IsModified());

    // The first suggestion for "freind".
    shown.clear();
    enabled.clear();
    testsupport::OnNextPopup([&](QWidget& popup) {
        for (QAction* action : popup.actions()) {
            shown.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            enabled.push_back(action->isEnabled());
        }
        testsupport::ChooseMenuItem(popup, "friend");
    });
    RightClick(host, GlobalPointOf(host, *field, 3));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "friend");
    EXPECT_TRUE(std::all_of(enabled.begin(), enabled.end(), [](bool on) { return on; }));
    EXPECT_EQ(field->GetHandle().GetText(), "A friend and a zorblat today");
    EXPECT_TRUE(MarksOf(*field).marked.empty()) << "the new word does not take over the old one's mark";
    EXPECT_EQ(script.GetUndoCount(), undoSteps + 1);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(dialogs->alerts.empty());
}

} // namespace

// A long speech broken across pages: each piece after the first goes on with
// the sentence the one before it left open, so its first word, in lower case
// mid-sentence, asks for no capital, on any page.
TEST_F(DefaultInstall, APieceOnTheNextPageGoesOnWithItsParagraphsSentence)
{
    std::string speech = "Words";
    for (int n = 0; n < 120; ++n)
        speech += " and more words run on across the column";
    speech += ".";
    QSAVWindow& window = Window();
    window.GetDocument()->GetDataMgr().AppendItem(QSAVDataItem("D", speech));
    window.RebuildFields();
    window.GetDocumentContainer()->RepaginateAll();
    std::vector<QSAVTextField*> pieces;
    for (QSAVTextField* field : BodyTextFields())
        if (field->GetText() == speech)
            pieces.push_back(field);
    ASSERT_GE(pieces.size(), 3u) << "the speech runs over three pages";
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        SCOPED_TRACE(n);
        // Idle spelling checks what the writer can see.
        window.ScrollTo(QSPoint(0, pieces[n]->GetDocumentBounds().top));
        IdleTurns();
        EXPECT_EQ(MarksOf(*pieces[n]).marked, std::vector<std::string>{});
    }
}

// A paragraph cut in two mid-sentence goes on with its sentence: the new
// half's first word, in lower case, asks for no capital, whether Enter cut a
// description or a new scene was put into the middle of a speech. After a
// full stop it still asks for one, and so it does after a paragraph of
// another element.
TEST_F(DefaultInstall, TheNewHalfOfAParagraphCutMidSentenceGoesOnWithItsSentence)
{
    // Enter in the middle of a description, as the writer presses it.
    Type({{0, "A quiet street"}, {kInsertVideo, "We walk to the pier for coffee"}, {kInsertVideo, "They left. then it rained"}});
    QWidget& host = *View().GetHost();
    for (const std::string tail : {"then it rained", "for coffee"}) {
        QSAVTextField* field = nullptr;
        for (QSAVTextField* f : BodyTextFields())
            if (f->GetText().find(tail) != std::string::npos)
                field = f;
        ASSERT_NE(field, nullptr);
        const QSRect bounds = field->GetWindowBounds();
        // Later than the double-click time after any click before: a click of its own.
        QTest::mouseClick(View().GetHost()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(bounds.left + 2, bounds.top + 2), QApplication::doubleClickInterval() + 1);
        QTest::keyClick(&host, Qt::Key_End);
        for (std::size_t n = 0; n < tail.size(); ++n)
            QTest::keyClick(&host, Qt::Key_Left);
        QTest::keyClick(&host, Qt::Key_Return);
    }
    // The caret away from the words judged: the word it touches is never marked.
    QTest::keyClick(&host, Qt::Key_Home, Qt::ControlModifier);
    // A scene put into a speech: the speech's halves on either side of it.
    QSAVDataMgr& data = Window().GetDocument()->GetDataMgr();
    data.AppendItem(QSAVDataItem("D", "Hello there"));
    data.AppendItem(QSAVDataItem("V", "EXT. ROAD", true));
    data.AppendItem(QSAVDataItem("D", "for you and me"));
    // A speech after a character's name starts a sentence.
    data.AppendItem(QSAVDataItem("C", "MARY"));
    data.AppendItem(QSAVDataItem("D", "so we go"));
    Window().RebuildFields();
    Window().GetDocumentContainer()->RepaginateAll();
    IdleTurns();

    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"for coffee", {}},
        {"then it rained", {"then"}},
        {"for you and me", {}},
        {"so we go", {"so"}},
    };
    const std::vector<QSAVTextField*> fields = BodyTextFields();
    for (const auto& [text, want] : rows) {
        SCOPED_TRACE(text);
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](QSAVTextField* f) { return f->GetText() == text; });
        ASSERT_NE(field, fields.end()) << "a paragraph of its own";
        EXPECT_EQ(MarksOf(**field).marked, want);
    }
}
