// The editing window as drop site and gesture site: presses in empty body space reach the body's listener, and a drag inside the window moves its text.
#include "QSAVDataMgr.h"
#include "QSAVFocusable.h"
#include "QSAVScrapText.h"
#include "QSAVTextField.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "QSMouseListener.h"
#include "WindowDragFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using paginationtest::Para;
using Strings = std::vector<std::string>;

namespace {

QSMouseEvent Mouse(const QSPoint& point) { return QSMouseEvent(false, false, false, 0, 1, point, 0); }

struct SiteScript : windowtest::DragWindowScript {
    using DragWindowScript::DragWindowScript;

    // The window is not scrolled and its frame starts at the origin, so
    // window and document points agree.
    QSPoint BelowTheFields(std::size_t column) const
    {
        std::int32_t bottom = 0;
        for (QSAVField* f = Field(0); f; f = f->GetNextField())
            bottom = std::max(bottom, f->GetDocumentBounds().top + f->GetDocumentBounds().height);
        return QSPoint(Field(column)->GetDocumentBounds().left + 10, bottom + 60);
    }
    std::string FocusedElement() const
    {
        QSAVFocusable* focus = window->GetFocusManager().GetFocusObject();
        return focus && focus->GetField() ? focus->GetField()->GetElementId() : "no focus";
    }
    // Press, moves and release through the window's own mouse dispatch.
    void Gesture(const QSPoint& press, const std::vector<QSPoint>& moves, const QSPoint& release)
    {
        QSMouseEvent down = Mouse(press);
        window->HandleMouseDown(down);
        for (const QSPoint& p : moves) {
            QSMouseEvent move = Mouse(p);
            window->HandleMouseMove(move);
        }
        QSMouseEvent up = Mouse(release);
        window->HandleMouseUp(up);
    }
};

// V "shot" beside C "ANN" and D "hello"; V "next" after them.
const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello"}, {"V", "next"}};

TEST(WindowDragSite, APressInAnEmptyColumnReachesTheBodyListenerAndAClickInsertsThere)
{
    struct Row {
        const char* name;
        std::size_t column;  // a field of the column clicked in
        std::string element;
    };
    const Row rows[] = {
        {"audio column", 1, "D"},
        {"video column", 0, "V"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SiteScript s(kScript);
        s.Caret(s.Field(2), 1);
        const std::int32_t before = s.Data().GetItemCount();
        const QSPoint at = s.BelowTheFields(r.column);
        ASSERT_EQ(s.window->FindFieldForCursor(at), nullptr);

        QSMouseEvent down = Mouse(at);
        ASSERT_NE(s.window->HandleMouseDown(down), nullptr) << "the body answers a listener";
        EXPECT_TRUE(s.window->IsTrackingMouse());
        QSMouseEvent up = Mouse(at);
        s.window->HandleMouseUp(up);

        EXPECT_FALSE(s.window->IsTrackingMouse());
        EXPECT_EQ(s.Data().GetItemCount(), before + 1);
        EXPECT_EQ(s.FocusedElement(), r.element) << "the column's first element, with the caret";
        EXPECT_EQ(s.window->GetFocusedSelection().GetLastRange().range.start, 0);
    }
}

TEST(WindowDragSite, ARubberBandFromEmptySpaceSelectsTheAudioParagraphsItCrosses)
{
    SiteScript s(kScript);
    s.Caret(s.Field(2), 1);
    const std::int32_t before = s.Data().GetItemCount();
    const QSPoint press = s.BelowTheFields(1);
    const QSRect first = s.Field(1)->GetDocumentBounds();
    const QSPoint release(first.left + 2, first.top + 2);
    s.Gesture(press, {QSPoint(press.x, (press.y + release.y) / 2), release}, release);

    std::vector<std::int32_t> selected;
    for (const QSAVSelectionRange& range : s.window->GetBodyContext().GetSelection())
        selected.push_back(range.selectableID);
    EXPECT_EQ(selected, (std::vector<std::int32_t>{s.Field(1)->GetSelectableID(), s.Field(2)->GetSelectableID()}));
    EXPECT_EQ(s.Data().GetItemCount(), before) << "a drag never inserts";
}

// Texts dropped inside one window move: the source goes and the text lands
// once where it was dropped, before or after the source in the script.
TEST(WindowDragSite, ADragInsideTheWindowMovesTheSelectedText)
{
    // Without a field the drop lands in empty space below the script.
    constexpr std::size_t kBelow = 99;
    struct Row {
        const char* name;
        std::size_t dropField;
        std::int32_t dropOffset;
        Strings texts;
    };
    const Row rows[] = {
        // The dragged words began and ended on word boundaries: a blank keeps them apart from the letter before.
        {"into a later paragraph", 2, 2, {"D:one", "D:two here", "D:th words ree"}},
        {"later in the same paragraph", 1, 12, {"D:one", "D:two he words re", "D:three"}},
        {"into an earlier paragraph", 0, 1, {"D:o words ne", "D:two here", "D:three"}},
        {"into empty space below, as a paragraph of its own", kBelow, 0, {"D:one", "D:two here", "D:three", "D:words "}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SiteScript s({{"D", "one"}, {"D", "two words here"}, {"D", "three"}});
        s.Caret(s.Field(1), 4, 10);
        const QSPoint drop = r.dropField == kBelow ? s.BelowTheFields(0) : s.PointAt(r.dropField, r.dropOffset);
        s.Gesture(s.PointAt(1, 6), {drop}, drop);

        EXPECT_EQ(s.Texts(), r.texts);
        EXPECT_FALSE(QSDragAndDropSingleton::GetInstance()->IsDragging());
    }
}

} // namespace

// A window closed in the middle of a gesture ends it: the listener the press
// made does not outlive the window (the leak checker sees it otherwise), and a
// window that is going inserts nothing.
TEST(WindowDragSite, AWindowDestroyedWhileTrackingEndsTheGestureAndInsertsNothing)
{
    struct Row {
        const char* name;
        QSPoint (*press)(const SiteScript&);
    };
    const Row rows[] = {
        {"press in an empty column", [](const SiteScript& s) { return s.BelowTheFields(1); }},
        {"press on a paragraph's text", [](const SiteScript& s) { return s.PointAt(2, 1); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SiteScript s(kScript);
        s.Caret(s.Field(2), 1);
        const std::int32_t before = s.Data().GetItemCount();
        QSMouseEvent down = Mouse(r.press(s));
        ASSERT_NE(s.window->HandleMouseDown(down), nullptr);
        ASSERT_TRUE(s.window->IsTrackingMouse());

        s.window.reset();
        EXPECT_EQ(s.Data().GetItemCount(), before);
    }
}
