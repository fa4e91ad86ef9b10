// Undo, redo, the modified state, moving scenes and find and replace, through the editing window connected to its document as the program wires it.
#include "QSAVEditTarget.h"
#include "QSAVFindReplace.h"
#include "QSAVUndoRecordMgrInterface.h"
#include "QSDragAndDrop.h"
#include "QSException.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// After every step of a walk the window shows what the script holds, and a
// field holds the caret.
void ExpectShownAsStored(WiredWindow& w, const std::string& when)
{
    // The trace puts the step's name on both failures below, and neither check ends the walk, so
    // one run can report several bad steps.
    SCOPED_TRACE(when);
    EXPECT_EQ(ShownAgainstStored(w), "");
    // FocusText gives "no focus" also when the focus object is no text focus or has no field, so
    // this asks for a real text caret.
    EXPECT_NE(w.FocusText(), "no focus");
}

// Undoing every step gives the script back as it was before, redoing every
// step the edited one; after each step the window shows what the script holds.
void UndoAllThenRedoAll(WiredWindow& w, const Strings& before, const Strings& edited)
{
    // The loop goes by CanUndo, so callers need not know how many steps an edit made, and may come
    // here with some already undone. An ASSERT that fails in here leaves only this function; a
    // caller that must stop too has to ask HasFatalFailure.
    while (w.Document().CanUndo()) {
        w.Undo();
        ASSERT_EQ(ShownAgainstStored(w), "") << "after an undo";
    }
    ASSERT_EQ(w.Items(), before);
    // Opening the window marked the start of the history as saved, so the flag has to clear itself
    // on the way back, with no save in between.
    EXPECT_FALSE(w.Modified()) << "back at the script as it was saved";
    while (w.Document().CanRedo()) {
        w.Redo();
        ASSERT_EQ(ShownAgainstStored(w), "") << "after a redo";
    }
    // On return the document stands at its last step with nothing left to redo. A caller that
    // wants the unedited script must undo again.
    ASSERT_EQ(w.Items(), edited);
}

// "U" Undo, "R" Redo, "Y" types a Y where the caret is, "F" the caret goes to
// the start of the first paragraph (the focus leaves the one it was in).
void Play(WiredWindow& w, const std::string& ops)
{
    // The steps run from left to right and each is checked before the next, so a failure names the
    // first step that went wrong.
    for (char op : ops) {
        switch (op) {
        case 'U': w.Undo(); break;
        case 'R': w.Redo(); break;
        case 'Y': Type(w, "Y"); break;
        case 'F': w.Caret(w.Paragraph(0), 0); break;
        // FAIL returns from this void function, so the steps after an unknown letter are not
        // played.
        default: FAIL() << "no step " << op;
        }
        ExpectShownAsStored(w, std::string("after ") + op);
    }
}

// Each row is edited, undone once, walked fully back and forth, undone fully again, and only then
// given its own ops. The want is the script after the ops, which need not be the edited one.
TEST(WindowUndo, UndoAndRedoKeepWhatTheWriterTyped)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::function<void(WiredWindow&)> edit;
        std::string ops;
        Strings want;
    };
    const std::vector<Para> dialogue = {{"V", "shot", true}, {"D", "hello"}};
    // The ops begin with nothing left to undo, so their leading U's must change nothing and each R
    // replays one step. "URF" has a single R and wants "C:BOB", so the Enter and the three letters
    // typed after it must come back together.
    const Row rows[] = {
        {"a paragraph removed by Backspace comes back whole and stays",
         {{"V", "shot", true}, {"D", "ab"}, {"V", "next"}},
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             // Two presses take the "b" and the "a"; the third meets an empty paragraph and
             // removes it, which is the change the Undo must give back whole.
             for (int i = 0; i < 3; ++i)
                 Press(w, kKeyDelete);
         },
         "UF", {"*V:shot", "D:ab", "V:next"}},
        {"a paragraph made by Enter and typed into comes back on Redo", dialogue,
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             // Enter at the end of a Dialogue starts a Character, hence "C:BOB" in the want; the
             // split in the next row keeps both halves Dialogue.
             Press(w, kKeyEnter);
             Type(w, "BOB");
         },
         "URF", {"*V:shot", "D:hello", "C:BOB"}},
        {"typing goes on after a Redo of a split paragraph", dialogue,
         [](WiredWindow& w) {
             // Offset 2 splits "hello" into "he" and "llo", and the X makes it "Xllo". After the
             // Redo the caret must stand behind the X again, or the Y would not give "XYllo".
             w.Caret(w.Paragraph(1), 2);
             Press(w, kKeyEnter);
             Type(w, "X");
         },
         "URY", {"*V:shot", "D:he", "D:XYllo"}},
        {"the Tab cycle at the end of the script, typed into", {{"V", "shot", true}},
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(0));
             // From a Video the Tabs make a Character, a Dialogue, a Video and a Character in
             // turn. Each Tab and its letter count as one step, so four R's bring back all four
             // paragraphs.
             for (const char* typed : {"a", "b", "c", "d"}) {
                 Press(w, kKeyTab);
                 Type(w, typed);
             }
         },
         "UUUURRRRF", {"*V:shot", "C:a", "D:b", "V:c", "C:d"}},
        {"steps of their own in a paragraph that an Undo took away and a Redo made again", dialogue,
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             w.window->InsertElement("D", false);
             Type(w, "new");
         },
         "UURRY", {"*V:shot", "D:hello", "D:newY"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        const Strings before = w.Items();
        r.edit(w);
        const Strings edited = w.Items();
        ExpectShownAsStored(w, "edited");
        // One Undo is looked at by itself because ExpectShownAsStored also asks for a caret, which
        // the full walk below does not check.
        w.Undo();
        ExpectShownAsStored(w, "undone once");
        UndoAllThenRedoAll(w, before, edited);
        // The walk above ended at the edited script, so everything is undone once more to let the
        // ops start from the original with the whole redo history ahead.
        while (w.Document().CanUndo())
            w.Undo();
        Play(w, r.ops);
        EXPECT_EQ(w.Items(), r.want);
    }
}

// What the title's "*", the Exit question and the file go by.
TEST(WindowUndo, TheDocumentIsModifiedExactlyWhenItIsNotAtTheSavedStep)
{
    struct Row {
        const char* name;
        std::function<void(WiredWindow&)> play;
        bool modified;
    };
    const auto typeAt = [](WiredWindow& w, const std::string& text) {
        w.CaretAtEnd(w.Paragraph(1));
        Type(w, text);
    };
    // The flag follows the place in the history. After "ab" and a save, Undo leaves the saved step
    // and Redo returns to it. Typing "cd" after the save has to start a new step, or the one Undo
    // would take "ab" away too and go past the saved step.
    const Row rows[] = {
        {"typed, saved, undone", [&](WiredWindow& w) { typeAt(w, "ab"); w.MarkSaved(); w.Undo(); }, true},
        {"and redone", [&](WiredWindow& w) { typeAt(w, "ab"); w.MarkSaved(); w.Undo(); w.Redo(); }, false},
        {"typing on after the save, undone back to it",
         [&](WiredWindow& w) { typeAt(w, "ab"); w.MarkSaved(); Type(w, "cd"); w.Undo(); }, false},
        {"a paragraph inserted, undone", [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             w.window->InsertElement("C", false);
             w.Undo();
         }, false},
        {"undone past the save, then another edit", [&](WiredWindow& w) {
             // The saved script held "helloab", and the Undo leaves that step. Typing "x" then
             // drops the steps that could be redone, so no Undo or Redo can reach the saved step
             // again and the document stays modified, even with its first text back.
             typeAt(w, "ab");
             w.MarkSaved();
             w.Undo();
             w.Caret(w.Paragraph(0), 0);
             Type(w, "x");
             w.Undo();
         }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w({{"V", "shot", true}, {"D", "hello"}});
        r.play(w);
        EXPECT_EQ(w.Modified(), r.modified);
    }
}

// A focus whose key handling throws, as any key handler may.
class ThrowingFocus : public bodytest::TypingFocus {
public:
    using TypingFocus::TypingFocus;
    void HandleKeyEvent(QSAVEditTarget&, QSKeyEvent&) override { throw QSException("key failed", 0); }
};

// The window opens an undo group around a key. The exception must reach the caller, yet the group
// has to be closed on the way out, or later edits would fall into it.
TEST(WindowUndo, AKeyThatThrowsClosesItsUndoGroup)
{
    WiredWindow w({{"V", "shot", true}, {"D", "hello"}});
    QSAVFocusMgr& focus = w.window->GetFocusManager();
    // The focus manager takes ownership of the throwing focus, which stands on the Dialogue until
    // CaretAtEnd below clears it and gives the window its own focus again.
    focus.SetFocusObject(std::make_unique<ThrowingFocus>(&focus, w.Paragraph(1)), false);
    QSKeyEvent key(false, false, false, 0, QSKey('x', 0));
    EXPECT_THROW(w.window->HandleKeyDown(key), QSException);
    EXPECT_FALSE(w.Document().GetUndoRecordMgr()->IsGroupOpen());

    // The next edit is a step of its own that Undo takes back.
    w.CaretAtEnd(w.Paragraph(1));
    Type(w, "!");
    // A count of one shows two things: the failed key left no step behind, and the "!" did not
    // join an older one.
    EXPECT_EQ(w.Document().GetUndoCount(), 1u);
    w.Undo();
    EXPECT_EQ(w.Items(), (Strings{"*V:shot", "D:hello"}));
}

// The drag singleton the program makes at start-up, for the rows that drag.
struct DragSingleton {
    // An instance that exists already is used as it is, and the member stays null, so this object
    // destroys only a singleton it made itself.
    DragSingleton()
    {
        if (!QSDragAndDropSingleton::GetInstance())
            made = std::make_unique<QSDragAndDropSingleton>();
    }
    // The destructor's body runs before its member is released, so the null source is set while
    // the instance still exists.
    ~DragSingleton()
    {
        if (QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance())
            drag->SetSource(QSDragNullSource::Get());
    }
    std::unique_ptr<QSDragAndDropSingleton> made;
};

// A window point on the paragraph's text just after the offset.
QSPoint PointAt(WiredWindow& w, QSAVField* field, std::int32_t offset)
{
    // The field has to be a text field, since the caret rectangle comes from that class.
    auto* text = dynamic_cast<QSAVTextField*>(field);
    const QSRect caret = w.window->RectToWindow(w.window->RectFromWindow(text->GetCaretRect(offset)));
    // One unit right of the caret and half way down its line: a caret at left 100, top 40 and
    // height 14 gives the point (101, 47).
    return QSPoint(caret.left + 1, caret.top + caret.height / 2);
}

// Pressed inside the selection, moved and released: a move of the selection.
void Drag(WiredWindow& w, const QSPoint& from, const QSPoint& to)
{
    // The press has to fall inside the selection to start a move, so callers select first and take
    // the starting point from the selected text. The release uses the same point as the move, so
    // the drop lands there.
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    QSMouseEvent move(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseMove(move);
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
}

// The paragraphs from..to selected whole.
void SelectParagraphs(WiredWindow& w, std::size_t from, std::size_t to)
{
    // The caret only marks the paragraph to extend from. Although it stands at offset 1, the first
    // letter must be selected too, or a moved "EXT. ROAD" would leave its "E" behind.
    w.Caret(w.Paragraph(from), 1);
    w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(to));
}

TEST(WindowUndo, AMovedOrPastedSceneKeepsItsHeading)
{
    // Declared before the loop, so the one singleton outlives the window of every row.
    DragSingleton drag;
    const std::vector<Para> twoScenes = {
        {"V", "INT. HOUSE", true}, {"D", "hi"}, {"V", "EXT. ROAD", true}, {"D", "go"}, {"V", "a shot"}, {"D", "x"}};
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::function<void(WiredWindow&)> move;
        Strings want;
    };
    const Row rows[] = {
        {"cut and pasted after the first scene", twoScenes,
         [](WiredWindow& w) {
             // Paragraphs 2 and 3 are "EXT. ROAD" and "go". Cutting them leaves the places of 0
             // and 1 as they were, so the paste after "hi" restores the original order, and the
             // scene mark must have survived the clipboard.
             SelectParagraphs(w, 2, 3);
             w.window->Cut();
             w.CaretAtEnd(w.Paragraph(1));
             w.window->Paste();
         },
         {"*V:INT. HOUSE", "D:hi", "*V:EXT. ROAD", "D:go", "V:a shot", "D:x"}},
        {"dragged to the top", twoScenes,
         [](WiredWindow& w) {
             SelectParagraphs(w, 2, 3);
             Drag(w, PointAt(w, w.Paragraph(2), 3), PointAt(w, w.Paragraph(0), 0));
         },
         {"*V:EXT. ROAD", "D:go", "*V:INT. HOUSE", "D:hi", "V:a shot", "D:x"}},
        {"a shot dragged to the top starts the script's first scene", twoScenes,
         [](WiredWindow& w) {
             // "a shot" is no scene start where it stands. Dropped at the top it must become one,
             // while "INT. HOUSE", now third, keeps its own mark.
             SelectParagraphs(w, 4, 5);
             Drag(w, PointAt(w, w.Paragraph(4), 2), PointAt(w, w.Paragraph(0), 0));
         },
         {"*V:a shot", "D:x", "*V:INT. HOUSE", "D:hi", "*V:EXT. ROAD", "D:go"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        const Strings before = w.Items();
        r.move(w);
        EXPECT_EQ(w.Items(), r.want);
        ExpectShownAsStored(w, "moved");
        // The wanted script is passed as the edited one, so redoing every step must rebuild the
        // move with its scene marks as well.
        UndoAllThenRedoAll(w, before, r.want);
    }
}

// As the Find and Replace dialog runs it: the focus is cleared, the search
// goes through the window's body context, the first selected field takes the focus.
struct Search {
    explicit Search(WiredWindow& w) : window(w) {}
    // Run hands back whatever the operation returns, so the same path serves a count of
    // replacements and a plain found or not found.
    template <class Operation>
    auto Run(Operation operation)
    {
        window.window->GetFocusManager().ClearFocus();
        // The search object lives for one run only. What carries over to the next run is the
        // selection in the window, and a repeated find goes on from there.
        QSAVFindReplace search(*window.window);
        auto result = operation(search);
        // This must come after the operation, which sets the selection it activates. Without it
        // the focus would stay cleared and FocusText would say "no focus".
        window.window->ActivateSelectionContext(window.window->GetBodyContext(), false);
        return result;
    }
    WiredWindow& window;
};

TEST(WindowUndo, FindAndReplaceWorkOnTheWritersTextNotItsDecoration)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::string find, replacement;
        std::int32_t count;
        Strings want;
    };
    // The colon and the parentheses are shown by the layout and are not in the stored text.
    // Searching ":" therefore counts only the one in "10:30", though two Characters show one as
    // well, and "N" counts twice in "ANN".
    const Row rows[] = {
        {"the colon after a Character", {{"C", "ANN"}, {"D", "at 10:30"}, {"C", "BOB"}}, ":", ";", 1,
         {"C:ANN", "D:at 10;30", "C:BOB"}},
        {"the parentheses of a Parenthetical", {{"P", "softly"}, {"D", "(aside)"}}, "(", "[", 1,
         {"P:softly", "D:[aside)"}},
        {"text next to the decoration", {{"C", "ANN"}, {"P", "softly"}}, "N", "M", 2, {"C:AMM", "P:softly"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        w.Caret(w.Paragraph(0), 1);
        QSAVFindOptions options;
        options.matchCase = true;
        const std::int32_t count = Search(w).Run([&](QSAVFindReplace& search) {
            return search.ReplaceAllOccurrences(r.replacement, r.find, options, false);
        });
        EXPECT_EQ(count, r.count);
        EXPECT_EQ(w.Items(), r.want);
        ExpectShownAsStored(w, "replaced");
        // A single Undo must take back all the replacements of a run, both N's of "ANN" included,
        // and so reach the saved step.
        w.Undo();
        EXPECT_EQ(w.Modified(), false);
    }

    // One at a time: the selection is the writer's text, and the decoration is never found.
    WiredWindow w({{"C", "ANN"}, {"D", "at 10:30"}});
    w.Caret(w.Paragraph(0), 0);
    QSAVFindOptions options;
    const bool replaced = Search(w).Run([&](QSAVFindReplace& search) {
        // The find leaves its match selected for the replacement that follows. The caret starts in
        // "ANN", whose shown colon comes first, so the match must pass over it to the one in
        // "10:30".
        search.FindNextOccurrence(":", options, false);
        return search.ReplaceOccurrence(";", ":", options, true, false);
    });
    EXPECT_TRUE(replaced);
    EXPECT_EQ(w.Items(), (Strings{"C:ANN", "D:at 10;30"}));
}

TEST(WindowUndo, FindNextComesBackToTheTextBeforeTheSelection)
{
    // With case matched, only the Dialogue holds "cat": at 3-6 inside "concatenate" and at 16-19
    // as the last word. "Cat" and "CAT" are there to be passed over.
    WiredWindow w({{"V", "Cat scene", true}, {"C", "ANN"}, {"D", "concatenate the cat"}, {"V", "the CAT again"}});
    w.Caret(w.Paragraph(0), 0);
    QSAVFindOptions options;
    options.matchCase = true;
    std::vector<std::string> found;
    for (int i = 0; i < 3; ++i) {
        const bool any = Search(w).Run([&](QSAVFindReplace& search) { return search.FindNextOccurrence("cat", options, false); });
        found.push_back(any ? w.FocusText() : "none");
    }
    // The third search starts at 16-19, runs past the end of the script and round from its top,
    // and must still look at the part of the same paragraph that lies before the selection.
    EXPECT_EQ(found, (Strings{"concatenate the cat 3-6", "concatenate the cat 16-19", "concatenate the cat 3-6"}));

    options.forward = false;
    // Offset 4 is inside the match at 3-6, so no whole match lies before the caret. The backward
    // search wraps to 16-19 first and reaches 3-6 on the second run.
    w.Caret(w.Paragraph(2), 4);
    std::vector<std::string> back;
    for (int i = 0; i < 2; ++i) {
        const bool any = Search(w).Run([&](QSAVFindReplace& search) { return search.FindNextOccurrence("cat", options, false); });
        back.push_back(any ? w.FocusText() : "none");
    }
    EXPECT_EQ(back, (Strings{"concatenate the cat 16-19", "concatenate the cat 3-6"}));
}

// Delete at the end of the writer's text once took the colon a Character
// shows after it out of the focus's text, so the field and its focus differed.
TEST(WindowUndo, DeleteAtTheEndOfADecoratedParagraphTakesNothing)
{
    WiredWindow w({{"C", "ANN"}, {"P", "softly"}});
    for (std::size_t paragraph : {0u, 1u}) {
        // The caret goes before the suffix, so the next character shown is the Character's colon
        // or the Parenthetical's closing parenthesis, neither of which is the writer's to delete.
        w.CaretAtEnd(w.Paragraph(paragraph));
        Press(w, kKeyFwdDelete);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
    EXPECT_EQ(w.Items(), (Strings{"C:ANN", "P:softly"}));
    // A key that deletes nothing must not leave an empty step in the history either.
    EXPECT_FALSE(w.Document().CanUndo());
}

// Short random sequences of what a writer does, through the window's keys
// and commands: undoing every step gives the script back as it was, redoing
// every step the edited one, and the window always shows what the script holds.
TEST(WindowUndo, RandomEditingUndoesAndRedoesWhole)
{
    const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"D", "hello there"}, {"C", "ANN"},
                                      {"V", "a shot"}, {"P", "softly"}};
    const char* elements[] = {"V", "C", "D", "P"};
    // The seeds are fixed and named in the trace, so a failing sequence can be played again by its
    // number.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Gives a number from 0 to n - 1, so n has to be at least 1.
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        WiredWindow w(script);
        const Strings before = w.Items();
        for (int step = 0; step < 6; ++step) {
            // Counted anew at each step, because the steps before may have added or removed
            // paragraphs.
            std::size_t paragraphs = 0;
            while (w.Paragraph(paragraphs))
                ++paragraphs;
            QSAVField* field = w.Paragraph(pick(paragraphs));
            // The added 1 lets the offset fall behind the last letter as well.
            const auto offset = static_cast<std::int32_t>(pick(field->GetText().size() + 1));
            switch (pick(9)) {
            case 0:
                w.CaretAtEnd(field);
                Type(w, "ab");
                break;
            case 1: {
                QSAVField* last = field->GetLastPiece();
                // The offset was drawn for the whole paragraph, while the caret goes into its last
                // piece, so it is capped at the end of that piece's text.
                w.Caret(last, std::min(offset, last->GetRangeOf(kAVRangeTextEnd).end));
                Type(w, "xy");
                break;
            }
            case 2:
                w.CaretAtEnd(field);
                Press(w, kKeyEnter);
                Type(w, "N");
                break;
            case 3:
                w.CaretAtEnd(field);
                Press(w, kKeyTab);
                Type(w, "t");
                break;
            case 4:
                w.CaretAtEnd(field);
                for (int i = 0; i < 3; ++i)
                    Press(w, kKeyDelete);
                break;
            case 5:
                w.Caret(field, field->GetRangeOf(kAVRangeTextStart).start);
                Press(w, kKeyFwdDelete);
                Press(w, kKeyFwdDelete);
                break;
            case 6:
                w.CaretAtEnd(field);
                w.window->InsertElement(elements[pick(4)], pick(4) == 0);
                Type(w, "e");
                break;
            case 7: {
                const std::size_t first = pick(paragraphs);
                // Selects one or two paragraphs. The cap keeps the end on the last one: with 5
                // paragraphs, first 4 and a pick of 1, min(4, 5) gives 4.
                SelectParagraphs(w, first, std::min(paragraphs - 1, first + pick(2)));
                w.window->Cut();
                // The count dates from before the Cut, so the place drawn may no longer exist.
                // Paragraph then returns null and the step is a Cut alone.
                if (QSAVField* at = w.Paragraph(pick(paragraphs))) {
                    w.CaretAtEnd(at);
                    w.window->Paste();
                }
                break;
            }
            default:
                w.CaretAtEnd(field);
                w.window->ReformatSelection(elements[pick(4)], false, pick(2) == 0);
                break;
            }
            ASSERT_EQ(ShownAgainstStored(w), "") << "after step " << step;
        }
        UndoAllThenRedoAll(w, before, w.Items());
        // A failed ASSERT inside the walk returns only from that helper, so the test itself has to
        // stop here instead of going on to the next seed.
        if (HasFatalFailure())
            return;
    }
}

} // namespace
