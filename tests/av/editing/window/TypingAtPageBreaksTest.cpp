// Typing up to and over the page break of every paragraph that runs over one in a long script, through the editing window connected to its document: the break moves under the caret, and the keys still land where the writer types.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// A script of about the given number of pages, the same on every run: scenes
// of a heading and shots beside exchanges of speeches from one sentence to a
// dozen long, so that speeches and shots run over page breaks at all sorts
// of places in their lines.
std::vector<Para> ScriptOfPages(int pages)
{
    static const char* const kNames[] = {"ANNA", "MARCUS", "DR. OKAFOR", "HARBOUR MASTER", "RENATA", "CAPTAIN BELL"};
    static const char* const kSentences[] = {
        "The tide turns before the ships are loaded.",
        "Nobody told me the cranes would stop at ninety-two tonnes!",
        "We have waited three days, and the manifest is still wrong.",
        "Look at the water; it never lies about the weather.",
        "If the storm holds, the quay will be under a foot of sea by dawn.",
        "I signed for forty crates and I count thirty-nine.",
        "You can't run a port on promises, Marcus.",
        "Rain streaks the window while the radar sweeps in green.",
        "Cranes swing containers onto a waiting freighter.",
        "She folds the chart, slowly, and hands it back.",
    };
    std::uint32_t state = 2463534242u;
    const auto below = [&state](int n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<std::uint32_t>(n));
    };
    const auto sentences = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i ? " " : "") + std::string(kSentences[below(10)]);
        return text;
    };
    std::vector<Para> script;
    const auto elements = static_cast<std::size_t>(pages) * 20;
    for (int scene = 1; script.size() < elements; ++scene) {
        script.push_back({"V", "SCENE " + std::to_string(scene) + ": EXT. THE HARBOUR - DAWN", true});
        for (int shot = 0, shots = 1 + below(3); shot < shots; ++shot) {
            script.push_back({"V", sentences(1 + below(below(5) == 0 ? 12 : 3))});
            for (int exchange = 0, exchanges = 1 + below(3); exchange < exchanges; ++exchange) {
                script.push_back({"C", kNames[below(6)]});
                if (below(5) == 0)
                    script.push_back({"P", "quietly"});
                script.push_back({"D", sentences(1 + below(below(4) == 0 ? 14 : 4))});
            }
        }
    }
    return script;
}

// Where each paragraph broken over pages breaks first: its place among the
// paragraphs and the item offset its second piece starts at.
struct Break {
    std::size_t paragraph;
    std::int32_t at;
};

std::vector<Break> BreaksOf(WiredWindow& w)
{
    std::vector<Break> breaks;
    std::size_t paragraph = 0;
    for (QSAVField* field = w.Paragraph(0); field; field = field->GetNextParagraphField(), ++paragraph) {
        if (QSAVField* second = field->GetNextPiece())
            breaks.push_back({paragraph, second->GetHandle().GetRange().start});
    }
    return breaks;
}

// The piece of the paragraph that shows the item offset, the earlier one at a break, and the offset in it.
std::pair<QSAVField*, std::int32_t> PlaceOf(QSAVField* paragraph, std::int32_t itemOffset)
{
    for (QSAVField* piece = paragraph; piece; piece = piece->GetNextPiece()) {
        auto* text = dynamic_cast<QSAVTextField*>(piece);
        const QSGenericRange<int> shown = text->GetPieceRange();
        if (itemOffset <= shown.end || !piece->GetNextPiece())
            return {piece, text->FromItemOffset(itemOffset)};
    }
    return {nullptr, 0};
}

// Every paragraph that runs over a page break of a script of about a hundred
// pages: a sentence typed from a few characters before the break, key by key
// with the window's idle turns between, as the writer types it. A space
// typed there may make the break fall exactly at the caret; the pages after
// an undone sentence are left to the idle turns, so the next sentence may go
// into a paragraph that pagination lays out again under the caret. Every key
// still lands where the writer types, and undoing the typing gives the
// paragraph back with its break where it was.
TEST(TypingAtPageBreaks, EveryKeyLandsAtTheCaretAndUndoGivesTheBreakBack)
{
    WiredWindow w(ScriptOfPages(100));
    // All of it laid out, as when the writer has scrolled through it.
    while (w.window->WantsMoreIdleTime())
        w.window->OnIdle();
    const std::vector<Break> breaks = BreaksOf(w);
    ASSERT_GE(breaks.size(), 20u) << "too few paragraphs break over pages";
    const std::string typed = "and then he said ";
    const std::int32_t before[] = {1, 6, 11};
    std::size_t row = 0;
    for (const Break& b : breaks) {
        // Each row from another distance before the break, so that breaks of
        // all kinds meet the typing at the caret.
        const std::int32_t from = b.at - before[row++ % 3];
        QSAVField* paragraph = w.Paragraph(b.paragraph);
        const std::string original = paragraph->GetHandle().GetText();
        SCOPED_TRACE("paragraph " + std::to_string(b.paragraph) + " broken at " + std::to_string(b.at) +
                     ", typed from " + std::to_string(from) + ": \"" + original.substr(0, 40) + "...\"");
        const auto [piece, offset] = PlaceOf(paragraph, from);
        ASSERT_NE(piece, nullptr);
        const std::size_t undoCount = w.Document().GetUndoCount();
        w.Caret(piece, offset);
        for (char c : typed) {
            Type(w, std::string(1, c));
            w.window->OnIdle();
            w.window->OnIdle();
        }
        std::string want = original;
        want.insert(static_cast<std::size_t>(from), typed);
        ASSERT_EQ(w.Paragraph(b.paragraph)->GetHandle().GetText(), want);
        ASSERT_EQ(ShownAgainstStored(w), "");
        while (w.Document().GetUndoCount() > undoCount)
            w.Undo();
        ASSERT_EQ(w.Paragraph(b.paragraph)->GetHandle().GetText(), original);
        QSAVField* second = w.Paragraph(b.paragraph)->GetNextPiece();
        ASSERT_NE(second, nullptr) << "the paragraph no longer breaks";
        EXPECT_EQ(second->GetHandle().GetRange().start, b.at) << "the break moved";
        ASSERT_EQ(ShownAgainstStored(w), "");
    }
}

} // namespace
