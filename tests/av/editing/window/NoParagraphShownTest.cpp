// A window whose layout shows none of the script's paragraphs (the Radio layout over scene headings only), through the editing window connected to its document: the writer's keys and pastes land in the layout's first paragraph, added inside their own undo step, and nothing enters the script outside the undo history.
#include "QSAVFindReplace.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

const std::vector<Para> kHeadings = {{"V", "INT. HALL", true}, {"V", "EXT. YARD", true}};

bool ShowsNothing(WiredWindow& w) { return w.Field(0) == nullptr; }

// The ways a window comes to show none of the script's paragraphs.
struct Route {
    const char* name;
    std::vector<Para> script;
    std::function<void(WiredWindow&)> reach;
};

const std::vector<Route>& Routes()
{
    static const std::vector<Route> routes = {
        {"the Character the switch to Radio added, undone", kHeadings,
         [](WiredWindow& w) {
             w.window->SetRadioLayout();
             w.Undo();
         }},
        {"a Character inserted in AV, undone in Radio", kHeadings,
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(0));
             w.window->InsertElement("C", false);
             Type(w, "BOB");
             w.window->SetRadioLayout();
             w.Undo();
             w.Undo();
         }},
        // The typing before the switch is the newest step left: what is typed
        // into the empty window must not join it.
        {"typed in AV, switched to Radio and undone", kHeadings,
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             Type(w, "x");
             w.window->SetRadioLayout();
             w.Undo();
         }},
    };
    return routes;
}

// Every route, then the letters: they go into a new Character, which one
// Undo takes back with them; undoing everything gives the script back item
// for item, and redoing everything the typed one.
TEST(NoParagraphShown, TypedLettersGoIntoTheLayoutsFirstParagraph)
{
    for (const Route& route : Routes()) {
        SCOPED_TRACE(route.name);
        WiredWindow w(route.script);
        const Strings original = w.Items();
        route.reach(w);
        ASSERT_TRUE(ShowsNothing(w));
        ASSERT_EQ(w.FocusText(), "no focus");
        const Strings reached = w.Items();

        Type(w, "Hi");
        Strings typed = reached;
        typed.push_back("C:Hi");
        ASSERT_EQ(w.Items(), typed);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_EQ(w.FocusText(), "Hi: 2-2");
        EXPECT_TRUE(w.Modified());

        w.Undo();
        EXPECT_EQ(w.Items(), reached) << "one Undo takes the paragraph back with the letters";
        EXPECT_TRUE(ShowsNothing(w));
        w.Redo();
        EXPECT_EQ(w.Items(), typed);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_NE(w.FocusText(), "no focus");

        while (w.Document().CanUndo()) {
            w.Undo();
            ASSERT_EQ(ShownAgainstStored(w), "") << "after an undo";
        }
        EXPECT_EQ(w.Items(), original);
        EXPECT_FALSE(w.Modified());
        while (w.Document().CanRedo()) {
            w.Redo();
            ASSERT_EQ(ShownAgainstStored(w), "") << "after a redo";
        }
        EXPECT_EQ(w.Items(), typed);
        // Back in the AV layout the script is what was typed: no lone
        // Character stands anywhere.
        w.window->SetAVLayout();
        EXPECT_EQ(w.Items(), typed);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// A letter and a paste act as they do in the Character the switch to Radio
// adds: the paragraph they need is added in their own step. The keys that
// type nothing add nothing and leave the history alone.
TEST(NoParagraphShown, EachKindOfKeyOrPaste)
{
    struct Row {
        const char* name;
        std::function<void(WiredWindow&)> act;
        bool adds;
    };
    const auto press = [](std::int32_t code, bool shift = false) {
        return [code, shift](WiredWindow& w) { Press(w, code, shift); };
    };
    const Row rows[] = {
        {"a letter", [](WiredWindow& w) { Type(w, "Z"); }, true},
        {"a space", [](WiredWindow& w) { Type(w, " "); }, true},
        {"a paste of words copied from a scene heading", [](WiredWindow& w) { w.window->Paste(); }, true},
        {"Backspace", press(kKeyDelete), false},
        {"Delete", press(kKeyFwdDelete), false},
        {"Escape", press(kKeyEsc), false},
        {"an arrow", press(kKeyDownArrow), false},
        {"Shift and an arrow", press(kKeyRightArrow, true), false},
        {"Home", press(kKeyHome), false},
        {"Page Down", press(kKeyPageDown), false},
        {"Control and a letter no command took",
         [](WiredWindow& w) {
             QSKeyEvent key(true, false, false, 0, QSKey('q', 0));
             w.window->HandleKeyDown(key);
         },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(kHeadings);
        // Words of a heading on the clipboard, for the paste.
        w.Caret(w.Paragraph(0), 5, 9);
        w.window->Copy();
        // What the key does in the Character the switch added.
        WiredWindow shown(kHeadings);
        shown.window->SetRadioLayout();
        r.act(shown);

        w.window->SetRadioLayout();
        w.Undo();
        ASSERT_TRUE(ShowsNothing(w));
        const Strings reached = w.Items();

        r.act(w);
        EXPECT_EQ(ShownAgainstStored(w), "");
        if (!r.adds) {
            EXPECT_EQ(w.Items(), reached);
            EXPECT_TRUE(ShowsNothing(w));
            EXPECT_FALSE(w.Document().CanUndo());
            EXPECT_TRUE(w.Document().CanRedo()) << "the switch's step is still there to redo";
            continue;
        }
        const Strings done = w.Items();
        EXPECT_EQ(done, shown.Items());
        EXPECT_EQ(w.FocusText(), shown.FocusText());
        EXPECT_EQ(SelectionInText(w), SelectionInText(shown));
        w.Undo();
        EXPECT_EQ(w.Items(), reached) << "one Undo takes the paragraph back with the key";
        EXPECT_FALSE(w.Document().CanUndo());
        w.Redo();
        EXPECT_EQ(w.Items(), done);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// Enter and Tab ask for a new paragraph: the layout's first one is it, one
// empty Character with the caret, and not a Dialogue after it as well.
TEST(NoParagraphShown, EnterOrTabAddsOneParagraph)
{
    const struct {
        const char* name;
        std::int32_t code;
        bool shift;
    } rows[] = {
        {"Enter", kKeyEnter, false},
        {"Shift+Enter", kKeyEnter, true},
        {"Tab", kKeyTab, false},
        {"Shift+Tab", kKeyTab, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(kHeadings);
        w.window->SetRadioLayout();
        w.Undo();
        ASSERT_TRUE(ShowsNothing(w));
        const Strings reached = w.Items();

        Press(w, r.code, r.shift);
        Strings added = reached;
        added.push_back("C:");
        EXPECT_EQ(w.Items(), added);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_EQ(w.FocusText(), ": 0-0");
        Type(w, "BOB");
        added.back() = "C:BOB";
        EXPECT_EQ(w.Items(), added) << "the next letters go into it";
        w.Undo();
        w.Undo();
        EXPECT_EQ(w.Items(), reached);
        EXPECT_TRUE(ShowsNothing(w));
    }
}

// A click on the empty page, or a drop of a scene heading dragged there
// from a script in the AV layout, adds the paragraph the layout holds there
// in its own step, as in an empty column of a page that shows paragraphs.
TEST(NoParagraphShown, AClickOrADropOnTheEmptyPage)
{
    struct Row {
        const char* name;
        bool drop;
        Strings added;
    };
    const Row rows[] = {
        {"a click", false, {"C:"}},
        {"a drop", true, {"C:INT. HALL"}},
    };
    DragSingleton drag;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow source({{"V", "INT. HALL", true}, {"C", "BOB"}});
        WiredWindow w(kHeadings);
        w.window->SetRadioLayout();
        // Where the Character the switch added stood, inside the column.
        const QSPoint at = PointAt(w, w.Paragraph(0), 0);
        w.Undo();
        ASSERT_TRUE(ShowsNothing(w));
        const Strings reached = w.Items();

        if (r.drop) {
            ASSERT_TRUE(StartDrag(source, source.Paragraph(0), 0, source.Paragraph(0)->GetTextLength(), 3));
            ASSERT_TRUE(w.window->GetDragAndDrop().CanAcceptDrop(at));
            EXPECT_NO_THROW(w.window->GetDragAndDrop().Drop(at));
            QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        } else {
            Click(w, at);
        }
        Strings want = reached;
        want.insert(want.end(), r.added.begin(), r.added.end());
        EXPECT_EQ(w.Items(), want);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_NE(w.FocusText(), "no focus");
        w.Undo();
        EXPECT_EQ(w.Items(), reached);
        EXPECT_FALSE(w.Document().CanUndo());
        w.Redo();
        EXPECT_EQ(w.Items(), want);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// The commands of the menus, the Find and Replace dialog and the status bar
// in a window that shows nothing: none changes the script or fails, and a
// letter typed afterwards still lands.
TEST(NoParagraphShown, CommandsDoNothingWhereNoParagraphIsShown)
{
    WiredWindow w(kHeadings);
    w.window->SetRadioLayout();
    w.Undo();
    ASSERT_TRUE(ShowsNothing(w));
    const Strings reached = w.Items();
    QSAVWindow& window = *w.window;

    window.SelectAll();
    window.Copy();
    window.Cut();
    window.Clear();
    window.ToggleStyle(1);
    window.SetAlignment(1);
    window.TogglePageBreak();
    window.ChangeCase(2);
    window.InsertScene();
    window.InsertElement("C", false);
    window.ReformatSelection("D", true, false);
    window.JoinScenes();
    window.SelectScene();
    window.SelectParagraph(true);
    window.SelectNextParagraph();
    window.ToggleSceneShot();
    window.InsertStaticDate();
    window.ReplaceWordAtCaret("word");
    EXPECT_EQ(window.GetWordAtCaret(), "");
    QSAVFindOptions options;
    EXPECT_FALSE(RunAsFindDialog(w, [&](QSAVFindReplace& search) { return search.FindNextOccurrence("HALL", options, false); }));
    EXPECT_EQ(RunAsFindDialog(w, [&](QSAVFindReplace& search) {
                  return search.ReplaceAllOccurrences("X", "HALL", options, false);
              }),
              0);
    EXPECT_EQ(window.GetPageStatusText(), "0");
    EXPECT_EQ(window.GetSelectionElementName(), "");
    EXPECT_FALSE(window.IsElementEnabled("C"));

    EXPECT_EQ(w.Items(), reached);
    EXPECT_TRUE(ShowsNothing(w));
    EXPECT_FALSE(w.Document().CanUndo());
    EXPECT_FALSE(w.Modified());

    Type(w, "A");
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "*V:EXT. YARD", "C:A"}));
    EXPECT_EQ(window.GetPageStatusText(), "1");
    EXPECT_EQ(window.GetSelectionElementName(), "Character");
}

// A script saved from such a window opens, and its layouts' fields are made
// again after a change of the format, without a paragraph of the window's
// own: the script stays as it was saved and unmodified until the writer types.
TEST(NoParagraphShown, OpeningAndRebuildingAddNothing)
{
    WiredWindow w(kHeadings);
    w.window->SetRadioLayout();
    w.Undo();
    w.MarkSaved();
    const Strings saved = w.Items();

    // As after a change in the Layout or Elements dialog.
    w.window->ReleaseFields();
    w.window->RebuildFields();
    EXPECT_EQ(w.Items(), saved);
    // As the view shows the document when it opens it.
    w.window->ResetAfterFormatSwitch();
    EXPECT_EQ(w.Items(), saved);
    EXPECT_TRUE(ShowsNothing(w));
    EXPECT_FALSE(w.Document().CanUndo());
    // The program's "just opened" state.
    w.MarkSaved();

    Type(w, "Hi");
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "*V:EXT. YARD", "C:Hi"}));
    w.Undo();
    EXPECT_EQ(w.Items(), saved);
    EXPECT_FALSE(w.Modified());
}

// A new script holds no paragraph at all: it opens with the layout's first
// one to type in, as it always did, and unmodified.
TEST(NoParagraphShown, ANewScriptOpensWithItsFirstParagraph)
{
    WiredWindow w({});
    EXPECT_EQ(w.Items(), (Strings{"*V:"}));
    EXPECT_NE(w.FocusText(), "no focus");
    EXPECT_FALSE(w.Document().CanUndo());
    EXPECT_FALSE(w.Modified());
    Type(w, "A");
    EXPECT_EQ(w.Items(), (Strings{"*V:A"}));
}

// Another window over the document, in the Radio layout: an undo in the AV
// window takes away the one Character it showed. Its keys still land, and
// both windows show the script as it is after the undo and redo walks.
TEST(NoParagraphShown, AnotherWindowsUndoTakesAwayTheOnlyParagraphShown)
{
    WiredWindow w({{"V", "INT. HALL", true}});
    w.CaretAtEnd(w.Paragraph(0));
    w.window->InsertElement("C", false);
    Type(w, "BOB");

    windowtest::PlatformDouble radioPlatform;
    QSAVWindow radio(&w.fixture.document, &radioPlatform);
    w.fixture.platform.windows.push_back(&radio);
    radio.SetFrame(QSRect(0, 0, 800, 600));
    radio.RebuildFields();
    radio.SetRadioLayout();
    ASSERT_NE(radio.GetDocumentContainer()->GetFirstField(), nullptr);

    w.window->MakeCurrent();
    w.Undo();
    w.Undo();
    ASSERT_EQ(w.Items(), (Strings{"*V:INT. HALL"}));
    ASSERT_EQ(radio.GetDocumentContainer()->GetFirstField(), nullptr);

    radio.MakeCurrent();
    for (char c : std::string("Hi")) {
        QSKeyEvent key = windowtest::Letter(c);
        radio.HandleKeyDown(key);
    }
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "C:Hi"}));
    QSAVField* shown = radio.GetDocumentContainer()->GetFirstField();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "Hi");

    while (w.Document().CanUndo())
        w.Undo();
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL"}));
    EXPECT_EQ(radio.GetDocumentContainer()->GetFirstField(), nullptr);
    while (w.Document().CanRedo())
        w.Redo();
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "C:Hi"}));
    EXPECT_EQ(ShownAgainstStored(w), "") << "the AV window shows the redone Character";
    shown = radio.GetDocumentContainer()->GetFirstField();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "Hi");
    w.fixture.platform.windows.pop_back();
}

} // namespace
