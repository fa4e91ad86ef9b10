// Shift with an arrow inside a paragraph on one page, through the editing window wired to its document: the next key moves the end the selection is moving, whatever loads the focus's text again between keys.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// A speech of several lines that fits on the first page.
std::vector<Para> OnePageScript() { return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", DistinctWords(60)}}; }

QSGenericRange<int> Selected(WiredWindow& w)
{
    const std::vector<InText> ranges = SelectedInText(w);
    EXPECT_EQ(ranges.size(), 1U);
    return ranges.empty() ? QSGenericRange<int>() : QSGenericRange<int>(ranges[0].start, ranges[0].end);
}

void Shift(WiredWindow& w, std::int32_t key, int times = 1)
{
    for (int k = 0; k < times; ++k)
        Press(w, key, true);
}

TEST(ShiftArrows, TheNextKeyMovesTheEndTheSelectionMoves)
{
    {
        SCOPED_TRACE("Shift+Up over the place it grew from, a scroll, then Shift+Left");
        WiredWindow w(OnePageScript());
        w.Caret(w.Paragraph(2), 100);
        Shift(w, kKeyRightArrow, 20);
        ASSERT_EQ(Selected(w), QSGenericRange<int>(100, 120));
        Shift(w, kKeyUpArrow);
        const QSGenericRange<int> up = Selected(w);
        ASSERT_EQ(up.end, 100);
        ASSERT_LT(up.start, 100);
        // As a writer scrolls, or the window scrolls to show the caret.
        w.window->ScrollTo(QSPoint(0, 30));
        Shift(w, kKeyLeftArrow);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(up.start - 1, 100));
        Type(w, "Q");
        EXPECT_EQ(w.Items()[2], "D:" + DistinctWords(60).substr(0, up.start - 1) + "Q" + DistinctWords(60).substr(100));
    }
    {
        SCOPED_TRACE("a selection made backwards, the window scrolled, then Shift+Left and Shift+Right");
        WiredWindow w(OnePageScript());
        w.Caret(w.Paragraph(2), 120);
        Shift(w, kKeyLeftArrow, 3);
        ASSERT_EQ(Selected(w), QSGenericRange<int>(117, 120));
        w.window->ScrollTo(QSPoint(0, 30));
        Shift(w, kKeyLeftArrow);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(116, 120));
        w.window->ScrollTo(QSPoint(0, 0));
        Shift(w, kKeyRightArrow, 2);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(118, 120));
    }
    {
        SCOPED_TRACE("a Shift+click before the caret, then Shift+Left and Shift+Right");
        // As in the program: clicks reach the focus through the current window's centre.
        DragSingleton drag;
        QSAVDocumentMessenger messenger;
        WiredWindow w(OnePageScript());
        w.window->MakeCurrent();
        Click(w, PointAt(w, w.Paragraph(2), 100));
        Click(w, PointAt(w, w.Paragraph(2), 50), true);
        ASSERT_EQ(Selected(w), QSGenericRange<int>(50, 100));
        Shift(w, kKeyLeftArrow);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(49, 100));
        Shift(w, kKeyRightArrow, 3);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(52, 100));
    }
    {
        SCOPED_TRACE("Shift+Down past the place it grew from and back up");
        WiredWindow w(OnePageScript());
        w.Caret(w.Paragraph(2), 150);
        Shift(w, kKeyUpArrow);
        const QSGenericRange<int> up = Selected(w);
        ASSERT_EQ(up.end, 150);
        Shift(w, kKeyDownArrow, 2);
        const QSGenericRange<int> down = Selected(w);
        EXPECT_EQ(down.start, 150);
        EXPECT_GT(down.end, 150);
        Shift(w, kKeyLeftArrow);
        EXPECT_EQ(Selected(w), QSGenericRange<int>(150, down.end - 1));
    }
}

// A phrase found that is a paragraph's whole text ("ANN") is text selected,
// not a paragraph taken whole: Shift+Left takes its last letter back out, in
// every layout (the Character shows its name with decoration in some), and
// a letter then replaces what is left. Shift+Left went on over whole
// paragraphs instead, as from a paragraph a Shift+Up had selected whole.
TEST(ShiftArrows, AFoundPhraseThatIsAWholeParagraphShrinksAsText)
{
    const struct {
        const char* name;
        void (QSAVWindow::*show)();
    } layouts[] = {{"two-column", &QSAVWindow::SetAVLayout},
                   {"Radio", &QSAVWindow::SetRadioLayout},
                   {"Linear", &QSAVWindow::SetLinearLayout}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        WiredWindow w(OnePageScript());
        (w.window.get()->*layout.show)();
        // The Radio layout shows no shot: the cue is its first paragraph.
        const std::string cue = w.Paragraph(0)->GetText() == "ANN" ? "p0" : "p1";
        w.CaretAtEnd(w.Paragraph(cue == "p0" ? 1 : 2));
        ASSERT_TRUE(RunAsFindDialog(w, [](QSAVFindReplace& f) {
            QSAVFindOptions up;
            up.forward = false;
            return f.FindNextOccurrence("ANN", up, false);
        }));
        ASSERT_EQ(SelectionInText(w), cue + " from 0 | " + cue + " 0-3") << SelectionSeen(w);
        Shift(w, kKeyLeftArrow);
        EXPECT_EQ(SelectionInText(w), cue + " from 0 | " + cue + " 0-2");
        Type(w, "Q");
        EXPECT_EQ(w.Items()[1], "C:QN");
    }
}

} // namespace
