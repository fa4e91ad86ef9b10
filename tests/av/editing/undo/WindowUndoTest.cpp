// Undo, redo, the modified state, moving scenes and find and replace, through the editing window connected to its document as the program wires it.
#include "QSAVDocumentContainer.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVEditTarget.h"
#include "QSAVFindReplace.h"
#include "QSAVPage.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVScrapText.h"
#include "QSAVUndoRecordMgrInterface.h"
#include "QSException.h"
#include "QSFontDesc.h"
#include "QSPositionSpec.h"
#include "QSRectOperations.h"
#include "QSTextStyleRun.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// After every step of a walk the window shows what the script holds, and a
// field holds the caret.
void ExpectShownAsStored(WiredWindow& w, const std::string& when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(ShownAgainstStored(w), "");
    EXPECT_NE(w.FocusText(), "no focus");
}

// Undoing every step gives the script back as it was before, redoing every
// step the edited one; after each step the window shows what the script holds.
void UndoAllThenRedoAll(WiredWindow& w, const Strings& before, const Strings& edited)
{
    while (w.Document().CanUndo()) {
        w.Undo();
        ASSERT_EQ(ShownAgainstStored(w), "") << "after an undo";
        ASSERT_NE(w.FocusText(), "no focus") << "after an undo";
    }
    ASSERT_EQ(w.Items(), before);
    EXPECT_FALSE(w.Modified()) << "back at the script as it was saved";
    while (w.Document().CanRedo()) {
        w.Redo();
        ASSERT_EQ(ShownAgainstStored(w), "") << "after a redo";
        ASSERT_NE(w.FocusText(), "no focus") << "after a redo";
    }
    ASSERT_EQ(w.Items(), edited);
}

// "U" Undo, "R" Redo, "Y" types a Y where the caret is, "F" the caret goes to
// the start of the first paragraph (the focus leaves the one it was in).
void Play(WiredWindow& w, const std::string& ops)
{
    for (char op : ops) {
        switch (op) {
        case 'U': w.Undo(); break;
        case 'R': w.Redo(); break;
        case 'Y': Type(w, "Y"); break;
        case 'F': w.Caret(w.Paragraph(0), 0); break;
        default: FAIL() << "no step " << op;
        }
        ExpectShownAsStored(w, std::string("after ") + op);
    }
}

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
    const Row rows[] = {
        {"a paragraph removed by Backspace comes back whole and stays",
         {{"V", "shot", true}, {"D", "ab"}, {"V", "next"}},
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             for (int i = 0; i < 3; ++i)
                 Press(w, kKeyDelete);
         },
         "UF", {"*V:shot", "D:ab", "V:next"}},
        {"a paragraph made by Enter and typed into comes back on Redo", dialogue,
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(1));
             Press(w, kKeyEnter);
             Type(w, "BOB");
         },
         "URF", {"*V:shot", "D:hello", "C:BOB"}},
        {"typing goes on after a Redo of a split paragraph", dialogue,
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(1), 2);
             Press(w, kKeyEnter);
             Type(w, "X");
         },
         "URY", {"*V:shot", "D:he", "D:XYllo"}},
        {"the Tab cycle at the end of the script, typed into", {{"V", "shot", true}},
         [](WiredWindow& w) {
             w.CaretAtEnd(w.Paragraph(0));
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
        w.Undo();
        ExpectShownAsStored(w, "undone once");
        UndoAllThenRedoAll(w, before, edited);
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

TEST(WindowUndo, AKeyThatThrowsClosesItsUndoGroup)
{
    WiredWindow w({{"V", "shot", true}, {"D", "hello"}});
    QSAVFocusMgr& focus = w.window->GetFocusManager();
    focus.SetFocusObject(std::make_unique<ThrowingFocus>(&focus, w.Paragraph(1)), false);
    QSKeyEvent key(false, false, false, 0, QSKey('x', 0));
    EXPECT_THROW(w.window->HandleKeyDown(key), QSException);
    EXPECT_FALSE(w.Document().GetUndoRecordMgr()->IsGroupOpen());

    // The next edit is a step of its own that Undo takes back.
    w.CaretAtEnd(w.Paragraph(1));
    Type(w, "!");
    EXPECT_EQ(w.Document().GetUndoCount(), 1u);
    w.Undo();
    EXPECT_EQ(w.Items(), (Strings{"*V:shot", "D:hello"}));
}

// The paragraphs from..to selected whole.
void SelectParagraphs(WiredWindow& w, std::size_t from, std::size_t to)
{
    w.Caret(w.Paragraph(from), 1);
    w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(to));
}

// A Shift-click: the selection runs from where it was to the point.
void ShiftClick(WiredWindow& w, const QSPoint& at) { Click(w, at, true); }

TEST(WindowUndo, AMovedOrPastedSceneKeepsItsHeading)
{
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
        // What was copied decides: a drop makes no scene start of its own.
        {"a shot dragged to the top stays a shot", twoScenes,
         [](WiredWindow& w) {
             SelectParagraphs(w, 4, 5);
             Drag(w, PointAt(w, w.Paragraph(4), 2), PointAt(w, w.Paragraph(0), 0));
         },
         {"V:a shot", "D:x", "*V:INT. HOUSE", "D:hi", "*V:EXT. ROAD", "D:go"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        const Strings before = w.Items();
        r.move(w);
        EXPECT_EQ(w.Items(), r.want);
        ExpectShownAsStored(w, "moved");
        UndoAllThenRedoAll(w, before, r.want);
    }
}

// Undo and redo of a toggle tell every window of the document, and each shows its own marker again.
TEST(WindowUndo, AnUndoneToggleShowsTheOldMarkerInEveryWindow)
{
    WiredWindow w({{"V", "opening", true}, {"D", "line"}, {"V", "cut to"}, {"D", "more"}});
    windowtest::PlatformDouble otherPlatform;
    QSAVWindow other(&w.fixture.document, &otherPlatform);
    w.fixture.platform.windows.push_back(&other);
    other.SetFrame(QSRect(0, 0, 800, 600));
    other.RebuildFields();
    const auto pictureOfShot = [](QSAVWindow& window) {
        QSAVField* shot = window.GetDocumentContainer()->GetFirstField()->GetNextParagraphField()->GetNextParagraphField();
        auto* marker = dynamic_cast<QSAVSceneMarkerContainable*>(shot->FindSceneMarker());
        return marker ? marker->GetPictureID() : -1;
    };
    w.Caret(w.Paragraph(2), 0);
    w.window->ToggleSceneShot();
    ASSERT_EQ(w.Items(), (Strings{"*V:opening", "D:line", "*V:cut to", "D:more"}));
    ASSERT_EQ(pictureOfShot(*w.window), kAVSceneStartPicture);

    w.Undo();
    EXPECT_EQ(w.Items(), (Strings{"*V:opening", "D:line", "V:cut to", "D:more"}));
    EXPECT_EQ(pictureOfShot(*w.window), kAVShotStartPicture);
    EXPECT_EQ(pictureOfShot(other), kAVShotStartPicture);
    w.Redo();
    EXPECT_EQ(pictureOfShot(*w.window), kAVSceneStartPicture);
    EXPECT_EQ(pictureOfShot(other), kAVSceneStartPicture);
    w.fixture.platform.windows.pop_back();
}


TEST(WindowUndo, FindAndReplaceWorkOnTheWritersTextNotItsDecoration)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::string find, replacement;
        std::int32_t count;
        Strings want;
    };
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
        const std::int32_t count = RunAsFindDialog(w, [&](QSAVFindReplace& search) {
            return search.ReplaceAllOccurrences(r.replacement, r.find, options, false);
        });
        EXPECT_EQ(count, r.count);
        EXPECT_EQ(w.Items(), r.want);
        ExpectShownAsStored(w, "replaced");
        w.Undo();
        EXPECT_EQ(w.Modified(), false);
    }

    // One at a time: the selection is the writer's text, and the decoration is never found.
    WiredWindow w({{"C", "ANN"}, {"D", "at 10:30"}});
    w.Caret(w.Paragraph(0), 0);
    QSAVFindOptions options;
    const bool replaced = RunAsFindDialog(w, [&](QSAVFindReplace& search) {
        search.FindNextOccurrence(":", options, false);
        return search.ReplaceOccurrence(";", ":", options, true, false);
    });
    EXPECT_TRUE(replaced);
    EXPECT_EQ(w.Items(), (Strings{"C:ANN", "D:at 10;30"}));
}

TEST(WindowUndo, FindNextComesBackToTheTextBeforeTheSelection)
{
    WiredWindow w({{"V", "Cat scene", true}, {"C", "ANN"}, {"D", "concatenate the cat"}, {"V", "the CAT again"}});
    w.Caret(w.Paragraph(0), 0);
    QSAVFindOptions options;
    options.matchCase = true;
    std::vector<std::string> found;
    for (int i = 0; i < 3; ++i) {
        const bool any = RunAsFindDialog(w, [&](QSAVFindReplace& search) { return search.FindNextOccurrence("cat", options, false); });
        found.push_back(any ? w.FocusText() : "none");
    }
    EXPECT_EQ(found, (Strings{"concatenate the cat 3-6", "concatenate the cat 16-19", "concatenate the cat 3-6"}));

    options.forward = false;
    w.Caret(w.Paragraph(2), 4);
    std::vector<std::string> back;
    for (int i = 0; i < 2; ++i) {
        const bool any = RunAsFindDialog(w, [&](QSAVFindReplace& search) { return search.FindNextOccurrence("cat", options, false); });
        back.push_back(any ? w.FocusText() : "none");
    }
    EXPECT_EQ(back, (Strings{"concatenate the cat 16-19", "concatenate the cat 3-6"}));
}

// Delete at the end of the writer's text once took the colon a Character
// shows after it out of the focus's text, so the field and its focus
// differed; so did a key over a selection that Shift and an arrow had
// stretched over the colon. Down in a one-line paragraph, or a click after
// the colon, left the caret behind the decoration, where the next letters
// were stored ("ANN:m", shown "ANN:m:").
TEST(WindowUndo, KeysLeaveTheDecorationOfAParagraphAlone)
{
    // Clicks reach the focus through the window's notification centre, which the messenger names.
    QSAVDocumentMessenger messenger;
    struct Row {
        const char* name;
        Para paragraph;
        std::int32_t caret;
        std::function<void(WiredWindow&)> keys;
        std::string want;
    };
    const Row rows[] = {
        {"Delete at the end of a Character", {"C", "ANN"}, 3, [](WiredWindow& w) { Press(w, kKeyFwdDelete); },
         "C:ANN"},
        {"Delete at the end of a Parenthetical", {"P", "softly"}, 7,
         [](WiredWindow& w) { Press(w, kKeyFwdDelete); }, "P:softly"},
        {"Shift and Down over the colon, then Delete", {"C", "ANN"}, 1,
         [](WiredWindow& w) {
             Press(w, kKeyDownArrow, true);
             Press(w, kKeyFwdDelete);
         },
         "C:A"},
        {"Shift and Down over the colon, then a letter", {"C", "ANN"}, 1,
         [](WiredWindow& w) {
             Press(w, kKeyDownArrow, true);
             Type(w, "x");
         },
         "C:Ax"},
        // Shift and Right selects nothing past the writer's text: the caret
        // stays before the colon, and Backspace takes the letter before it.
        {"Shift and Right at the colon, then Backspace", {"C", "ANN"}, 3,
         [](WiredWindow& w) {
             Press(w, kKeyRightArrow, true);
             Press(w, kKeyDelete);
         },
         "C:AN"},
        // The caret went on past the colon, and the letters typed there were stored after it.
        {"Down in a one-line Character, then a letter", {"C", "ANN"}, 0,
         [](WiredWindow& w) {
             Press(w, kKeyDownArrow);
             Type(w, "m");
         },
         "C:ANNm"},
        {"Down in a one-line Parenthetical, then a letter", {"P", "softly"}, 2,
         [](WiredWindow& w) {
             Press(w, kKeyDownArrow);
             Type(w, "m");
         },
         "P:softlym"},
        {"a click after the colon, then a letter", {"C", "ANN"}, 1,
         [](WiredWindow& w) {
             const QSRect colon = w.Focus()->GetTextObject().GetCharRect(QSPositionSpec(4), true, false);
             Click(w, QSPoint(colon.left, colon.top + colon.height / 2));
             Type(w, "m");
         },
         "C:ANNm"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w({{"V", "shot", true}, r.paragraph});
        w.Caret(w.Paragraph(1), r.caret);
        r.keys(w);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_EQ(w.Items(), (Strings{"*V:shot", r.want}));
    }
}

// What the history should give back at each of its positions: the script
// with that many steps done, and for every step the selection the writer had
// before it (what Undo restores) and after it (what Redo restores); empty
// where the test cannot tell.
class History {
public:
    // The selections are seen by piece, or, for scripts whose paragraphs
    // break over pages at places that depend on when the pages were laid
    // out, as places in the paragraphs' text.
    using Seen = std::string (*)(WiredWindow&);
    explicit History(WiredWindow& w, Seen seen = SelectionSeen) : mWindow(w), mSeen(seen), mScripts{w.Items()} {}
    Seen GetSeen() const { return mSeen; }

    // One action of the writer: a key, a click, a command.
    template <class Action>
    void Act(Action action)
    {
        const std::size_t count = mWindow.Document().GetUndoCount();
        const Strings items = mWindow.Items();
        const std::string before = mSeen(mWindow);
        action();
        const std::size_t now = mWindow.Document().GetUndoCount();
        mScripts.resize(now + 1);
        mBefore.resize(now + 1);
        mAfter.resize(now + 1);
        mScripts[now] = mWindow.Items();
        if (now == count + 1) {
            mBefore[now] = before;
            mAfter[now] = mSeen(mWindow);
        } else if (now == count && now > 0) {
            // Typing that joined the newest step moves where its Redo ends;
            // an action that changed nothing may or may not have joined it.
            mAfter[now] = mScripts[now] == items ? std::string() : mSeen(mWindow);
        } else {
            for (std::size_t step = count + 1; step <= now; ++step)
                mBefore[step] = mAfter[step] = std::string();
        }
    }

    // Empty when the window stands where the history says, its fields show
    // what the script holds and a field has the focus; else what differs.
    std::string Check(const std::string& selection) const
    {
        const std::size_t count = mWindow.Document().GetUndoCount();
        if (count >= mScripts.size() || mWindow.Items() != mScripts[count])
            return "the script is not the one of step " + std::to_string(count);
        const std::string shown = ShownAgainstStored(mWindow);
        if (!shown.empty())
            return shown;
        const std::string seen = mSeen(mWindow);
        if (seen == "no focus" || (!selection.empty() && seen != selection))
            return "the selection is " + seen + " where it was " + selection;
        return std::string();
    }
    std::string CheckUndone() const { return Check(mBefore[mWindow.Document().GetUndoCount() + 1]); }
    std::string CheckRedone() const { return Check(mAfter[mWindow.Document().GetUndoCount()]); }
    std::size_t Steps() const { return mScripts.size() - 1; }
    const Strings& Original() const { return mScripts.front(); }

private:
    WiredWindow& mWindow;
    Seen mSeen;
    std::vector<Strings> mScripts;
    std::vector<std::string> mBefore{std::string()};
    std::vector<std::string> mAfter{std::string()};
};

// A key typed now lands in the script as a step of its own, and Undo takes
// it back to where it was typed. Empty when it does.
std::string TypedKeyLands(WiredWindow& w, History::Seen seen = SelectionSeen)
{
    const std::size_t count = w.Document().GetUndoCount();
    const Strings items = w.Items();
    const std::string where = seen(w);
    Type(w, "k");
    if (w.Items() == items)
        return "the key went nowhere";
    if (w.Document().GetUndoCount() != count + 1)
        return "the key joined an older step";
    w.Undo();
    if (w.Items() != items)
        return "undoing the key did not give the script back";
    if (seen(w) != where)
        return "undoing the key left the selection at " + seen(w) + ", not " + where;
    return std::string();
}

// Undo all, then Redo all; then back one step at a time, each step undone,
// redone and undone again, a key typed after each Redo and Undo (and undone:
// the key's step takes the place of the steps above, the ones below stay).
// After every Undo and Redo the window stands where the history says.
void WalkTheHistory(WiredWindow& w, const History& history)
{
    while (w.Document().CanUndo()) {
        w.Undo();
        ASSERT_EQ(history.CheckUndone(), "") << "undone to step " << w.Document().GetUndoCount();
    }
    ASSERT_EQ(w.Items(), history.Original());
    EXPECT_FALSE(w.Modified()) << "back at the script as it was saved";
    while (w.Document().CanRedo()) {
        w.Redo();
        ASSERT_EQ(history.CheckRedone(), "") << "redone to step " << w.Document().GetUndoCount();
    }
    ASSERT_EQ(w.Document().GetUndoCount(), history.Steps());
    for (std::size_t step = history.Steps(); step > 0; --step) {
        SCOPED_TRACE("step " + std::to_string(step));
        w.Undo();
        ASSERT_EQ(history.CheckUndone(), "") << "undone";
        w.Redo();
        ASSERT_EQ(history.CheckRedone(), "") << "redone";
        ASSERT_EQ(TypedKeyLands(w, history.GetSeen()), "") << "redone";
        w.Undo();
        ASSERT_EQ(TypedKeyLands(w, history.GetSeen()), "") << "undone";
    }
    ASSERT_EQ(w.Items(), history.Original());
}

// Each path that files a step, each undone and redone: the selection the step
// recorded comes back (several paragraphs as several paragraphs), a field has
// the focus, and the writer's next key lands in the script.
TEST(WindowUndo, EveryStepGivesBackItsSelectionAndAFieldToTypeIn)
{
    DragSingleton drag;
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::function<void(WiredWindow&, History&)> edit;
    };
    const std::vector<Para> speech = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", "hello there"},
                                      {"C", "BOB"},              {"D", "bye now"}};
    const auto typeInto = [](WiredWindow& w, History& h, std::size_t paragraph, const std::string& text) {
        w.CaretAtEnd(w.Paragraph(paragraph));
        for (char c : text)
            h.Act([&] { Type(w, std::string(1, c)); });
    };
    const Row rows[] = {
        {"typed into, then paragraphs selected with Shift and Down and deleted", speech,
         [&](WiredWindow& w, History& h) {
             typeInto(w, h, 4, "!");
             w.Caret(w.Paragraph(2), 3);
             Press(w, kKeyDownArrow, true);
             Press(w, kKeyDownArrow, true);
             h.Act([&] { Press(w, kKeyFwdDelete); });
         }},
        {"selected upwards with Shift and Up, then Backspace", speech,
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(4), 2);
             Press(w, kKeyUpArrow, true);
             Press(w, kKeyUpArrow, true);
             h.Act([&] { Press(w, kKeyDelete); });
         }},
        {"a click and a Shift-click in another column, then a letter over them", speech,
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(0), 4);
             ShiftClick(w, PointAt(w, w.Paragraph(2), 5));
             h.Act([&] { Type(w, "z"); });
         }},
        {"cut and pasted", speech,
         [&](WiredWindow& w, History& h) {
             SelectParagraphs(w, 1, 2);
             h.Act([&] { w.window->Cut(); });
             w.CaretAtEnd(w.Paragraph(2));
             h.Act([&] { w.window->Paste(); });
         }},
        {"upper case over several paragraphs", speech,
         [&](WiredWindow& w, History& h) {
             SelectParagraphs(w, 1, 2);
             h.Act([&] { w.window->ChangeCase(2); });
         }},
        {"dragged away", speech,
         [&](WiredWindow& w, History& h) {
             SelectParagraphs(w, 3, 4);
             h.Act([&] { Drag(w, PointAt(w, w.Paragraph(3), 1), PointAt(w, w.Paragraph(1), 0)); });
         }},
        {"Replace All, run as the dialog runs it", speech,
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(2), 4);
             h.Act([&] {
                 RunAsFindDialog(w, [](QSAVFindReplace& search) {
                     return search.ReplaceAllOccurrences("E", "e", QSAVFindOptions(), false);
                 });
             });
         }},
        {"reformatted, the next paragraph selected", speech,
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(2), 1);
             h.Act([&] { w.window->ReformatSelection("P", true, false); });
         }},
        {"the script's one paragraph reformatted", {{"V", "INT. HOUSE", true}},
         [&](WiredWindow& w, History& h) {
             w.CaretAtEnd(w.Paragraph(0));
             h.Act([&] { w.window->ReformatSelection("D", false, false); });
         }},
        {"a click into the empty column adds a paragraph", speech,
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(2), 1);
             const QSPoint below = PointAt(w, w.Paragraph(0), 0);
             h.Act([&] { Click(w, QSPoint(below.x, below.y + 200)); });
             h.Act([&] { Type(w, "a"); });
         }},
        {"Tab and Enter at the end of the script", speech,
         [&](WiredWindow& w, History& h) {
             w.CaretAtEnd(w.Paragraph(4));
             h.Act([&] { Press(w, kKeyEnter); });
             h.Act([&] { Type(w, "C"); });
             h.Act([&] { Press(w, kKeyTab); });
         }},
        {"a shot made a scene, and the scenes joined",
         {{"V", "INT. HOUSE", true}, {"D", "hi"}, {"V", "a shot"}, {"D", "go"}},
         [&](WiredWindow& w, History& h) {
             w.Caret(w.Paragraph(2), 1);
             h.Act([&] { w.window->ToggleSceneShot(); });
             h.Act([&] { w.window->JoinScenes(); });
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        History history(w);
        r.edit(w, history);
        EXPECT_GT(history.Steps(), 0u);
        EXPECT_EQ(ShownAgainstStored(w), "");
        // A row that fails stops its own walk, not the rows after it.
        WalkTheHistory(w, history);
    }
}

// With pieces, the caret goes to any piece of a paragraph broken over pages
// as well, at its very start too, and Insert Scene, Cut of a word, and
// selections that begin and end on paragraphs broken over pages, cut,
// cleared, deleted, typed or pasted over, join in.
void EditRandomly(const std::vector<Para>& script, unsigned seeds, bool pieces)
{
    const char* elements[] = {"V", "C", "D", "P"};
    const std::int32_t keys[] = {kKeyDelete, kKeyFwdDelete, 'z'};
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        WiredWindow w(script);
        History history(w, pieces ? SelectionInText : SelectionSeen);
        const auto press = [&](std::int32_t code, bool shift = false) {
            history.Act([&] {
                if (code < kKeyPrintable)
                    Type(w, std::string(1, static_cast<char>(code)));
                else
                    Press(w, code, shift);
            });
        };
        const auto type = [&](const std::string& text) {
            for (char c : text)
                press(c);
        };
        // The steps' kinds and offsets, "'" for a later piece: a failure names them.
        std::string done;
        for (int step = 0; step < 6; ++step) {
            std::size_t paragraphs = 0;
            while (w.Paragraph(paragraphs))
                ++paragraphs;
            QSAVField* field = w.Paragraph(pick(paragraphs));
            auto offset = static_cast<std::int32_t>(pick(field->GetText().size() + 1));
            if (pieces) {
                std::vector<QSAVField*> all;
                for (QSAVField* piece = field; piece; piece = piece->GetNextPiece())
                    all.push_back(piece);
                field = all[pick(all.size())];
                if (!field->IsFirstPiece() && pick(3) == 0)
                    offset = 0;
            }
            const std::size_t kind = pick(pieces ? 14 : 11);
            done += " " + std::to_string(kind) + (field->IsFirstPiece() ? "" : "'") + "@" + std::to_string(offset);
            switch (kind) {
            case 0:
                w.CaretAtEnd(field);
                type("ab");
                break;
            case 1: {
                QSAVField* last = field->GetLastPiece();
                w.Caret(last, std::min(offset, last->GetRangeOf(kAVRangeTextEnd).end));
                type("xy");
                break;
            }
            case 2:
                w.CaretAtEnd(field);
                press(kKeyEnter);
                type("N");
                break;
            case 3:
                w.CaretAtEnd(field);
                press(kKeyTab);
                type("t");
                break;
            case 4:
                w.CaretAtEnd(field);
                for (int i = 0; i < 3; ++i)
                    press(kKeyDelete);
                break;
            case 5:
                w.Caret(field, field->GetRangeOf(kAVRangeTextStart).start);
                press(kKeyFwdDelete);
                press(kKeyFwdDelete);
                break;
            case 6:
                w.CaretAtEnd(field);
                history.Act([&] { w.window->InsertElement(elements[pick(4)], pick(4) == 0); });
                type("e");
                break;
            case 7: {
                const std::size_t first = pick(paragraphs);
                SelectParagraphs(w, first, std::min(paragraphs - 1, first + pick(2)));
                history.Act([&] { w.window->Cut(); });
                if (QSAVField* at = w.Paragraph(pick(paragraphs))) {
                    w.CaretAtEnd(at);
                    history.Act([&] { w.window->Paste(); });
                }
                break;
            }
            case 8: {
                // Shift and the arrows select across paragraphs, up or down.
                QSAVField* last = field->GetLastPiece();
                w.Caret(last, std::min(offset, last->GetRangeOf(kAVRangeTextEnd).end));
                const std::int32_t arrow = pick(2) == 0 ? kKeyUpArrow : kKeyDownArrow;
                for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i)
                    Press(w, arrow, true);
                press(keys[pick(3)]);
                break;
            }
            case 9: {
                // A click, then a Shift-click in another paragraph.
                w.Caret(field, std::min(offset, field->GetTextLength()));
                QSAVField* other = w.Paragraph(pick(paragraphs));
                ShiftClick(w, PointAt(w, other, static_cast<std::int32_t>(pick(other->GetText().size() + 1))));
                press(keys[pick(3)]);
                break;
            }
            case 11:
                w.Caret(field, std::min(offset, field->GetTextLength()));
                history.Act([&] { w.window->InsertScene(); });
                type("s");
                break;
            case 12: {
                // A word from the caret on, cut.
                const std::int32_t start = std::min(offset, field->GetTextLength());
                w.Caret(field, start, std::min(start + 3, field->GetTextLength()));
                history.Act([&] { w.window->Cut(); });
                break;
            }
            case 13: {
                // From a piece of a paragraph broken over pages to a piece of
                // another (or the same), then cut, cleared, deleted with
                // Backspace, typed over or pasted over.
                std::vector<QSAVField*> broken;
                for (QSAVField* p = w.Paragraph(0); p; p = p->GetNextParagraphField()) {
                    for (QSAVField* piece = p; p->GetNextPiece() && piece; piece = piece->GetNextPiece())
                        broken.push_back(piece);
                }
                if (broken.empty())
                    break;
                QSAVField* from = broken[pick(broken.size())];
                QSAVField* to = broken[pick(broken.size())];
                w.Caret(from, std::min(offset, from->GetTextLength()));
                w.window->GetBodyContext().ExtendSelectionTo(to);
                const std::size_t action = pick(5);
                done += "." + std::to_string(action);
                history.Act([&] {
                    switch (action) {
                    case 0: w.window->Cut(); break;
                    case 1: w.window->Clear(); break;
                    case 2: Press(w, kKeyDelete); break;
                    case 3: Type(w, "q"); break;
                    default: {
                        QSAVScrapText scrap("pasted words");
                        w.window->PasteScrap(&scrap, false);
                    }
                    }
                });
                type("k");
                break;
            }
            default:
                w.CaretAtEnd(field);
                history.Act([&] { w.window->ReformatSelection(elements[pick(4)], false, pick(2) == 0); });
                break;
            }
            ASSERT_EQ(ShownAgainstStored(w), "") << "after steps" << done;
        }
        SCOPED_TRACE("steps" + done);
        WalkTheHistory(w, history);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Short random sequences of what a writer does, through the window's keys,
// clicks and commands: undoing every step gives the script back as it was,
// redoing every step the edited one; after every Undo and Redo the window
// shows what the script holds, the selection is the one the step recorded and
// a key the writer types lands in the script.
TEST(WindowUndo, RandomEditingUndoesAndRedoesWhole)
{
    EditRandomly({{"V", "INT. HOUSE", true}, {"D", "hello there"}, {"C", "ANN"}, {"V", "a shot"}, {"P", "softly"}},
                 200, false);
}

// The same around a speech and a shot that each run over a page break: the
// steps edit in their later pieces, whose pages repagination makes anew.
TEST(WindowUndo, RandomEditingAroundParagraphsSplitOverPagesUndoesAndRedoesWhole)
{
    std::string speech;
    for (int i = 0; i < 700; ++i)
        speech += (i ? " w" : "w") + std::to_string(i);
    EditRandomly({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", speech}, {"V", "ZZTOP", true}, {"V", speech},
                  {"D", "Bob: go now"}},
                 100, true);
}

} // namespace

// Through the window wired to its document and the program's measurer: a script opened with
// formatting (runs read from the file, without the flag a run made in memory carries) stays
// unmodified while the caret only moves through it.
TEST(WindowUndo, MovingThroughFormattedTextLeavesAnOpenedScriptUnmodified)
{
    WiredWindow w({{"V", "CU: the harbour", true}, {"D", "Look at the water."}, {"V", "WS: cranes"}});
    QSFontDesc bold;
    bold.SetStyle(kStyleBold);
    bold.SetValidStyles(kStyleBold);
    for (std::size_t p = 0; p < 3; ++p) {
        QSAVDataItemHandle item = w.Paragraph(p)->GetHandle();
        QSTextStyleRun read;
        read.SetFontDesc(bold);
        read.SetRange({0, 2});
        item.SetStyleRuns({read});
    }
    w.window->RebuildFields();
    w.MarkSaved();

    w.Caret(w.Paragraph(1), 4);
    Press(w, kKeyHome);
    Press(w, kKeyEnd);
    w.Caret(w.Paragraph(2), 0);
    Press(w, kKeyEnd);
    w.Caret(w.Paragraph(0), 1);

    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.Document().CanUndo());
}

// The places the window keeps for the selections its undo records name are
// one for each paragraph (or field outside the body) ever named: typing on in
// the later piece of a speech broken over pages, or cutting the whole script
// and taking the cut back again and again, adds none after the first time.
TEST(WindowUndo, TheRecordedPlacesDoNotGrowWithEveryKeyOrCut)
{
    WiredWindow w({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", DistinctWords(700)}, {"V", "ZZTOP", true}});
    QSAVField* later = w.Paragraph(2)->GetNextPiece();
    ASSERT_NE(later, nullptr) << "the speech fits on one page";
    w.Caret(later, 5);
    Type(w, "abc ");
    const std::size_t typed = w.window->GetRecordedPlaceCount();
    Type(w, "and then he said that nobody would ever know it ");
    EXPECT_EQ(w.window->GetRecordedPlaceCount(), typed);
    const auto cutAndUndo = [&w] {
        w.Caret(w.Paragraph(1), 1);
        w.window->SelectAll();
        w.window->Cut();
        w.Undo();
    };
    cutAndUndo();
    const std::size_t cut = w.window->GetRecordedPlaceCount();
    cutAndUndo();
    cutAndUndo();
    EXPECT_EQ(w.window->GetRecordedPlaceCount(), cut);
    EXPECT_EQ(ShownAgainstStored(w), "");
}

// Undoing the cut of a whole script whose first paragraph runs over a page
// break lays its pages out again: each page it adds is repainted whole, its
// header and columns as well as the text placed on it (the second page showed
// its text on the grey of the view until a scroll).
TEST(WindowUndo, AnUndoneCutRepaintsThePagesItAddsAgain)
{
    WiredWindow w({{"V", DistinctWords(500), true}, {"C", "ANN"}, {"D", "hello there"}});
    QSAVDocumentContainer* container = w.window->GetDocumentContainer();
    ASSERT_GE(container->GetPageCount(), 2);
    w.Caret(w.Paragraph(1), 1);
    w.window->SelectAll();
    w.window->Cut();
    ASSERT_EQ(container->GetPageCount(), 1);
    ASSERT_EQ(w.window->GetScrollPosition(), QSPoint(0, 0));
    w.platform.invalidated.clear();
    w.Undo();
    ASSERT_GE(container->GetPageCount(), 2);
    // The pages come back while the view stands at the top of the script, so
    // what they asked to repaint is where they stand in the script's content.
    for (std::int32_t n = 1; n < container->GetPageCount(); ++n) {
        const QSRect page = w.window->RectFromWindow(container->GetPage(n)->GetWindowBounds());
        EXPECT_TRUE(std::any_of(w.platform.invalidated.begin(), w.platform.invalidated.end(),
                                [&](const QSRect& r) { return Contains(r, page); }))
            << "page " << n + 1 << " is repainted whole";
    }
    EXPECT_EQ(ShownAgainstStored(w), "");
}

namespace {

// Many pages of scenes, every tenth speech long enough to run over a page break.
std::vector<Para> ScenesOverManyPages()
{
    std::vector<Para> script;
    for (int k = 0; k < 120; ++k) {
        script.push_back({"V", "INT. ROOM " + std::to_string(k), true});
        script.push_back({"C", "ANN"});
        script.push_back({"D", k % 10 == 3 ? DistinctWords(300, "s" + std::to_string(k) + "w")
                                           : "line " + std::to_string(k) + " of MARCUS"});
    }
    return script;
}

// The script as saved, less the identifiers the document hands out: an undo gives a paragraph it
// brings back a new one, as every paragraph made gets.
std::string SavedScript(WiredWindow& w)
{
    std::istringstream saved(modeltest::SaveDocument(w.Document()));
    std::string kept;
    for (std::string line; std::getline(saved, line);) {
        if (line.find("UniqueID>") == std::string::npos)
            kept += line + "\n";
    }
    return kept;
}

// What every field of the chain shows selected, in chain order: what drawing reads.
std::vector<QSGenericRange<int>> ShownRanges(WiredWindow& w)
{
    std::vector<QSGenericRange<int>> shown;
    for (QSAVField* field = w.Field(0); field; field = field->GetNextField())
        shown.push_back(dynamic_cast<QSAVTextField&>(*field).GetSelectedRange());
    return shown;
}

} // namespace

// From the script's start (Ctrl+Home, the view at the top), the whole script
// selected and changed at once; its undo gives the script back byte for byte
// with the whole script selected, on the pages in view and on those laid out
// after them, and redo and undo again do the same. The pages below the view
// are still to lay out when the undo gives the paragraphs back.
TEST(WindowUndo, AWholeScriptChangedFromItsStartComesBackSelected)
{
    const struct Row {
        const char* name;
        std::function<void(WiredWindow&)> change;
    } rows[] = {
        {"cut", [](WiredWindow& w) { w.window->Cut(); }},
        {"Backspace", [](WiredWindow& w) { Press(w, kKeyDelete); }},
        {"typed over", [](WiredWindow& w) { Type(w, "Q"); }},
        {"replace all", [](WiredWindow& w) {
             QSAVFindOptions options;
             options.matchCase = true;
             RunAsFindDialog(w, [&](QSAVFindReplace& search) {
                 return search.ReplaceAllOccurrences("MARKUS", "MARCUS", options, false);
             });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WiredWindow w(ScenesOverManyPages());
        IdleUntilLaidOut(w);
        const std::string saved = SavedScript(w);
        QSKeyEvent home(true, false, false, 0, QSKey(kKeyHome));
        w.window->HandleKeyDown(home);
        ASSERT_EQ(w.window->GetScrollPosition(), QSPoint(0, 0));
        w.window->SelectAll();
        IdleUntilLaidOut(w);
        const std::string selected = SelectionInText(w);
        const std::string seen = SelectionSeen(w);
        const std::vector<QSGenericRange<int>> shown = ShownRanges(w);
        ASSERT_GT(w.window->GetBodyContext().GetSelectionList().GetRangeCount(), 360);

        row.change(w);
        IdleUntilLaidOut(w);
        const std::string changed = SavedScript(w);
        ASSERT_NE(changed, saved);

        for (const char* step : {"undo", "redo", "undo again"}) {
            SCOPED_TRACE(step);
            if (std::string(step) == "redo") {
                w.Redo();
                IdleUntilLaidOut(w);
                EXPECT_EQ(SavedScript(w), changed);
                EXPECT_EQ(ShownAgainstStored(w), "");
                continue;
            }
            w.Undo();
            EXPECT_EQ(SavedScript(w), saved);
            EXPECT_EQ(SelectionInText(w), selected) << "as the undo left it";
            IdleUntilLaidOut(w);
            EXPECT_EQ(SelectionInText(w), selected) << "once laid out";
            EXPECT_EQ(SelectionSeen(w), seen) << "piece by piece";
            EXPECT_TRUE(ShownRanges(w) == shown) << "a field shows another part selected";
            EXPECT_EQ(AgainstFreshLayout(w), "");
            EXPECT_EQ(ShownAgainstStored(w), "");
            EXPECT_NE(w.FocusText(), "no focus");
        }
    }
}
