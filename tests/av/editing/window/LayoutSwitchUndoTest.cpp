// Switching the layout a window shows, through the editing window connected to its document: a paragraph the switch has to add for the new layout is one undo step, so undoing everything gives the script back item for item.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// "A", "R", "L" show the AV, Radio and Linear layouts; "x" types an x where
// the caret is; "U" undoes one step.
void Play(WiredWindow& w, const std::string& steps)
{
    for (char step : steps) {
        switch (step) {
        case 'A': w.window->SetAVLayout(); break;
        case 'R': w.window->SetRadioLayout(); break;
        case 'L': w.window->SetLinearLayout(); break;
        case 'x': Type(w, "x"); break;
        case 'U': w.Undo(); break;
        default: FAIL() << "no step " << step;
        }
        ASSERT_EQ(ShownAgainstStored(w), "") << "after " << step;
        ASSERT_NE(w.FocusText(), "no focus") << "after " << step;
    }
}

TEST(LayoutSwitchUndo, UndoingEverythingAfterSwitchingGivesTheScriptBack)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::string steps;
        Strings edited;  // the script after the steps
    };
    const std::vector<Para> headingOnly = {{"V", "INT. HALL", true}};
    const std::vector<Para> full = {{"V", "INT. HALL", true}, {"C", "BOB"}, {"D", "Hello."}};
    const Row rows[] = {
        {"to Radio and back, a script of one scene heading", headingOnly, "RA", {"*V:INT. HALL", "C:"}},
        {"typed into the Character the switch added", headingOnly, "RxxA", {"*V:INT. HALL", "C:xx"}},
        {"through every layout", headingOnly, "RLRA", {"*V:INT. HALL", "C:"}},
        {"a script the Radio layout shows as it is", full, "RxLA", {"*V:INT. HALL", "C:xBOB", "D:Hello."}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(r.script);
        w.CaretAtEnd(w.Paragraph(0));
        const Strings before = w.Items();
        Play(w, r.steps);
        ASSERT_EQ(w.Items(), r.edited);

        while (w.Document().CanUndo()) {
            w.Undo();
            ASSERT_EQ(ShownAgainstStored(w), "") << "after an undo";
        }
        EXPECT_EQ(w.Items(), before);
        while (w.Document().CanRedo()) {
            w.Redo();
            ASSERT_EQ(ShownAgainstStored(w), "") << "after a redo";
        }
        EXPECT_EQ(w.Items(), r.edited);
    }
}

// A switch that adds nothing is no step: the history and the redo stack
// stay as they were.
TEST(LayoutSwitchUndo, ASwitchThatAddsNothingLeavesTheHistoryAlone)
{
    WiredWindow w({{"V", "INT. HALL", true}, {"C", "BOB"}, {"D", "Hello."}});
    w.CaretAtEnd(w.Paragraph(2));
    Type(w, "x");
    w.Undo();
    Play(w, "RLA");
    EXPECT_FALSE(w.Document().CanUndo());
    ASSERT_TRUE(w.Document().CanRedo());
    w.Redo();
    EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "C:BOB", "D:Hello.x"}));
}

} // namespace
