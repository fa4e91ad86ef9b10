// A click in the empty space of a column beside a speech, through the editing window connected to its document: it belongs to the row of that speech, its shot or its cue.
#include "QSAVContextualMenuHandler.h"
#include "QSAVDocumentMessenger.h"
#include "SilentContextMenu.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The new paragraph follows the whole shot, never comes between the cue
// and its speech, and the caret stands in it, below the speech; typing
// fills it. Beside the middle of a long speech and beside its last line,
// the last of its scene, in the Video column and in the strip between that
// column and the line that divides the columns, where the Video column has
// no paragraph either: the strip is that column's own blank space.
TEST(ClickBesideASpeech, TheNewShotFollowsTheShotOfThatSpeech)
{
    const std::string reply = "Reply 1 " + DistinctWords(60);
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", reply},
                                      {"V", "EXT. YARD", true}, {"C", "MATE2"}, {"D", "Reply 2"}};
    const struct {
        const char* name;
        bool lastLine;
        bool inStrip;  // right of the Video column, left of the dividing line
    } rows[] = {
        {"beside the middle of the speech", false, false},
        {"beside the speech's last line", true, false},
        {"in the strip beside the middle of the speech", false, true},
        {"in the strip beside the speech's last line", true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        const QSRect video = w.Paragraph(0)->GetWindowBounds();
        const QSRect speech = w.Paragraph(2)->GetWindowBounds();
        const std::int32_t x = r.inStrip ? video.left + video.width + 2 : video.left + 10;
        const QSPoint at(x, r.lastLine ? speech.top + speech.height - 3 : speech.top + speech.height / 2);
        ASSERT_GT(at.y, video.top + video.height) << "empty Video space beside it";
        ASSERT_EQ(w.window->GetDocumentContainer()->IsPointInColumn(w.window->WindowToDocument(at)), !r.inStrip);
        ASSERT_EQ(w.window->FindFieldForCursor(at), nullptr);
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

// The platform's menus, which cannot be shown here: a menu of element names
// is answered with its first name, as a writer picks the column's element.
class FirstNameMenu : public testsupport::SilentContextMenu {
public:
    std::string ChooseString(const std::vector<std::string>& names, const QSPoint&) override
    {
        return names.empty() ? "" : names.front();
    }
};

class FirstNameMenus : public QSContextMenuFactory {
public:
    QSContextMenuImp* NewContextMenu() override { return new FirstNameMenu; }
};

// A speech whose last line stands just under the one-line shot it follows,
// and one whose last line stands well below it: a click at any height in the
// blank Video space beside that line, in the column or in the strip left of
// the dividing line, or the blank space's context menu in the column, adds
// the shot after the speech; the speech stays with its shot, and what is
// typed goes into the new shot. Beside the shot's space after its text the
// click went into the shot and the typing onto its end; on the row just
// under it the new shot came between the shot and its speech.
TEST(ClickBesideASpeech, BesideTheLastLineUnderAOneLineShotTheNewShotFollowsTheSpeech)
{
    QSAVDocumentMessenger messenger;
    DragSingleton drag;
    FirstNameMenus menus;
    const std::string longReply = "Reply 3 crane ship lamp " + DistinctWords(40);
    for (const std::string& reply : {std::string("Reply 3 crane ship lamp"), longReply}) {
        SCOPED_TRACE(reply == longReply ? "a long speech" : "a one-line speech");
        const std::vector<Para> script = {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply 1 anchor wind."},
                                          {"V", "CU shot 3b"},       {"C", "MATE3"}, {"D", reply},
                                          {"V", "EXT. YARD", true},  {"C", "MATE2"}, {"D", "Reply 2"}};
        Strings want = ItemsOf(script);
        want.insert(want.begin() + 6, "V:VV");
        QSRect line;
        QSRect shot;
        {
            WiredWindow w(script);
            auto* speech = dynamic_cast<QSAVTextField*>(w.Paragraph(5));
            line = w.window->RectToWindow(
                w.window->RectFromWindow(speech->GetCaretRect(speech->GetRangeOf(kAVRangeWholeText).end)));
            shot = w.Paragraph(3)->GetWindowBounds();
        }
        ASSERT_GE(line.top, shot.top + 4) << "the speech's last line stands below the shot's text";
        for (std::int32_t y = line.top; y < line.top + line.height; y += 2) {
            for (const bool inStrip : {false, true}) {
                for (const bool menu : {false, true}) {
                    // The strip has no menu of its own.
                    if (menu && inStrip)
                        continue;
                    SCOPED_TRACE(std::to_string(y - shot.top - shot.height) + " points below the shot's frame" +
                                 (inStrip ? ", in the strip" : ", in the Video column") +
                                 (menu ? ", the menu" : ", a click"));
                    WiredWindow w(script);
                    w.window->MakeCurrent();
                    const QSPoint at(inStrip ? shot.left + shot.width + 2 : shot.left + 10, y);
                    ASSERT_EQ(w.window->FindFieldForCursor(at), nullptr);
                    if (menu) {
                        QSAVContextualMenuHandler handler(*w.window, nullptr);
                        QSContextMenuItem choice;
                        handler.BuildMenuAt(at, QSPoint(), choice);
                    } else {
                        Click(w, at);
                    }
                    Type(w, "VV");
                    EXPECT_EQ(w.Items(), want);
                    EXPECT_EQ(ShownAgainstStored(w), "");
                }
            }
        }
    }
}

// In the Radio layout the cue column stands beside the speech as the Video
// column does in the AV layout: a click in its blank space beside a speech
// adds a cue after the whole speech, never between the cue, its
// parenthetical and the speech, which stay together.
TEST(ClickBesideASpeech, InTheRadioLayoutTheNewCueFollowsTheWholeSpeech)
{
    const std::string speech = "Hold the light " + DistinctWords(70);
    const std::vector<Para> script = {{"V", "EXT. LIGHTHOUSE", true}, {"C", "KEEPER"}, {"P", "(quietly)"},
                                      {"D", speech}, {"C", "MATE"}, {"D", "Aye."}};
    const struct {
        const char* name;
        double down;  // how far down the speech, from its top to its bottom
    } rows[] = {
        {"beside the speech's second line", 0.25},
        {"beside the middle of the speech", 0.5},
        {"beside the speech's last line", 0.97},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        w.window->SetRadioLayout();
        w.MarkSaved();
        const Strings before = w.Items();
        // No Video in this layout: the cue is the first paragraph shown.
        const QSRect cue = w.Paragraph(0)->GetWindowBounds();
        const QSRect said = w.Paragraph(2)->GetWindowBounds();
        const QSPoint at(cue.left + 10, said.top + static_cast<std::int32_t>(said.height * r.down));
        ASSERT_GT(at.y, cue.top + cue.height) << "blank cue space beside the speech";
        ASSERT_EQ(w.window->FindFieldForCursor(at), nullptr);
        Click(w, at);

        EXPECT_EQ(w.Items(), (Strings{"*V:EXT. LIGHTHOUSE", "C:KEEPER", "P:(quietly)", "D:" + speech, "C:", "C:MATE",
                                      "D:Aye."}));
        EXPECT_EQ(ShownAgainstStored(w), "");
        ASSERT_NE(w.Focus(), nullptr);
        EXPECT_EQ(w.Focus()->GetField(), w.Paragraph(3));
        EXPECT_GE(w.Paragraph(3)->GetWindowBounds().top, said.top + said.height - 1)
            << "the new cue shows below the speech it follows";
        Type(w, "WW");
        EXPECT_EQ(w.Items()[4], "C:WW");
        w.Undo();
        w.Undo();
        EXPECT_EQ(w.Items(), before);
        EXPECT_FALSE(w.Modified());
    }
}

} // namespace
