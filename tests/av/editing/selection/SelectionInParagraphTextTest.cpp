// A selection is a range of the paragraphs' stored text, whatever pieces show it, through the editing window connected to its document: drags, Shift with an arrow and Find act on a paragraph broken over pages as on one page.
#include "QSAVDocumentMessenger.h"
#include "WiredWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// A scene whose long shot breaks onto the next page beside a speech that does too.
const std::string kShot = DistinctWords(520, "s");
const std::string kSpeech = DistinctWords(600);

std::vector<Para> ShotBesideSpeech()
{
    return {{"V", "EXT. DOCKS - NIGHT", true}, {"V", kShot}, {"C", "ANN"}, {"D", kSpeech},
            {"C", "BOB"},                      {"D", "Bob says hi."}};
}

// "p<paragraph> start-end" of the one range selected, or what else is.
std::string OneRange(WiredWindow& w)
{
    const std::vector<InText> ranges = SelectedInText(w);
    if (ranges.size() != 1)
        return SelectionInText(w);
    return ranges[0].paragraph + " " + std::to_string(ranges[0].start) + "-" + std::to_string(ranges[0].end);
}

std::string Range(std::size_t paragraph, std::int32_t start, std::int32_t end)
{
    return "p" + std::to_string(paragraph) + " " + std::to_string(start) + "-" + std::to_string(end);
}

// Pressed at one point, moved there in small steps as a hand moves, and let
// go: the one range selected while the button was still held.
std::string DragInSteps(WiredWindow& w, const QSPoint& from, const QSPoint& to, int steps = 12)
{
    QSMouseEvent down(false, false, false, 0, 1, from, 0);
    w.window->HandleMouseDown(down);
    for (int k = 1; k <= steps; ++k) {
        const QSPoint at(from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps);
        QSMouseEvent move(false, false, false, 0, 1, at, 0);
        w.window->HandleMouseMove(move);
    }
    const std::string held = OneRange(w);
    QSMouseEvent up(false, false, false, 0, 1, to, 0);
    w.window->HandleMouseUp(up);
    return held;
}

// Inside a speech broken over two pages, beside a shot broken over the same
// pages: a click in the shot, a click on the speech's second page, then a
// drag from the start of a word there up over the break into the last word
// of the first page, or from there down: exactly the text between is
// selected, while dragging and after, and a letter replaces just that. The
// whole speech was selected, and the letter replaced it.
TEST(SelectionInParagraphText, ADragInsideOneBrokenParagraphSelectsTheTextBetween)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "dragged up over the break" : "dragged down over the break");
        WiredWindow w(ShotBesideSpeech());
        w.window->MakeCurrent();
        QSAVTextField* first = Piece(w, 3, 0);
        QSAVTextField* second = Piece(w, 3, 1);
        ASSERT_NE(second, nullptr) << "the speech fits on one page";
        ASSERT_NE(Piece(w, 1, 1), nullptr) << "the shot fits on one page";
        const std::int32_t at = second->GetPieceRange().start;
        const auto lastWord = static_cast<std::int32_t>(kSpeech.rfind(' ', static_cast<std::size_t>(at - 2)) + 1);
        Click(w, PointAt(w, Piece(w, 1, 0), 5));
        Click(w, PointAt(w, second, second->FromItemOffset(at + 8)));
        const QSPoint onSecond = PointAt(w, second, second->FromItemOffset(at));
        const QSPoint onFirst = PointAt(w, first, first->FromItemOffset(lastWord + 2));
        const std::string held = up ? DragInSteps(w, onSecond, onFirst) : DragInSteps(w, onFirst, onSecond);
        EXPECT_EQ(held, Range(3, lastWord + 2, at));
        EXPECT_EQ(OneRange(w), Range(3, lastWord + 2, at));
        Type(w, "X");
        Strings want = ItemsOf(ShotBesideSpeech());
        want[3] = "D:" + Replaced(kSpeech, lastWord + 2, at, "X");
        EXPECT_EQ(w.Items(), want);
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// The ways a writer selects text from a paragraph's first character.
enum class MadeBy { Keys, DoubleClick, Drag, Find, SetRange };

// Selects the first `length` characters of the paragraph (a double-click its first word) and focuses it.
void SelectFromStart(WiredWindow& w, std::size_t paragraph, MadeBy how, std::int32_t length)
{
    QSAVField* first = w.Paragraph(paragraph);
    switch (how) {
    case MadeBy::Keys:
        w.Caret(first, 1);
        Press(w, kKeyHome);
        for (std::int32_t k = 0; k < length; ++k)
            Press(w, kKeyRightArrow, true);
        break;
    case MadeBy::DoubleClick: {
        Click(w, PointAt(w, first, 1));
        QSMouseEvent down(false, false, false, 0, 2, PointAt(w, first, 1), 0);
        w.window->HandleMouseDown(down);
        QSMouseEvent released(false, false, false, 0, 2, PointAt(w, first, 1), 0);
        w.window->HandleMouseUp(released);
        break;
    }
    case MadeBy::Drag:
        Drag(w, PointAt(w, first, 0), PointAt(w, first, length));
        break;
    case MadeBy::Find: {
        w.Caret(w.Paragraph(0), 0);
        const std::string phrase = first->GetHandle().GetText().substr(0, static_cast<std::size_t>(length));
        QSAVFindOptions options;
        RunAsFindDialog(w, [&](QSAVFindReplace& f) { return f.FindNextOccurrence(phrase, options, false); });
        break;
    }
    case MadeBy::SetRange: {
        w.window->GetFocusManager().ClearFocus();
        QSAVField* moving = w.window->GetBodyContext().SelectParagraphRange(*first, 0, length);
        ASSERT_NE(moving, nullptr);
        w.window->ActivateSelectionContext(w.window->GetBodyContext(), false);
        moving->TakeFocus(w.window->GetFocusManager(), true);
        break;
    }
    }
}

// A selection from a paragraph's first character, however made, and
// Shift+Left: its moving end steps back one character, as anywhere else in
// the text; a letter then replaces what is left. Shift+Left took the
// paragraph before and this one whole, and the letter replaced both.
TEST(SelectionInParagraphText, ShiftLeftFromAParagraphsStartMovesTheMovingEnd)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    const std::string longSpeech = "Last " + DistinctWords(600);
    const struct {
        const char* name;
        MadeBy how;
        std::int32_t length;  // what is selected before Shift+Left
    } ways[] = {{"Home and Shift+Right twice", MadeBy::Keys, 2},
                {"a double-click on the first word", MadeBy::DoubleClick, 4},
                {"a drag from the start", MadeBy::Drag, 3},
                {"a Find", MadeBy::Find, 2},
                {"a range set by a command", MadeBy::SetRange, 2}};
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a speech broken over pages" : "a short speech");
        const std::string speech = broken ? longSpeech : "Last.";
        const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "BOB"}, {"D", speech}};
        for (const auto& way : ways) {
            SCOPED_TRACE(way.name);
            WiredWindow w(script);
            w.window->MakeCurrent();
            if (broken) {
                ASSERT_NE(w.Paragraph(2)->GetNextPiece(), nullptr) << "the speech fits on one page";
            }
            SelectFromStart(w, 2, way.how, way.length);
            const std::vector<InText> made = SelectedInText(w);
            ASSERT_EQ(made.size(), 1u) << SelectionInText(w);
            ASSERT_EQ(made[0].paragraph, "p2");
            ASSERT_EQ(made[0].start, 0);
            ASSERT_GE(made[0].end, 2);
            Press(w, kKeyLeftArrow, true);
            EXPECT_EQ(OneRange(w), Range(2, 0, made[0].end - 1));
            Type(w, "Q");
            EXPECT_EQ(w.Items(), (Strings{"*V:INT. HOUSE", "C:BOB", "D:" + Replaced(speech, 0, made[0].end - 1, "Q")}));
            EXPECT_EQ(ShownAgainstStored(w), "");
        }
    }
}

// The caret clicked at the end of the first page's part of a speech, and
// Shift with arrows that take it away and bring it back there: nothing is
// selected, the caret stands once, and Right then steps one character. The
// caret stood on both pieces, Right put it at the end of the second page's
// part, and a letter went in there.
TEST(SelectionInParagraphText, ACaretBroughtBackToTheBreakIsOneCaret)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    const std::vector<Para> script = {{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", kSpeech}, {"C", "BOB"},
                                      {"D", "Bob says hi."}};
    const struct {
        const char* name;
        std::int32_t away;
        std::int32_t back;
    } rows[] = {{"Shift+Left twice, Shift+Right twice", kKeyLeftArrow, kKeyRightArrow},
                {"Shift+Right twice, Shift+Left twice", kKeyRightArrow, kKeyLeftArrow}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WiredWindow w(script);
        w.window->MakeCurrent();
        QSAVTextField* first = Piece(w, 2, 0);
        ASSERT_NE(first->GetNextPiece(), nullptr) << "the speech fits on one page";
        const std::int32_t at = first->GetPieceRange().end;
        Click(w, PointAt(w, first, first->GetRangeOf(kAVRangeWholeText).end));
        ASSERT_EQ(OneRange(w), Range(2, at, at));
        for (const std::int32_t key : {r.away, r.away, r.back, r.back})
            Press(w, key, true);
        EXPECT_EQ(OneRange(w), Range(2, at, at));
        EXPECT_EQ(w.window->GetFocusedSelection().GetRangeCount(), 1);
        Press(w, kKeyRightArrow);
        EXPECT_EQ(OneRange(w), Range(2, at + 1, at + 1));
        Type(w, "Z");
        EXPECT_EQ(w.Items()[2], "D:" + Replaced(kSpeech, at + 1, at + 1, "Z"));
        EXPECT_EQ(ShownAgainstStored(w), "");
    }
}

// A selection from the start of a speech over three pages through a later
// speech, and Find Next: the search goes on after the selection's end in
// the speech it starts in, as with a speech on one page, so the phrase is
// found in the later speech. It went on from the first page's end and found
// the phrase inside the selected speech.
TEST(SelectionInParagraphText, FindNextFromSeveralParagraphsGoesOnAfterTheFirstOnesSelection)
{
    DragSingleton drag;
    QSAVDocumentMessenger messenger;
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a speech over three pages" : "a speech on one page");
        const std::string speech = DistinctWords(broken ? 1500 : 40, "k") + " w500";
        WiredWindow w({{"V", "INT. HOUSE", true}, {"C", "ANN"}, {"D", speech}, {"C", "BOB"}, {"D", "x1 w5 x2"}});
        w.window->MakeCurrent();
        if (broken) {
            ASSERT_NE(Piece(w, 2, 2), nullptr) << "the speech fits on two pages";
        }
        Click(w, PointAt(w, w.Paragraph(2), 0));
        Click(w, PointAt(w, w.Paragraph(4), 8), true);
        ASSERT_EQ(SelectedInText(w).size(), 3u) << SelectionInText(w);
        ASSERT_TRUE(RunAsFindDialog(
            w, [](QSAVFindReplace& f) { return f.FindNextOccurrence("w5", QSAVFindOptions(), false); }));
        EXPECT_EQ(OneRange(w), Range(4, 3, 5));
    }
}

} // namespace
