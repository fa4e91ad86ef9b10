// Tests of the draw preparation of a focused field's text: its frame follows the field as the window scrolls, and only a move redraws.
#include "QSAVDrawPrepMgr.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSTextEdit.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using paginationtest::X;
using windowtest::WindowScript;

} // namespace

TEST(DrawPrepMgr, TheTextFollowsTheFieldAndOnlyAMoveRedrawsItsOldAndNewPlace)
{
    WindowScript s({{"V", "shot", true}, {"D", X(3000)}, {"V", "end"}});
    QSAVField* field = s.Field(1);
    field->TakeFocus(s.window->GetFocusManager(), false);
    auto* focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
    ASSERT_NE(focus, nullptr);
    auto* textField = dynamic_cast<QSAVTextField*>(field);
    ASSERT_NE(textField, nullptr);
    EXPECT_EQ(FindAVWindow(*field), s.window.get());

    QSTextEdit& text = focus->GetTextObject();
    const bool active = text.IsActive();
    {
        QSAVDrawPrepMgr prep(*textField, text);
        prep.BeginDraw();
        const QSRect first = textField->GetTextRect(field->GetWindowBounds());
        EXPECT_EQ(prep.GetLastTextRect(), first);
        EXPECT_EQ(text.IsActive(), active) << "the text is as active as before";

        const std::size_t before = s.platform.invalidated.size();
        prep.BeginDraw();
        EXPECT_EQ(s.platform.invalidated.size(), before) << "an unmoved field redraws nothing";

        s.window->ScrollTo(QSPoint(0, 40));
        s.platform.invalidated.clear();
        prep.BeginDraw();
        const QSRect moved = textField->GetTextRect(field->GetWindowBounds());
        EXPECT_EQ(moved.top, first.top - 40);
        EXPECT_EQ(prep.GetLastTextRect(), moved);
        // The text inverted its hilite off the old place and onto the new one,
        // where the window may have painted the field since: both are redrawn.
        const std::vector<QSRect>& redrawn = s.platform.invalidated;
        EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), first), redrawn.end())
            << "the old place, in the window's own coordinates";
        EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), moved), redrawn.end()) << "the new place";
    }
    EXPECT_FALSE(text.IsActive()) << "a text nobody keeps in place shows no selection";
    s.window->GetFocusManager().DiscardFocus();
}

TEST(DrawPrepMgr, NodesOffAWindowHaveNone)
{
    WindowScript s({{"V", "shot", true}});
    EXPECT_EQ(FindAVWindow(*s.window), nullptr) << "the window is not its own parent";
    EXPECT_EQ(FindAVWindow(*s.window->GetDocumentContainer()), s.window.get());
}
