// A click in the empty Video space beside a speech, through the editing window connected to its document: it belongs to the shot of that speech.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The new paragraph follows the whole shot, never comes between the cue
// and its speech, and the caret stands in it, below the speech; typing
// fills it. Beside the middle of a long speech and beside its last line.
TEST(ClickBesideASpeech, TheNewShotFollowsTheShotOfThatSpeech)
{
    const std::string reply = "Reply 1 " + DistinctWords(60);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", reply},
                                      {"V", "EXT. YARD", true}, {"C", "MATE2"}, {"D", "Reply 2"}};
    const struct {
        const char* name;
        std::size_t beside;  // the paragraph the click is level with
        bool lastLine;
    } rows[] = {
        {"beside the middle of the speech", 2, false},
        {"beside the speech's last line", 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        const QSRect video = w.Paragraph(0)->GetWindowBounds();
        const QSRect speech = w.Paragraph(2)->GetWindowBounds();
        const QSRect level = w.Paragraph(r.beside)->GetWindowBounds();
        const QSPoint at(video.left + 10, r.lastLine ? level.top + level.height - 3 : level.top + level.height / 2);
        ASSERT_GT(at.y, video.top + video.height) << "empty Video space beside it";
        Click(w, at);

        EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "C:MATE1", "D:" + reply, "V:", "*V:EXT. YARD", "C:MATE2",
                                      "D:Reply 2"}));
        EXPECT_EQ(ShownAgainstStored(w), "");
        ASSERT_NE(w.Focus(), nullptr);
        EXPECT_EQ(w.Focus()->GetField(), w.Paragraph(3));
        EXPECT_GE(w.Paragraph(3)->GetWindowBounds().top, speech.top + speech.height - 1)
            << "the new shot shows below the speech it follows";
        Type(w, "CLOSE UP");
        EXPECT_EQ(w.Items()[3], "V:CLOSE UP");
        w.Undo();
        w.Undo();
        EXPECT_EQ(w.Items(), (Strings{"*V:INT. HALL", "C:MATE1", "D:" + reply, "*V:EXT. YARD", "C:MATE2",
                                      "D:Reply 2"}));
    }
}

} // namespace
