// Letters typed over a selection of several paragraphs, through the window connected to its document: every key arrives where the selection began, with paragraphs broken over a page break among those selected, and undo gives the script back.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Long enough to run from the first page onto the second.
const std::string kLong = DistinctWords(700);

// A selection that runs over several paragraphs takes each of them whole (a
// paragraph broken over the page with all its pieces): the letters replace
// them in the first one, which keeps its element.
TEST(TypingOverSeveralParagraphs, EveryKeyArrivesWhereTheSelectionBegan)
{
    const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kLong},
                                      {"V", "ZZTOP", true},      {"C", "BOB"}, {"D", "go now"}};
    struct Row {
        const char* name;
        // Selects, and gives the items the letters should leave.
        std::function<Strings(WiredWindow&)> select;
    };
    const Row rows[] = {
        {"the whole script",
         [](WiredWindow& w) {
             w.window->SelectAll();
             return Strings{"*V:qwe"};
         }},
        {"from inside a paragraph on, with Shift and Down",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(4), 1);
             Press(w, kKeyDownArrow, true);
             Press(w, kKeyDownArrow, true);
             return Strings{"*V:INT. HOUSE", "C:ANN", "D:" + kLong, "*V:ZZTOP", "C:qwe"};
         }},
        {"back from inside a paragraph, with Shift and Up",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(5), 3);
             Press(w, kKeyUpArrow, true);
             return Strings{"*V:INT. HOUSE", "C:ANN", "D:" + kLong, "*V:ZZTOP", "C:qwe"};
         }},
        {"from inside the last piece of a paragraph broken over the page on",
         [](WiredWindow& w) {
             QSAVField* last = w.Paragraph(2)->GetLastPiece();
             EXPECT_NE(last, w.Paragraph(2)) << "the speech fits on one page";
             w.Caret(last, 4);
             w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(4));
             return Strings{"*V:INT. HOUSE", "C:ANN", "D:qwe", "D:go now"};
         }},
        {"up to the first piece of a paragraph broken over the page",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(1), 1);
             w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(2));
             return Strings{"*V:INT. HOUSE", "C:qwe", "*V:ZZTOP", "C:BOB", "D:go now"};
         }},
        {"every piece of a paragraph broken over the page",
         [](WiredWindow& w) {
             w.Caret(w.Paragraph(2), 2);
             w.window->SelectParagraph(false);
             return Strings{"*V:INT. HOUSE", "C:ANN", "D:qwe", "*V:ZZTOP", "C:BOB", "D:go now"};
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        const Strings before = w.Items();
        const Strings want = r.select(w);
        ASSERT_GT(w.window->GetFocusedSelection().GetRangeCount(), 1) << SelectionSeen(w);
        Type(w, "qwe");
        EXPECT_EQ(w.Items(), want);
        EXPECT_EQ(ShownAgainstStored(w), "");
        while (w.Document().CanUndo())
            w.Undo();
        EXPECT_TRUE(w.Items() == before) << "undone";
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

} // namespace
