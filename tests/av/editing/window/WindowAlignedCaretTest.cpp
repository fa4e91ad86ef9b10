// Aligned paragraphs through the editing window: the alignment command reaches the focused text,
// typing keeps it, and a click where the caret of an offset is drawn gives that offset back, in a
// centred Character and a justified Video that wrap.
#include "WindowFixture.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVSingleTextFieldFocus.h"
#include "QSParagraphSpec.h"
#include "QSPositionSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using paginationtest::Para;
using windowtest::WindowScript;

// The offset a click at the caret of the offset gives back: itself, unless it stands on the
// blanks that hang past a wrapped line's end, which are not drawn, so the click takes the line's
// end, or after the writer's text, on the colon a Character shows there, which the caret never enters.
std::int32_t ClickedBack(QSTextEdit& text, const std::string& all, std::int32_t offset, std::int32_t suffix)
{
    const auto textEnd = static_cast<std::int32_t>(all.size()) - suffix;
    if (offset >= textEnd)
        return textEnd;
    const std::int32_t lineEnd = text.GetLineBoundsAt(offset).end;
    const bool wrapped = lineEnd < static_cast<std::int32_t>(all.size()) && all[static_cast<std::size_t>(lineEnd - 1)] != '\r';
    for (std::int32_t at = offset; wrapped && at < lineEnd; ++at)
        if (all[static_cast<std::size_t>(at)] != ' ')
            return offset;
    return wrapped ? lineEnd : offset;
}

TEST(WindowAlignedCaret, TheAlignmentCommandHoldsAndClicksGiveBackTheCaretsOffsets)
{
    struct Row {
        const char* name;
        std::size_t field;
        std::int32_t alignment;
        std::int32_t suffix;
    };
    const Row rows[] = {
        {"a centred Character", 1, kAlignCentre, 1},
        {"a justified Video", 2, kAlignJustify, 0},
    };
    const std::vector<Para> script = {
        {"V", "shot", true},
        {"C", "THE OLD NARRATOR, WHO SPEAKS FROM THE BACK OF THE ROOM (QUIETLY)"},
        {"V", "Fade in on a quiet room, with  warm light. The hero (tired) walks in, sits down and looks at the "
              "window for a long time while the rain runs down the glass."},
        {"D", "hello"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clicks reach the focus through the window's notification centre, which the messenger
        // the application makes names.
        QSAVDocumentMessenger messenger;
        WindowScript s(script);
        QSAVField* field = s.Field(r.field);
        // A click into the paragraph, as a writer puts the caret there.
        const QSRect bounds = field->GetWindowBounds();
        QSMouseEvent into(false, false, false, 0, 1, QSPoint(bounds.left + 2, bounds.top + 5), 0);
        s.window->HandleMouseDown(into);
        s.window->HandleMouseUp(into);
        auto* focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->GetField(), field);
        // As the alignment command sets it, on the focused paragraph: the focus's text takes it.
        s.window->SetAlignment(r.alignment);
        field = s.Field(r.field);
        focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetParagraphDesc(QSSelectionRangeSpec()).GetAlignment(), r.alignment);
        QSTextEdit& text = focus->GetTextObject();
        const std::string all = text.GetAllText();
        ASSERT_LT(text.GetLineBoundsAt(0).end, static_cast<std::int32_t>(all.size())) << "the paragraph wraps";

        for (std::int32_t offset = 0; offset <= static_cast<std::int32_t>(all.size()); ++offset) {
            const QSRect caret = text.GetCharRect(QSPositionSpec(offset), true, false);
            // A justified line ends on the field's right edge, which belongs to what lies beyond.
            const std::int32_t x = std::min(caret.left, field->GetWindowBounds().GetRight() - 1);
            QSMouseEvent click(false, false, false, 0, 1, QSPoint(x, caret.top + caret.height / 2), 0);
            s.window->HandleMouseDown(click);
            s.window->HandleMouseUp(click);
            focus = dynamic_cast<QSAVSingleTextFieldFocus*>(s.window->GetFocusManager().GetFocusObject());
            ASSERT_NE(focus, nullptr);
            ASSERT_EQ(focus->GetField(), field);
            EXPECT_EQ(focus->GetTextObject().GetSelectionRange().start, ClickedBack(text, all, offset, r.suffix))
                << "a click at the caret of " << offset;
        }
        // Typing keeps the paragraph's alignment.
        windowtest::Type(s, "x");
        EXPECT_EQ(s.Field(r.field)->GetHandle().GetParagraphDesc().GetAlignment(), r.alignment);
    }
}

} // namespace
