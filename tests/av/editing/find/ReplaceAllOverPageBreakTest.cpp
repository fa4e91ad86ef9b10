// Replace All in a script whose paragraphs run over page breaks, through the editing window connected to its document: the caret comes back where it was, and the pages hold what a fresh layout gives them.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// A scene whose long shot runs onto the next page beside a speech that does too.
std::vector<Para> ShotBesideSpeech()
{
    return {{"V", "EXT. DOCKS - NIGHT", true}, {"V", DistinctWords(520)}, {"C", "ANN"}, {"D", DistinctWords(600)},
            {"C", "BOB"},                      {"D", "Bob says hi."}};
}

QSAVTextField* PieceOf(WiredWindow& w, std::size_t paragraph, std::size_t n)
{
    QSAVField* piece = w.Paragraph(paragraph);
    while (piece && n-- > 0)
        piece = piece->GetNextPiece();
    return dynamic_cast<QSAVTextField*>(piece);
}

// The text with every occurrence replaced.
std::string ReplacedEverywhere(std::string text, const std::string& find, const std::string& by)
{
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + by.size()))
        text.replace(at, find.size(), by);
    return text;
}

// The caret, or a selection, on a later page's part of a paragraph, and Replace
// All laying out the paragraphs it changes: the piece the selection was on is
// made anew, and Replace All read it afterwards (a crash, seen in the
// sanitizer build as a read of freed memory).
TEST(ReplaceAllOverPageBreak, ASelectionOnALaterPiecesPartOutlivesTheLayout)
{
    WiredWindow w(ShotBesideSpeech());
    QSAVTextField* second = PieceOf(w, 3, 1);
    ASSERT_NE(second, nullptr) << "the speech fits on one page";
    ASSERT_NE(PieceOf(w, 1, 1), nullptr) << "the shot fits on one page";
    // Two characters back from the end of the speech's page-2 part, as a short drag leaves them.
    const std::int32_t end = second->GetRangeOf(kAVRangeWholeText).end;
    const std::int32_t itemEnd = second->ToItemOffset(end);
    w.Caret(second, end - 2, end);
    const std::int32_t count = RunAsFindDialog(
        w, [](QSAVFindReplace& search) { return search.ReplaceAllOccurrences("ZQ", " w2", QSAVFindOptions(), false); });
    EXPECT_EQ(count, 111 * 2);
    EXPECT_EQ(w.Items()[1], "V:" + ReplacedEverywhere(DistinctWords(520), " w2", "ZQ"));
    EXPECT_EQ(w.Items()[3], "D:" + ReplacedEverywhere(DistinctWords(600), " w2", "ZQ"));
    EXPECT_EQ(ShownAgainstStored(w), "");
    // The caret where the selection ended, before the same text: the replacements before it moved it.
    std::int32_t before = 0;
    for (std::size_t at = DistinctWords(600).find(" w2"); at != std::string::npos && at + 3 <= std::size_t(itemEnd);
         at = DistinctWords(600).find(" w2", at + 3))
        ++before;
    EXPECT_EQ(SelectionInText(w), "p3 from " + std::to_string(itemEnd - before) + " | p3 " +
                                      std::to_string(itemEnd - before) + "-" + std::to_string(itemEnd - before));
    w.Undo();
    EXPECT_EQ(w.Items(), ItemsOf(ShotBesideSpeech()));
}

// The caret goes back before the text it stood before, in a text the
// replacements made shorter or longer; inside a replaced occurrence, to the
// replacement's start.
TEST(ReplaceAllOverPageBreak, TheCaretGoesBackBeforeTheSameText)
{
    struct Row {
        const char* name;
        std::string find;
        std::string replacement;
        std::int32_t caret;
        std::int32_t want;
    };
    const Row rows[] = {
        {"after both occurrences, in a shorter text", "cat ", "", 11, 3},
        {"after both occurrences, in a longer text", "cat ", "lion ", 11, 13},
        {"between the first and the second", "cat ", "", 4, 0},
        {"inside the second", "cat ", "lion ", 6, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", "cat cat cat"}});
        w.Caret(w.Paragraph(2), r.caret);
        RunAsFindDialog(w, [&](QSAVFindReplace& search) {
            return search.ReplaceAllOccurrences(r.replacement, r.find, QSAVFindOptions(), false);
        });
        EXPECT_EQ(SelectionInText(w), "p2 from " + std::to_string(r.want) + " | p2 " + std::to_string(r.want) + "-" +
                                          std::to_string(r.want));
    }
}

// Replacements that shorten a paragraph broken over pages by less than a
// line leave its pieces' heights as they were: each page still holds as much
// of the paragraph as a fresh layout gives it. The earlier page's part held
// 66 characters fewer than its column has room for, until something laid the
// pages out again.
TEST(ReplaceAllOverPageBreak, ThePagesHoldWhatAFreshLayoutGivesThem)
{
    struct Row {
        const char* name;
        std::string find;
        std::string replacement;
    };
    const Row rows[] = {
        {"shorter text", "3 d", ""},
        {"longer text", "3 d", "3 dxyz d"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", DistinctWords(900, "d")},
                                          {"C", "BOB"}, {"D", "Bob says hi."}};
        WiredWindow w(script);
        ASSERT_NE(PieceOf(w, 2, 1), nullptr) << "the speech fits on one page";
        w.Caret(w.Paragraph(4), 1);
        RunAsFindDialog(w, [&](QSAVFindReplace& search) {
            return search.ReplaceAllOccurrences(r.replacement, r.find, QSAVFindOptions(), false);
        });
        EXPECT_EQ(w.Items()[2], "D:" + ReplacedEverywhere(DistinctWords(900, "d"), r.find, r.replacement));
        IdleUntilLaidOut(w);
        EXPECT_EQ(AgainstFreshLayout(w), "");
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

} // namespace
