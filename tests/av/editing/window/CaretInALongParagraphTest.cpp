// A caret far into a paragraph broken over many pages stands in a piece that is laid out: after a paste that ends there the view shows it at once, and while idle turns lay out the rest the caret is never given a piece still to be cut.
#include "WiredWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wiredtest;

namespace {

// Words enough for dozens of pages as one paragraph.
std::string LongParagraph(int words)
{
    std::string text;
    for (int word = 0; word < words; ++word)
        text += (word ? " " : "") + std::string("word") + std::to_string(word);
    return text;
}

// Whether the field is one idle pagination has still to place: the cursor's field or a later piece of its paragraph.
bool IsStillToBeCut(WiredWindow& w, const QSAVField* field)
{
    const auto* next = dynamic_cast<const QSAVField*>(w.window->GetIdlePaginationCursor().GetNextField());
    for (const QSAVField* piece = next; piece; piece = piece->GetNextPiece()) {
        if (piece == field)
            return true;
    }
    return false;
}

QSAVField* FocusedField(WiredWindow& w)
{
    QSAVTextFocus* focus = w.Focus();
    return focus ? focus->GetField() : nullptr;
}

// The caret's own line is in the window's view, not only some of its piece.
bool CaretLineInView(WiredWindow& w)
{
    QSAVField* field = FocusedField(w);
    auto* text = dynamic_cast<QSAVTextField*>(field);
    if (!text)
        return false;
    const QSRect caret = text->GetCaretRect(text->ResolveRange(QSSelectionRangeSpec()).end);
    const QSRect window = text->GetWindowBounds();
    const QSRect bounds = field->GetDocumentBounds();
    const std::int32_t top = bounds.top + caret.top - window.top;
    const QSRect visible = w.window->GetVisibleContentRect();
    return top >= visible.top && top + caret.height <= visible.GetBottom();
}

// The caret's place in the paragraph's stored text.
std::int32_t CaretItemOffset(WiredWindow& w)
{
    return w.Focus()->GetTextCaretPlace().itemOffset;
}

TEST(CaretInALongParagraph, APasteEndingPagesOnShowsItsCaretAtOnce)
{
    const std::string pasted = LongParagraph(9000);
    for (const bool intoEmptyScript : {true, false}) {
        SCOPED_TRACE(intoEmptyScript ? "into an empty paragraph" : "after a paragraph's words");
        WiredWindow w({{"V", intoEmptyScript ? "" : "Before "}, {"D", "After"}});
        w.CaretAtEnd(w.Paragraph(0));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted.c_str()));

        w.window->Paste();

        // Before any idle turn: the caret's piece is placed, on the page that shows it, and in view.
        QSAVField* focused = FocusedField(w);
        ASSERT_NE(focused, nullptr);
        EXPECT_FALSE(IsStillToBeCut(w, focused));
        EXPECT_EQ(focused->GetNextPiece(), nullptr) << "the caret is not in the paragraph's last piece";
        EXPECT_GT(focused->FindEnclosingPage()->GetPageNumber(), 20);
        EXPECT_TRUE(CaretLineInView(w)) << "view at " << w.window->GetScrollPosition().y;
        EXPECT_EQ(CaretItemOffset(w), static_cast<std::int32_t>(w.Items().front().size() - 2));

        IdleUntilLaidOut(w);
        EXPECT_EQ(AgainstFreshLayout(w), "");
        EXPECT_EQ(ShownAgainstStored(w), "");
        EXPECT_EQ(w.Items(), (Strings{std::string("V:") + (intoEmptyScript ? "" : "Before ") + pasted, "D:After"}));
    }
}

// A command that ends with the caret far into a long paragraph while the view is away from it (the
// scenes joined with the script's top in view) lays out the pages in view and leaves the rest to idle
// turns; every turn that cut the caret's piece anew gave the caret back to the piece holding the
// paragraph's whole rest, and loaded all its text again.
TEST(CaretInALongParagraph, IdleTurnsNeverGiveTheCaretAPieceStillToBeCut)
{
    const std::string scene = LongParagraph(9000);
    WiredWindow w({{"V", scene, true}, {"V", "Second scene", true}});
    IdleUntilLaidOut(w);
    w.Caret(w.Paragraph(1), 0);
    w.window->ScrollTo(QSPoint(0, 0));
    ASSERT_FALSE(CaretLineInView(w));

    w.window->JoinScenes();
    ASSERT_TRUE(w.window->WantsMoreIdleTime()) << "the command laid out everything: nothing left to idle turns";

    for (int turn = 0; turn < 100000 && w.window->WantsMoreIdleTime(); ++turn) {
        w.window->OnIdle();
        ASSERT_FALSE(IsStillToBeCut(w, FocusedField(w))) << "after idle turn " << turn;
    }
    // At the end of the joined paragraph, where the join put it.
    EXPECT_EQ(w.Items(), (Strings{"*V:" + scene + " Second scene"}));
    EXPECT_EQ(CaretItemOffset(w), static_cast<std::int32_t>(w.Items().front().size() - 3));
    EXPECT_EQ(AgainstFreshLayout(w), "");
    EXPECT_EQ(ShownAgainstStored(w), "");
}

} // namespace
