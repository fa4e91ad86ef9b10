// A place in a paragraph's stored text, found on the piece that shows it in a window whose speech runs over page breaks: the side of a page break decides the piece, and a selection is put on the pieces that show it.
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

std::vector<Para> SpeechScript()
{
    return {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", DistinctWords(600)}, {"C", "BOB"}};
}

QSAVTextField* Piece(WiredWindow& w, std::size_t n)
{
    QSAVField* piece = w.Paragraph(2);
    while (piece && n-- > 0)
        piece = piece->GetNextPiece();
    return dynamic_cast<QSAVTextField*>(piece);
}

// Which piece of the speech (counted from 0) and which offset in it; "none" when the place resolves nowhere.
std::string Seen(WiredWindow& w, const QSAVPiecePlace& at)
{
    for (std::size_t n = 0; Piece(w, n); ++n) {
        if (Piece(w, n) == at.piece)
            return std::to_string(n) + "@" + std::to_string(at.offset);
    }
    return at.piece ? "elsewhere" : "none";
}

TEST(TextPlace, TheSideOfABreakChoosesThePiece)
{
    WiredWindow w(SpeechScript());
    ASSERT_NE(Piece(w, 2), nullptr) << "the speech runs over fewer than three pages";
    const std::int32_t first = Piece(w, 1)->GetPieceRange().start;
    const std::int32_t second = Piece(w, 2)->GetPieceRange().start;
    const std::int32_t length = w.Paragraph(2)->GetHandle().GetTextLength();
    // The first piece shows the element's prefix (none for a Dialogue) before the text.
    const std::int32_t prefix = Piece(w, 0)->FromItemOffset(0);
    const auto at = [](std::size_t piece, std::int32_t offset) { return std::to_string(piece) + "@" + std::to_string(offset); };
    struct Row {
        const char* name;
        std::int32_t offset;
        QSAVPlaceSide side;
        std::string want;
    };
    const Row rows[] = {
        {"the paragraph's start", 0, QSAVPlaceSide::LineStart, at(0, prefix)},
        {"inside the first page's part, either side", 10, QSAVPlaceSide::LineEnd, at(0, prefix + 10)},
        {"the first break at a line's end: the earlier piece", first, QSAVPlaceSide::LineEnd, at(0, prefix + first)},
        {"the first break at a line's start: the later piece", first, QSAVPlaceSide::LineStart, at(1, 0)},
        {"the second break at a line's end", second, QSAVPlaceSide::LineEnd, at(1, second - first)},
        {"the second break at a line's start", second, QSAVPlaceSide::LineStart, at(2, 0)},
        {"the paragraph's end", length, QSAVPlaceSide::LineStart, at(2, length - second)},
        {"past the end: the end", length + 40, QSAVPlaceSide::LineEnd, at(2, length - second)},
        {"before the start: the start", -3, QSAVPlaceSide::LineStart, at(0, prefix)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QSAVTextPlace place{w.Paragraph(2)->GetHandle().GetUniqueID(), r.offset, r.side};
        EXPECT_EQ(Seen(w, place.Resolve(*w.window->GetDocumentContainer())), r.want);
    }
    // A paragraph that has no field here resolves nowhere.
    EXPECT_EQ(Seen(w, QSAVTextPlace{987654, 0}.Resolve(*w.window->GetDocumentContainer())), "none");
}

// The one rule for the side of a place, by what put it there: a caret an
// edit leaves stays with the text it follows, and so does a place past a
// line's end; an end moved to stands at the start of the line its offset
// begins; a place taken on a piece stays on that piece.
TEST(TextPlace, WhatPutAPlaceThereDecidesItsSide)
{
    struct Row {
        const char* name;
        QSAVPlaceCause cause;
        bool endsPieceThatGoesOn;
        QSAVPlaceSide want;
    };
    const Row rows[] = {
        {"a caret", QSAVPlaceCause::Caret, false, QSAVPlaceSide::LineEnd},
        {"an end moved to", QSAVPlaceCause::Moved, false, QSAVPlaceSide::LineStart},
        {"an end moved to the end of a piece", QSAVPlaceCause::Moved, true, QSAVPlaceSide::LineStart},
        {"past a line's end", QSAVPlaceCause::PastLineEnd, false, QSAVPlaceSide::LineEnd},
        {"on a piece, inside it", QSAVPlaceCause::OnPiece, false, QSAVPlaceSide::LineStart},
        {"on a piece, at its end, the paragraph going on", QSAVPlaceCause::OnPiece, true, QSAVPlaceSide::LineEnd},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(QSAVTextPlace::SideOf(r.cause, r.endsPieceThatGoesOn), r.want);
    }
}

// A place taken on a piece stands on that piece's side of the break, and
// comes back to it; a selection's range is put on the pieces that show its
// text, and its moving end on the piece it stands on.
TEST(TextPlace, APlaceTakenOnAPieceComesBackThereAndARangeGoesOnThePiecesThatShowIt)
{
    WiredWindow w(SpeechScript());
    QSAVTextField* earlier = Piece(w, 0);
    QSAVTextField* later = Piece(w, 1);
    ASSERT_NE(later, nullptr) << "the speech fits on one page";
    const std::int32_t at = later->GetPieceRange().start;
    const QSAVDocumentContainer& container = *w.window->GetDocumentContainer();
    const QSAVTextPlace end = QSAVTextPlace::At(*earlier, earlier->FromItemOffset(at));
    const QSAVTextPlace start = QSAVTextPlace::At(*later, 0);
    EXPECT_EQ(end.side, QSAVPlaceSide::LineEnd);
    EXPECT_EQ(start.side, QSAVPlaceSide::LineStart);
    EXPECT_EQ(end.itemOffset, at);
    EXPECT_EQ(start.itemOffset, at);
    EXPECT_EQ(Seen(w, end.Resolve(container)), Seen(w, {earlier, earlier->FromItemOffset(at)}));
    EXPECT_EQ(Seen(w, start.Resolve(container)), "1@0");

    const auto put = [&](const QSAVParagraphRange& ends) {
        std::string seen;
        for (const QSAVSelectionRange& r : PutOnPieces(ends, container)) {
            seen += (r.selectableID == earlier->GetSelectableID() ? "0:" : r.selectableID == later->GetSelectableID() ? "1:" : "?:") +
                    std::to_string(r.range.start) + "-" + std::to_string(r.range.end) + " ";
        }
        return seen;
    };
    const std::int32_t endOfEarlier = earlier->FromItemOffset(at);
    const auto place = [&](std::int32_t offset, QSAVPlaceSide side) {
        return QSAVTextPlace{earlier->GetHandle().GetUniqueID(), offset, side};
    };
    struct Row {
        const char* name;
        QSAVParagraphRange ends;
        std::string want;
    };
    const Row rows[] = {
        {"a caret at the break, on either side", {end, end}, "0:" + std::to_string(endOfEarlier) + "-" + std::to_string(endOfEarlier) + " "},
        {"the same at the next line's start", {start, start}, "1:0-0 "},
        {"a range over the break", {place(at - 3, QSAVPlaceSide::LineStart), place(at + 4, QSAVPlaceSide::LineEnd)},
         "0:" + std::to_string(endOfEarlier - 3) + "-" + std::to_string(endOfEarlier) + " 1:0-4 "},
        {"a range up to the break, moving at the next page's start",
         {place(at - 3, QSAVPlaceSide::LineStart), start},
         "0:" + std::to_string(endOfEarlier - 3) + "-" + std::to_string(endOfEarlier) + " 1:0-0 "},
        {"a range from the break, moving back to the end of the page before", {place(at + 2, QSAVPlaceSide::LineEnd), end},
         "0:" + std::to_string(endOfEarlier) + "-" + std::to_string(endOfEarlier) + " 1:0-2 "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(put(r.ends), r.want);
    }
}

} // namespace
