// A selection made by dragging over the page break inside a speech, through the editing window connected to its document, with a long shot beside the speech in the other column: exactly the text between the press and the release is selected, and a key acts on what is shown selected.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

const std::string kShot = DistinctWords(520);
const std::string kSpeech = DistinctWords(600);

std::vector<Para> Script(bool shotBeside)
{
    return {{"V", "EXT. DOCKS - NIGHT", true},
            {"V", shotBeside ? kShot : "a shot"},
            {"C", "ANN"},
            {"D", kSpeech},
            {"C", "BOB"},
            {"D", "Bob says hi."}};
}

// The speech's text and every other paragraph as they were, the range typed over by "Q".
void ExpectOnlyTheRangeReplaced(WiredWindow& w, bool shotBeside, std::int32_t start, std::int32_t end)
{
    Type(w, "Q");
    Strings want = ItemsOf(Script(shotBeside));
    want[3] = "D:" + Replaced(kSpeech, start, end, "Q");
    EXPECT_EQ(w.Items(), want);
    EXPECT_EQ(ShownAgainstStored(w), "");
    w.Undo();
    EXPECT_EQ(w.Items(), ItemsOf(Script(shotBeside)));
}

// Pressed on the speech's second page just after its first letter, dragged up
// onto the first page's last line and let go inside its last word: exactly
// the few characters between are selected, and a letter replaces them. With
// the long shot beside the speech, the release point was taken for the
// shot's, and the whole shot, "ANN" and the whole speech were selected and
// replaced.
TEST(DragOverPageBreak, AShortDragBackOverTheBreakSelectsTheTextBetween)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    for (const bool shotBeside : {true, false}) {
        SCOPED_TRACE(shotBeside ? "a long shot beside the speech" : "a short shot");
        WiredWindow w(Script(shotBeside));
        QSAVTextField* first = Piece(w, 3, 0);
        QSAVTextField* second = Piece(w, 3, 1);
        ASSERT_NE(second, nullptr) << "the speech fits on one page";
        if (shotBeside)
            ASSERT_NE(Piece(w, 1, 1), nullptr) << "the shot fits on one page";
        const std::int32_t at = second->GetPieceRange().start;
        const std::int32_t lastWord = static_cast<std::int32_t>(kSpeech.rfind(' ', static_cast<std::size_t>(at - 2)) + 1);
        const QSPoint press = PointAt(w, second, second->FromItemOffset(at + 1));
        const QSPoint release = PointAt(w, first, first->FromItemOffset(lastWord + 2));
        Drag(w, press, release);
        EXPECT_EQ(SelectionInText(w), "p3 from " + std::to_string(at + 1) + " | p3 " + std::to_string(lastWord + 2) +
                                          "-" + std::to_string(at + 1));
        ExpectOnlyTheRangeReplaced(w, shotBeside, lastWord + 2, at + 1);
    }
}

// The script after Enter on a range of the speech that the window's own keys selected.
Strings AfterEnterOn(std::int32_t start, std::int32_t end)
{
    WiredWindow w(Script(false));
    QSAVField* first = w.Paragraph(3);
    w.window->GetFocusManager().ClearFocus();
    QSAVField* moving = w.window->GetBodyContext().SelectParagraphRange(*first, start, end);
    EXPECT_NE(moving, nullptr);
    if (!moving)
        return {};
    w.window->ActivateSelectionContext(w.window->GetBodyContext(), false);
    moving->TakeFocus(w.window->GetFocusManager(), true);
    Press(w, kKeyEnter);
    return w.Items();
}

// Pressed right of the first page's last word, where the caret goes to the
// end of the page's part, and dragged onto the next page into its first
// word: the selection is the start of that word, and a key acts on it. The
// word's start was shown selected while the caret blinked at the end of the
// first page's part: a letter went in there, and Enter put an empty speech
// before the whole speech. Where the caret stood before the press does not
// matter.
TEST(DragOverPageBreak, ADragFromTheEndOfAPagesPartActsWhereItShows)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    struct Row {
        const char* name;
        std::size_t caretBefore;  // the paragraph the caret stood in before the press
    };
    const Row rows[] = {{"the caret in the speech before", 3}, {"the caret in the last speech before", 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(enter ? "then Enter" : "then a letter");
            WiredWindow w(Script(false));
            QSAVTextField* first = Piece(w, 3, 0);
            QSAVTextField* second = Piece(w, 3, 1);
            ASSERT_NE(second, nullptr) << "the speech fits on one page";
            const std::int32_t at = second->GetPieceRange().start;
            w.Caret(w.Paragraph(r.caretBefore), 2);
            const QSPoint press = PointAt(w, first, first->GetRangeOf(kAVRangeWholeText).end);
            const QSPoint release = PointAt(w, second, second->FromItemOffset(at + 2));
            Drag(w, press, release);
            const std::vector<InText> selected = SelectedInText(w);
            ASSERT_EQ(selected.size(), 1u) << SelectionInText(w);
            EXPECT_EQ(selected[0].paragraph, "p3");
            EXPECT_EQ(selected[0].start, at);
            EXPECT_EQ(selected[0].end, at + 2);
            if (!enter) {
                ExpectOnlyTheRangeReplaced(w, false, at, at + 2);
                continue;
            }
            // As Enter on the same range selected by the keys.
            Press(w, kKeyEnter);
            EXPECT_EQ(w.Items(), AfterEnterOn(at, at + 2));
            EXPECT_EQ(ShownAgainstStored(w), "");
        }
    }
}

} // namespace

namespace {

// Pressed at the first point, the pointer moved through the others, and let
// go at the release point, which no move reached first (the platform hands
// over only some of the moves of a quick hand).
void DragThrough(WiredWindow& w, const std::vector<QSPoint>& points, const QSPoint& release)
{
    QSMouseEvent down(false, false, false, 0, 1, points.front(), 0);
    w.window->HandleMouseDown(down);
    for (std::size_t k = 1; k < points.size(); ++k) {
        QSMouseEvent move(false, false, false, 0, 1, points[k], 0);
        w.window->HandleMouseMove(move);
    }
    QSMouseEvent up(false, false, false, 0, 1, release, 0);
    w.window->HandleMouseUp(up);
}

// Pressed on the speech's first page, dragged down onto its second page and
// back up onto the first, then let go there: the selection runs from the
// press to where it was let go, as it showed while the button was held, and
// a letter replaces just that. The release took the last place the pointer
// had on the first page before it left, and the letter replaced more. Also
// when the release comes without a move to its point first, and when the
// pointer comes back onto the first page in one move.
TEST(DragOverPageBreak, ADragThatLeavesThePieceAndComesBackEndsWhereItIsLetGo)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    struct Row {
        const char* name;
        bool moveToRelease;
    };
    const Row rows[] = {{"the release moved to", true}, {"the release without a move to it", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(Script(false));
        QSAVTextField* first = Piece(w, 3, 0);
        QSAVTextField* second = Piece(w, 3, 1);
        ASSERT_NE(second, nullptr) << "the speech fits on one page";
        const std::int32_t at = second->GetPieceRange().start;
        const auto wordBefore = [&](std::int32_t n) {
            return static_cast<std::int32_t>(kSpeech.rfind(' ', static_cast<std::size_t>(at - n)) + 1);
        };
        const std::int32_t press = wordBefore(60);
        const std::int32_t left = wordBefore(40);
        const std::int32_t back = wordBefore(20);
        const auto on = [&](QSAVTextField* piece, std::int32_t offset) {
            return PointAt(w, piece, piece->FromItemOffset(offset));
        };
        std::vector<QSPoint> points = {on(first, press), on(first, left), on(second, at + 8)};
        if (r.moveToRelease)
            points.push_back(on(first, back));
        DragThrough(w, points, on(first, back));
        EXPECT_EQ(SelectionInText(w), "p3 from " + std::to_string(press) + " | p3 " + std::to_string(press) + "-" +
                                          std::to_string(back));
        ExpectOnlyTheRangeReplaced(w, false, press, back);
    }
}

} // namespace

namespace {

// Pressed in a shot's first line, moved along it and let go just right of
// its end, or beyond the shot's column, with no move to that point first:
// the selection runs to the end of the line. It stopped where the last move
// had been.
TEST(DragOverPageBreak, ADragLetGoRightOfALinesEndReachesTheEnd)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    const std::string shot = DistinctWords(40, "v");
    const std::vector<Para> script = {{"V", "INT. HALL", true}, {"V", shot}, {"C", "ANN"}, {"D", "Hi."}};
    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond ? "beyond the column" : "just right of the line's end");
        WiredWindow w(script);
        w.window->MakeCurrent();
        auto* field = dynamic_cast<QSAVTextField*>(w.Paragraph(1));
        ASSERT_NE(field, nullptr);
        // The first line ends where the caret's top first moves down.
        std::int32_t lineEnd = 1;
        while (lineEnd < field->GetTextLength() && field->GetCaretRect(lineEnd).top == field->GetCaretRect(0).top)
            ++lineEnd;
        ASSERT_LT(lineEnd, field->GetTextLength()) << "the shot takes one line";
        const QSPoint press = PointAt(w, field, 2);
        const std::int32_t pressed = field->GetOffsetAtPoint(field->PointToTextCoordinates(w.window->WindowToDocument(press)));
        const QSPoint middle = PointAt(w, field, lineEnd / 2);
        const QSRect bounds = field->GetWindowBounds();
        const QSRect end = w.window->RectToWindow(w.window->RectFromWindow(field->GetLineEndCaretRect(lineEnd)));
        const QSPoint release(beyond ? bounds.GetRight() + 4 : end.left + 3, middle.y);
        QSMouseEvent down(false, false, false, 0, 1, press, 0);
        w.window->HandleMouseDown(down);
        QSMouseEvent move(false, false, false, 0, 1, middle, 0);
        w.window->HandleMouseMove(move);
        QSMouseEvent up(false, false, false, 0, 1, release, 0);
        w.window->HandleMouseUp(up);
        const std::vector<InText> selected = SelectedInText(w);
        ASSERT_EQ(selected.size(), 1u) << SelectionInText(w);
        EXPECT_EQ(selected[0].paragraph, "p1");
        EXPECT_EQ(selected[0].start, pressed);
        EXPECT_EQ(selected[0].end, lineEnd);
    }
}

} // namespace
