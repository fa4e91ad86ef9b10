// A selection of whole fields that begins or ends on a paragraph broken over pages, cut, cleared, typed or pasted over, through the editing window connected to its document: exactly the selected text goes, the window shows what the script holds, and undo and redo give each state back.
#include "QSAVScrapClipboard.h"
#include "QSAVScrapText.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// The first paragraph, a shot's description, and a later speech each run over a page break.
std::vector<Para> BrokenAtBothEnds()
{
    return {{"V", DistinctWords(500, "a"), true}, {"C", "ANN"},         {"D", "hello there"}, {"V", "a shot"},
            {"C", "BOB"},                 {"D", DistinctWords(700, "b")}, {"V", "ZZTOP", true}, {"D", "go now"}};
}

// Items as WiredWindow::Items names them, long texts shortened, so that a failure stays readable.
Strings Brief(const Strings& items)
{
    Strings brief;
    for (const std::string& item : items)
        brief.push_back(item.size() > 40 ? item.substr(0, 16) + "..." + item.substr(item.size() - 16) + "(" +
                                               std::to_string(item.size()) + ")"
                                         : item);
    return brief;
}

// What the focused selection holds of a paragraph: ranges of its stored
// text (those that meet joined), and whether its first piece is among them.
struct SelectedParagraph {
    std::vector<QSGenericRange<int>> ranges;
    bool firstPiece = false;
};

// The selected paragraphs by their places among the paragraphs.
std::map<std::size_t, SelectedParagraph> SelectedParagraphs(WiredWindow& w)
{
    std::map<std::int32_t, std::pair<std::size_t, QSAVTextField*>> pieces;
    std::size_t paragraph = 0;
    for (QSAVField* first = w.Paragraph(0); first; first = first->GetNextParagraphField(), ++paragraph) {
        for (QSAVField* piece = first; piece; piece = piece->GetNextPiece())
            pieces[piece->GetSelectableID()] = {paragraph, dynamic_cast<QSAVTextField*>(piece)};
    }
    std::map<std::size_t, SelectedParagraph> selected;
    for (const QSAVSelectionRange& range : w.window->GetFocusedSelection()) {
        const auto found = pieces.find(range.selectableID);
        if (found == pieces.end() || !found->second.second)
            continue;
        QSAVTextField& piece = *found->second.second;
        SelectedParagraph& in = selected[found->second.first];
        in.firstPiece = in.firstPiece || !piece.GetPreviousPiece();
        const QSGenericRange<int> item(piece.ToItemOffset(range.range.start), piece.ToItemOffset(range.range.end));
        if (!in.ranges.empty() && in.ranges.back().end == item.start)
            in.ranges.back().end = item.end;
        else
            in.ranges.push_back(item);
    }
    return selected;
}

// What the script holds once a selection of several fields is deleted: the
// first selected paragraph loses the selected text and stays, unless the
// deletion joins, its first piece is selected and a paragraph stands before
// it; every other paragraph whose first piece is selected goes whole, as it
// goes whole into the copy. The typed text goes in where the selection began.
Strings AfterDeletion(WiredWindow& w, bool join, const std::string& typed = "")
{
    const Strings items = w.Items();
    const std::map<std::size_t, SelectedParagraph> selected = SelectedParagraphs(w);
    Strings kept;
    bool first = true;
    for (std::size_t p = 0; p < items.size(); ++p) {
        const auto found = selected.find(p);
        if (found == selected.end()) {
            kept.push_back(items[p]);
            continue;
        }
        const SelectedParagraph& in = found->second;
        const bool isFirst = std::exchange(first, false);
        if (in.firstPiece && (!isFirst || (join && p > 0)))
            continue;
        const std::string& item = items[p];
        const std::size_t colon = item.find(':');
        std::string text = item.substr(colon + 1);
        for (auto r = in.ranges.rbegin(); r != in.ranges.rend(); ++r)
            text.erase(static_cast<std::size_t>(r->start), static_cast<std::size_t>(r->end - r->start));
        text.insert(static_cast<std::size_t>(in.ranges.front().start), typed);
        kept.push_back(item.substr(0, colon + 1) + text);
    }
    return kept;
}

// Shift and Down from the caret, as often as asked.
void ShiftDown(WiredWindow& w, int times)
{
    for (int i = 0; i < times; ++i)
        Press(w, kKeyDownArrow, true);
}

struct Selection {
    const char* name;
    std::function<void(WiredWindow&)> make;
};

const Selection kSelections[] = {
    {"Select All", [](WiredWindow& w) {
         w.Caret(w.Paragraph(3), 1);
         w.window->SelectAll();
     }},
    {"from the first paragraph's first piece through the speech's last piece", [](WiredWindow& w) {
         w.Caret(w.Paragraph(0), 0);
         w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(5)->GetLastPiece());
     }},
    {"from the first paragraph's later piece through the speech's first piece", [](WiredWindow& w) {
         w.Caret(w.Paragraph(0)->GetNextPiece(), 0);
         w.window->GetBodyContext().ExtendSelectionTo(w.Paragraph(5));
     }},
    // Shift with Up or Down goes over a page break inside the speech line by
    // line, as within one page; past the speech's first or last line it
    // takes whole paragraphs.
    {"Shift and Down four times from the last line of the speech's last piece", [](WiredWindow& w) {
         QSAVField* last = w.Paragraph(5)->GetLastPiece();
         w.Caret(last, last->GetRangeOf(kAVRangeTextEnd).end - 2);
         ShiftDown(w, 4);
     }},
    {"Shift and Up from the speech's first line", [](WiredWindow& w) {
         w.Caret(w.Paragraph(5), 3);
         for (int i = 0; i < 6; ++i)
             Press(w, kKeyUpArrow, true);
     }},
};

// Each selection cut, cleared, deleted with Backspace or Delete, typed over
// and pasted over: the script holds what the selection did not take, every
// item is shown by its fields, and undoing every step and redoing it gives
// both scripts back, each shown whole.
TEST(DeletingBrokenParagraphs, ExactlyTheSelectedTextGoesAndUndoBringsItBack)
{
    struct Action {
        const char* name;
        bool join;
        std::string typed;
        std::function<void(WiredWindow&)> act;
    };
    const Action actions[] = {
        {"Cut", true, "", [](WiredWindow& w) { w.window->Cut(); }},
        {"Clear", true, "", [](WiredWindow& w) { w.window->Clear(); }},
        {"Backspace", true, "", [](WiredWindow& w) { Press(w, kKeyDelete); }},
        {"Delete", true, "", [](WiredWindow& w) { Press(w, kKeyFwdDelete); }},
        // A letter replaces the selected fields: the first keeps its element
        // and takes the letter where the selection began.
        {"a letter", false, "x", [](WiredWindow& w) { Type(w, "x"); }},
        {"Paste of a word", false, "lamp", [](WiredWindow& w) { w.window->Paste(); }},
    };
    for (const Selection& selection : kSelections) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(selection.name) + ", then " + action.name);
            WiredWindow w(BrokenAtBothEnds());
            ASSERT_NE(w.Paragraph(0)->GetNextPiece(), nullptr) << "the first paragraph fits on one page";
            ASSERT_NE(w.Paragraph(5)->GetNextPiece(), nullptr) << "the speech fits on one page";
            const Strings original = w.Items();
            // What a paste brings: a word, as another program puts it on the clipboard.
            PutScrapOnClipboard(std::make_shared<const QSAVScrapText>("lamp"));
            selection.make(w);
            ASSERT_TRUE(w.window->GetFocusedSelection().GetRangeCount() > 1) << SelectionSeen(w);
            const Strings expected = AfterDeletion(w, action.join, action.typed);
            action.act(w);
            const Strings edited = w.Items();
            EXPECT_EQ(Brief(edited), Brief(expected));
            EXPECT_TRUE(edited == expected);
            EXPECT_EQ(ShownAgainstStored(w), "");
            EXPECT_NE(w.FocusText(), "no focus");
            while (w.Document().CanUndo())
                w.Undo();
            EXPECT_TRUE(w.Items() == original) << "after undoing every step";
            EXPECT_EQ(ShownAgainstStored(w), "") << "after undoing every step";
            while (w.Document().CanRedo())
                w.Redo();
            EXPECT_TRUE(w.Items() == edited) << "after redoing every step";
            EXPECT_EQ(ShownAgainstStored(w), "") << "after redoing every step";
        }
    }
}

// The review's walkthrough: the selection copied and pasted back over itself
// leaves the script as it was, paragraphs broken over pages included.
TEST(DeletingBrokenParagraphs, ASelectionCopiedAndPastedOverItselfLeavesTheScript)
{
    WiredWindow w(BrokenAtBothEnds());
    const Strings original = w.Items();
    w.Caret(w.Paragraph(5), w.Paragraph(5)->GetTextLength() - 2);
    ShiftDown(w, 4);
    ASSERT_TRUE(w.window->GetFocusedSelection().GetRangeCount() > 1) << SelectionSeen(w);
    w.window->Copy();
    w.window->Paste();
    EXPECT_EQ(Brief(w.Items()), Brief(original));
    EXPECT_TRUE(w.Items() == original);
    EXPECT_EQ(ShownAgainstStored(w), "");
    Type(w, "Q");
    EXPECT_EQ(ShownAgainstStored(w), "");
    EXPECT_NE(w.Items(), original) << "the letter typed after the paste reached the script";
}

} // namespace
