// A word pasted or dropped exactly at the page break inside a speech, through the editing window connected to its document: it goes in as it does between any two words, and the caret or the selection stands where it does there.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace wiredtest;

namespace {

const std::string kSpeech = DistinctWords(700, "s");

std::vector<Para> Script()
{
    return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kSpeech}, {"V", "a lamp and cold water"}};
}

// The item offset where the speech's first piece ends and a blank stands before the next word.
std::int32_t PageBreak(WiredWindow& w)
{
    QSAVField* second = w.Paragraph(2)->GetNextPiece();
    EXPECT_NE(second, nullptr) << "the speech fits on one page";
    return second ? second->GetHandle().GetRange().start : 0;
}

enum class Where { AtTheBreak, BetweenWordsOnTheLine };

// A click where the writer acts: past the end of the first piece's last line
// at the break, else just before a word in the middle of one of its lines.
// The item offset there, where a blank stands before the next word.
std::int32_t Click(WiredWindow& w, Where where)
{
    auto* first = dynamic_cast<QSAVTextField*>(w.Paragraph(2));
    const std::int32_t pageBreak = PageBreak(w);
    const std::int32_t at =
        where == Where::AtTheBreak
            ? pageBreak
            : static_cast<std::int32_t>(kSpeech.find(' ', static_cast<std::size_t>(pageBreak / 2))) + 1;
    EXPECT_EQ(kSpeech[static_cast<std::size_t>(at) - 1], ' ');
    wiredtest::Click(w, PointAt(w, first, first->FromItemOffset(at)));
    return at;
}

// What went in at the offset, when the speech is otherwise as it was.
std::string Inserted(WiredWindow& w, std::int32_t at)
{
    const std::string now = w.Paragraph(2)->GetHandle().GetText();
    const auto a = static_cast<std::size_t>(at);
    if (now.size() < kSpeech.size() || now.compare(0, a, kSpeech, 0, a) != 0 ||
        now.compare(now.size() - (kSpeech.size() - a), std::string::npos, kSpeech, a) != 0)
        return "the speech changed elsewhere";
    return now.substr(a, now.size() - kSpeech.size());
}

// The review's walkthroughs: "lamp" pasted past the end of the last line of a
// page of a speech that goes on on the next page, then a letter typed; "water"
// dragged there from a shot, then a letter typed over it. Either goes in as it
// does between two words of a line: a blank keeps it from the next word, the
// caret stands after it, and a drop leaves the dropped word selected.
TEST(PasteAtPageBreak, AWordPastedOrDroppedAtTheBreakGoesInAsBetweenAnyTwoWords)
{
    DragSingleton drag;
    // Clicks reach the focus through the window's notification centre, which the messenger names.
    QSAVDocumentMessenger messenger;
    const auto paste = [](Where where) {
        WiredWindow w(Script());
        w.Caret(w.Paragraph(3), 2, 6);
        w.window->Copy();
        const std::int32_t at = Click(w, where);
        w.window->Paste();
        Type(w, "Z");
        EXPECT_EQ(ShownAgainstStored(w), "");
        return Inserted(w, at);
    };
    EXPECT_EQ(paste(Where::AtTheBreak), paste(Where::BetweenWordsOnTheLine));
    EXPECT_EQ(paste(Where::BetweenWordsOnTheLine), "lamp Z");

    // What is selected after the drop, from the offset on, then what the letter typed over it leaves.
    const auto drop = [](Where where) {
        WiredWindow w(Script());
        const std::int32_t at = Click(w, where);
        const QSPoint target = PointAt(w, w.window->GetBodyContext().GetFirstSelectedField(),
                                       w.window->GetBodyContext().GetSelection().GetFirstRange().range.start);
        w.Caret(w.Paragraph(3), 16, 21);
        Drag(w, PointAt(w, w.Paragraph(3), 18), target);
        EXPECT_EQ(ShownAgainstStored(w), "");
        std::string selected;
        for (const QSAVSelectionRange& range : w.window->GetFocusedSelection()) {
            auto* piece = dynamic_cast<QSAVTextField*>(
                w.window->GetDocumentContainer()->FindFieldBySelectableId(range.selectableID));
            if (!piece || piece->GetFirstPiece() != w.Paragraph(2))
                return std::make_pair(std::string("a range outside the speech"), std::string());
            selected += std::to_string(piece->ToItemOffset(range.range.start) - at) + "-" +
                        std::to_string(piece->ToItemOffset(range.range.end) - at) + " ";
        }
        Type(w, "Z");
        EXPECT_EQ(ShownAgainstStored(w), "");
        return std::make_pair(selected, Inserted(w, at));
    };
    const auto atBreak = drop(Where::AtTheBreak);
    const auto onLine = drop(Where::BetweenWordsOnTheLine);
    EXPECT_EQ(atBreak.first, onLine.first) << "the dropped word selected";
    EXPECT_EQ(atBreak.second, onLine.second) << "the letter typed over the dropped word";
}

} // namespace
