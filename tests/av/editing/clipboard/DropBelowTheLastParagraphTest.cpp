// A word dropped from another script's window into the empty space below the last paragraph, through editing windows connected to their documents: it becomes a paragraph of the column under the pointer, whose outline is drawn there.
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// In the Audio column a Video word becomes text of the column's element,
// below the last speech, or beside a last shot that has none; in the Video
// column it stays a shot. The outline lies in the column under the pointer.
// One undo takes the drop back.
TEST(DropBelowTheLastParagraph, AWordBecomesAParagraphOfTheColumnUnderThePointer)
{
    struct Row {
        const char* name;
        std::vector<Para> script;
        std::size_t below;  // the paragraph the point lies below
        bool audio;         // in the Audio column, else the Video one
        Strings want;
    };
    const Row rows[] = {
        {"Audio column below the last speech",
         {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply 1"}},
         2,
         true,
         {"*V:INT. HALL", "C:MATE1", "D:Reply 1", "D:radio"}},
        {"Audio column below a last shot without a speech",
         {{"V", "INT. HALL", true}, {"D", "Reply 1"}, {"V", "EXT. YARD " + DistinctWords(30), true}},
         1,
         true,
         {"*V:INT. HALL", "D:Reply 1", "*V:EXT. YARD " + DistinctWords(30), "D:radio"}},
        {"Video column below the last shot",
         {{"V", "INT. HALL", true}, {"C", "MATE1"}, {"D", "Reply 1"}},
         0,
         false,
         {"*V:INT. HALL", "C:MATE1", "D:Reply 1", "*V:radio"}},
    };
    DragSingleton drag;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow source({{"V", "crane radio ship", true}});
        WiredWindow target(r.script);
        const Strings before = target.Items();
        // "radio" dragged.
        ASSERT_TRUE(StartDrag(source, source.Paragraph(0), 6, 11, 8));

        const QSRect video = target.Paragraph(0)->GetWindowBounds();
        const QSRect audio = target.Paragraph(1)->GetWindowBounds();
        const QSRect& column = r.audio ? audio : video;
        const QSRect above = target.Paragraph(r.below)->GetWindowBounds();
        const QSRect last = target.Paragraph(r.script.size() - 1)->GetWindowBounds();
        const QSPoint at(column.left + 20, std::max(above.GetBottom(), last.GetBottom()) + 80);
        ASSERT_EQ(target.window->FindFieldForCursor(at), nullptr) << "empty space";
        target.window->GetDragAndDrop().UpdateFeedback(at);
        const std::vector<QSPoint> outline = target.window->GetDragAndDrop().GetFeedbackOutline();
        ASSERT_FALSE(outline.empty());
        for (const QSPoint& p : outline) {
            if (r.audio)
                EXPECT_GE(p.x, video.GetRight()) << "the outline keeps out of the Video column";
            else
                EXPECT_LE(p.x, audio.left) << "the outline keeps out of the Audio column";
        }

        ASSERT_TRUE(target.window->GetDragAndDrop().CanAcceptDrop(at));
        target.window->GetDragAndDrop().Drop(at);
        QSDragAndDropSingleton::GetInstance()->SetSource(QSDragNullSource::Get());
        EXPECT_EQ(target.Items(), r.want);
        EXPECT_EQ(ShownAgainstStored(target), "");
        EXPECT_EQ(SelectionInText(target), "p" + std::to_string(r.want.size() - 1) + " from 0 | p" +
                                               std::to_string(r.want.size() - 1) + " 0-5");
        target.Undo();
        EXPECT_EQ(target.Items(), before);
        EXPECT_EQ(ShownAgainstStored(target), "");
    }
}

} // namespace
