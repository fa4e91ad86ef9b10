// A click in the blank Audio column, through the editing window connected to its document: the paragraph it adds is the one the writer then sees and types in, and one undo takes it away.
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

} // namespace
