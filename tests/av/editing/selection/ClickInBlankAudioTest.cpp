// A click in the blank Audio column, through the editing window connected to its document: the paragraph it adds is the one the writer then sees and types in, and one undo takes it away.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Below the last speech, and beside a long shot whose speech ends higher:
// the new paragraph of the column's first element follows the speech above
// the point, holds the caret, shows below that speech, and a second click
// on the same spot adds nothing more. Typing fills it; undo takes both back
// and leaves the script as it was saved.
TEST(ClickInBlankAudio, AddsOneShownParagraphThatUndoTakesAway)
{
    const std::string shot = "INT. HALL " + DistinctWords(60);
    const std::vector<Para> script = {{"V", shot, true}, {"C", "MATE1"}, {"D", "Reply 1"},
                                      {"V", "EXT. YARD", true}, {"D", "Reply 2"}};
    const struct {
        const char* name;
        std::size_t speech;  // the speech the point lies below
        std::int32_t below;  // pixels below that speech
        Strings after;
    } rows[] = {
        {"beside a long shot", 2, 30,
         {"*V:" + shot, "C:MATE1", "D:Reply 1", "D:", "*V:EXT. YARD", "D:Reply 2"}},
        {"below the last speech", 4, 200,
         {"*V:" + shot, "C:MATE1", "D:Reply 1", "*V:EXT. YARD", "D:Reply 2", "D:"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        const Strings before = w.Items();
        const QSRect speech = w.Paragraph(r.speech)->GetWindowBounds();
        const QSPoint at(speech.left + 10, speech.top + speech.height + r.below);
        ASSERT_EQ(w.window->FindFieldForCursor(at), nullptr) << "blank Audio space";
        Click(w, at);
        EXPECT_EQ(w.Items(), r.after);
        EXPECT_EQ(ShownAgainstStored(w), "");
        QSAVField* added = w.Paragraph(r.speech + 1);
        ASSERT_NE(w.Focus(), nullptr);
        EXPECT_EQ(w.Focus()->GetField(), added);
        EXPECT_GE(added->GetWindowBounds().top, speech.top + speech.height);
        EXPECT_GT(added->GetWindowBounds().height, 0) << "the empty paragraph takes a line the caret shows in";

        Click(w, at);
        EXPECT_EQ(w.Items(), r.after) << "a second click on the same spot";

        Type(w, "MUSIC");
        Strings typed = r.after;
        typed[r.speech + 1] = "D:MUSIC";
        EXPECT_EQ(w.Items(), typed);
        w.Undo();
        w.Undo();
        EXPECT_EQ(w.Items(), before);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_FALSE(w.Modified());
    }
}

// A click adds a paragraph for the writer to type in; one they leave empty
// for another paragraph would stay in the script unseen, saved as an empty
// paragraph. Once the caret is in another field it goes, with the history
// step that added it: the script, its history and its saved state are as
// before the click. A paragraph typed into stays, emptied again or not, and
// so does one the caret has not left, which leaves the script unmodified
// until it is typed into: a bare click changed nothing the writer wrote.
TEST(ClickInBlankAudio, AParagraphTheCaretLeavesUntouchedGoesAsIfNeverMade)
{
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply 1"},
                                      {"V", "EXT. YARD", true}, {"D", "Reply 2"}};
    const Strings withAdded = {"*V:INT. HALL", "C:MATE1", "D:Reply 1", "*V:EXT. YARD", "D:Reply 2", "D:"};
    const struct {
        const char* name;
        std::string typed;  // into the added paragraph; "\b" is Backspace
        bool leave;         // the caret goes to the first paragraph
        Strings after;
        bool modified;
    } rows[] = {
        {"left untouched", "", true, ItemsOf(script), false},
        {"not left", "", false, withAdded, false},
        {"typed into", "x", true, {"*V:INT. HALL", "C:MATE1", "D:Reply 1", "*V:EXT. YARD", "D:Reply 2", "D:x"}, true},
        {"typed into and emptied", "x\b", true, withAdded, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        w.CaretAtEnd(w.Paragraph(4));
        const QSRect speech = w.Paragraph(4)->GetWindowBounds();
        const QSPoint below(speech.left + 10, speech.top + speech.height + 200);
        ASSERT_EQ(w.window->FindFieldForCursor(below), nullptr) << "blank Audio space";
        Click(w, below);
        ASSERT_EQ(w.Items(), withAdded);
        for (char c : r.typed) {
            if (c == '\b') {
                QSKeyEvent backspace(false, false, false, 0, QSKey(kKeyDelete));
                w.window->HandleKeyDown(backspace);
            } else {
                Type(w, std::string(1, c));
            }
        }
        if (r.leave)
            w.Caret(w.Paragraph(0), 3);
        w.window->OnIdle();
        EXPECT_EQ(w.Items(), r.after);
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_EQ(w.Modified(), r.modified);
        if (r.leave) {
            EXPECT_EQ(w.FocusText(), "INT. HALL 3-3") << "the caret where the second click put it";
        }
        if (!r.modified && r.leave) {
            EXPECT_FALSE(w.Document().CanUndo()) << "no step left to undo";
        }
    }
}

// A click in the blank of one column, then one in the blank of the other:
// the paragraph the first click added and the writer left untouched goes
// as the second adds its own, and a click into a shot's text then takes
// that one away too; the script is as it was, unmodified. The first one
// stayed, an empty speech (or an empty shot heading a scene) in the saved
// file.
TEST(ClickInBlankAudio, ClicksInTheBlankOfBothColumnsLeaveNothingBehind)
{
    // As in the program: clicks reach the focus through the current window's centre.
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply 1"},
                                      {"V", "a long look down the hall"}, {"D", "Reply 2"}};
    for (const bool audioFirst : {true, false}) {
        SCOPED_TRACE(audioFirst ? "Audio, then Video" : "Video, then Audio");
        WiredWindow w(script);
        w.window->MakeCurrent();
        const QSRect speech = w.Paragraph(4)->GetWindowBounds();
        const QSRect shot = w.Paragraph(3)->GetWindowBounds();
        const std::int32_t below = std::max(speech.GetBottom(), shot.GetBottom()) + 200;
        const QSPoint audio(speech.left + 10, below);
        const QSPoint video(shot.left + 10, below);
        ASSERT_EQ(w.window->FindFieldForCursor(audio), nullptr) << "blank Audio space";
        ASSERT_EQ(w.window->FindFieldForCursor(video), nullptr) << "blank Video space";
        Click(w, audioFirst ? audio : video);
        w.window->OnIdle();
        EXPECT_FALSE(w.Modified()) << "a bare click";
        Click(w, audioFirst ? video : audio);
        w.window->OnIdle();
        EXPECT_EQ(w.Items().size(), script.size() + 1) << "the second click's paragraph alone";
        EXPECT_FALSE(w.Modified()) << "a second bare click";
        Click(w, PointAt(w, w.Paragraph(3), 5));
        w.window->OnIdle();
        EXPECT_EQ(w.Items(), ItemsOf(script));
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_FALSE(w.Modified());
        EXPECT_FALSE(w.Document().CanUndo()) << "no step left to undo";
    }
}

} // namespace
