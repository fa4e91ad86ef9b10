// The first key typed after the focus was given with a scroll to a paragraph out of view keeps the view there.
#include "WindowFixture.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSKeyMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using paginationtest::Para;
using windowtest::WindowScript;

// The script is 120 paragraphs, Video at even places and Dialogue at odd ones, so field 80 is a
// Video paragraph reading "paragraph 80".
TEST(WindowCaretScroll, TheFirstKeyAfterAScrolledFocusStaysWithTheParagraph)
{
    std::vector<Para> script;
    for (int k = 0; k < 120; ++k)
        script.push_back({k % 2 ? "D" : "V", "paragraph " + std::to_string(k)});
    WindowScript s(script);
    QSAVField* far = s.Field(80);
    // The caret is set before the field takes the focus, so the focus starts from offset 3: the
    // key lands after "par" and gives "parxagraph 80".
    s.window->GetBodyContext().SelectRangeInField(far, QSRangeSpec(3, 3));
    far->TakeFocus(s.window->GetFocusManager(), true);
    ASSERT_NE(dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject()), nullptr);
    const QSPoint scrolled = s.window->GetScrollPosition();
    ASSERT_GT(scrolled.y, 0) << "the paragraph lay below the view";

    QSKeyEvent key(false, false, false, 0, QSKey('x', 0));
    s.window->HandleKeyDown(key);
    EXPECT_EQ(far->GetText(), "parxagraph 80");
    EXPECT_EQ(s.window->GetScrollPosition(), scrolled) << "the caret was in view already";
    const QSRect field = far->GetDocumentBounds();
    const QSRect visible = s.window->GetVisibleContentRect();
    // The paragraph's top has to lie in the visible band, the band's bottom edge excluded; its
    // lower end may run past it.
    EXPECT_TRUE(field.top >= visible.top && field.top < visible.GetBottom());
}

} // namespace
