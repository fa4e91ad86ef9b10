// Switching the layout a window shows, through the editing window connected to its document: a paragraph the switch has to add for the new layout is one undo step, so undoing everything gives the script back item for item.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <memory>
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


// The first place where two saved files differ, with what follows it in
// each; empty when they agree. The next unique id is left out: ids are never
// given twice, so a paragraph added and taken back again moves it on.
std::string FirstDifference(std::string want, std::string got)
{
    const auto withoutNextID = [](std::string& xml) {
        const std::size_t from = xml.find("<NextUniqueID>");
        if (from != std::string::npos)
            xml.erase(from, xml.find('\n', from) - from);
    };
    withoutNextID(want);
    withoutNextID(got);
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at])
        ++at;
    if (at == want.size() && at == got.size())
        return "";
    const std::size_t line = want.rfind('\n', at);
    const std::size_t from = line == std::string::npos ? 0 : line;
    return "want ..." + want.substr(from, 240) + "\ngot  ..." + got.substr(from, 240);
}

// The formats the script keeps (where each layout puts its page areas) are
// the script's as much as its paragraphs: switching layouts shows them and
// changes none of them, so after an undo of everything the file saved is the
// file opened, and a switch that adds no paragraph leaves the script
// unmodified. The same for a script made in the window and one read from
// its saved file.
TEST(LayoutSwitchUndo, SwitchingLayoutsLeavesTheSavedFormatsAsTheyWere)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::string steps;
        bool modified;  // after the steps, before any undo
        bool labelsRenamed = false;  // two detailed-header labels renamed before the save
    };
    const std::vector<Para> headingOnly = {{"V", "INT. HALL", true}};
    const std::vector<Para> full = {{"V", "INT. HALL", true}, {"C", "BOB"}, {"D", "Hello."}};
    const Row rows[] = {
        {"to Radio", full, "R", false},
        {"to Radio and back", full, "RA", false},
        {"to Linear and back", full, "LA", false},
        {"through every layout", full, "RLRA", false},
        {"to Radio, which adds a Character, and back", headingOnly, "RA", true},
        {"typing in the Linear layout", full, "LxRA", true},
        // The formats not shown kept the labels they were saved with; the
        // switch wrote the renamed ones into the Radio format.
        {"to Radio and back, labels renamed", full, "RA", false, true},
        {"typing in the Radio layout, labels renamed", full, "RxLA", true, true},
    };
    for (const Row& r : rows) {
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (fromFile ? ", read from its file" : ", made in the window"));
            std::unique_ptr<WiredWindow> made = std::make_unique<WiredWindow>(r.script);
            if (r.labelsRenamed) {
                int renamed = 0;
                for (QSAVDataItemHandle h = made->Data().GetItemAt(0); h.IsValid() && renamed < 2; h = h.Next()) {
                    if (h.GetType() == "QSHL")
                        h.SetText("Renamed " + std::to_string(++renamed));
                }
                ASSERT_EQ(renamed, 2);
            }
            if (fromFile)
                made = std::make_unique<WiredWindow>(SavedFile{modeltest::SaveDocument(made->Document())});
            WiredWindow& w = *made;
            w.CaretAtEnd(w.Paragraph(0));
            const std::string opened = modeltest::SaveDocument(w.Document());
            Play(w, r.steps);
            EXPECT_EQ(w.Modified(), r.modified);
            while (w.Document().CanUndo())
                w.Undo();
            if (r.steps.back() == 'A') {
                EXPECT_EQ(FirstDifference(opened, modeltest::SaveDocument(w.Document())), "");
            }
            EXPECT_FALSE(w.Modified()) << "after undoing everything";
        }
    }
}

} // namespace
