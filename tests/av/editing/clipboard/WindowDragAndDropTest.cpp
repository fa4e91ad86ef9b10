// Tests of dragging in the editing window: a click against a drag, refusing a drop on the dragged selection, and a move taking the source away.
#include "QSAVScrapText.h"
#include "QSAVTextField.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "WindowDragFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using paginationtest::Para;
using Strings = std::vector<std::string>;

namespace {

using DragScript = windowtest::DragWindowScript;

QSMouseEvent Mouse(const QSPoint& point) { return QSMouseEvent(false, false, false, 0, 1, point, 0); }

TEST(WindowDragAndDrop, ReleaseInsideTheDeadZoneIsAClickAndFurtherIsADrag)
{
    struct Row {
        const char* name;
        QSPoint move;
        bool wantCaret;
    };
    const Row rows[] = {
        {"released where pressed", QSPoint(0, 0), true},
        {"moved 2 pixels right", QSPoint(2, 0), true},
        {"moved 3 pixels right", QSPoint(3, 0), false},
        {"moved 4 pixels down", QSPoint(0, 4), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DragScript s({{"V", "one"}, {"D", "two words here"}});
        s.Caret(s.Field(1), 0, 9);
        const QSPoint press = s.PointAt(1, 5);
        QSMouseEvent down = Mouse(press);
        s.window->HandleMouseDown(down);
        ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
        EXPECT_FALSE(s.window->IsTrackingMouse());
        QSMouseEvent up = Mouse(QSPoint(press.x + r.move.x, press.y + r.move.y));
        s.window->HandleMouseUp(up);
        EXPECT_FALSE(QSDragAndDropSingleton::GetInstance()->IsDragging());
        if (r.wantCaret) {
            // The caret lands at the release point, inside the old selection.
            const std::string focus = s.FocusText();
            EXPECT_EQ(focus.substr(0, 15), "two words here ");
            const std::int32_t caret = std::stoi(focus.substr(15));
            EXPECT_GE(caret, 4);
            EXPECT_LE(caret, 6);
            EXPECT_EQ(focus.substr(focus.find('-') + 1), std::to_string(caret));
        } else {
            EXPECT_EQ(s.FocusText(), "two words here 0-9");
        }
    }
}

TEST(WindowDragAndDrop, ADropOnTheDraggedSelectionOrOffThePagesIsRefused)
{
    DragScript s({{"V", "one"}, {"D", "two words here"}, {"D", "three"}});
    s.Caret(s.Field(1), 0, 9);
    QSMouseEvent down = Mouse(s.PointAt(1, 2));
    s.window->HandleMouseDown(down);
    ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
    QSAVWindowDragAndDrop& drop = s.window->GetDragAndDrop();

    EXPECT_FALSE(drop.CanAcceptDrop(s.PointAt(1, 4)));
    EXPECT_TRUE(drop.CanAcceptDrop(s.PointAt(1, 12)));
    EXPECT_TRUE(drop.CanAcceptDrop(s.PointAt(2, 1)));
    EXPECT_FALSE(drop.CanAcceptDrop(QSPoint(-50, -50)));

    // The feedback is a caret line where a drop would land, and none over the selection.
    drop.UpdateFeedback(s.PointAt(2, 1));
    EXPECT_EQ(drop.GetFeedbackOutline().size(), 2u);
    drop.UpdateFeedback(s.PointAt(1, 4));
    EXPECT_TRUE(drop.GetFeedbackOutline().empty());
}

TEST(WindowDragAndDrop, TheSourceOffersBothFlavoursAndAMoveRemovesItsSelection)
{
    DragScript s({{"V", "one"}, {"D", "two words here"}});
    s.Caret(s.Field(1), 4, 10);
    QSAVWindowDragAndDrop& source = s.window->GetDragAndDrop();
    EXPECT_EQ(source.GetFlavors(), (Strings{"AV Scrap Text Drag Flavor", GetTextFlavorName()}));
    std::unique_ptr<QSDragFlavorData> text = source.GetFlavorData(GetTextFlavorName());
    auto* plain = dynamic_cast<QSDragFlavorValue<std::string>*>(text.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Get(), "words ");
    std::unique_ptr<QSDragFlavorData> native = source.GetFlavorData("AV Scrap Text Drag Flavor");
    auto* scrap = dynamic_cast<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>*>(native.get());
    ASSERT_NE(scrap, nullptr);
    ASSERT_NE(scrap->Get(), nullptr);
    EXPECT_TRUE(scrap->Get()->IsFromWindow(static_cast<QSAVDragWindowInterface*>(s.window.get())));
    EXPECT_EQ(source.GetFlavorData("Picture Flavor"), nullptr);

    source.RemoveDraggedData();
    EXPECT_EQ(s.Texts(), (Strings{"V:one", "D:two here"}));
    EXPECT_EQ(s.FocusText(), "two here 4-4");
}

TEST(WindowDragAndDrop, ADropHandsTheScrapToTheDropCommand)
{
    DragScript s({{"V", "one"}, {"D", "two words here"}, {"D", "three"}});
    std::vector<std::string> dropped;
    s.window->GetDragAndDrop().SetDropCommand(
        [&](QSAVScrapText& scrap, const QSPoint&, bool) {
            dropped.push_back(scrap.GetPlainText());
            return QSAVPasteOutcome{QSAVTaken::Whole, "", {0, 0}};
        });
    s.Caret(s.Field(1), 0, 3);
    QSMouseEvent down = Mouse(s.PointAt(1, 1));
    s.window->HandleMouseDown(down);
    QSMouseEvent up = Mouse(s.PointAt(2, 2));
    s.window->HandleMouseUp(up);
    EXPECT_EQ(dropped, (Strings{"two"}));
}

// A drag scrolls the window under its pointer only while the pointer stays
// in the view's scroll margin (3 pixels along its edges) and only toward
// content the view does not show yet: not on the idle turn the pointer
// arrives there, so a pointer that crosses the margin on its way out does
// not scroll, nor one beside the view (over its scroll bar or beyond).
TEST(WindowDragAndDrop, ADragScrollsOnlyWhileItsPointerStaysInTheScrollMargin)
{
    struct Step {
        QSPoint pointer;
        int turns;
    };
    struct Row {
        const char* name;
        QSPoint scrolledTo;
        std::vector<Step> steps;
        QSPoint wantChange;
    };
    const Row rows[] = {
        {"held at the right edge", QSPoint(100, 100), {{QSPoint(798, 300), 3}}, QSPoint(24, 0)},
        {"held at the left edge", QSPoint(100, 100), {{QSPoint(1, 300), 3}}, QSPoint(-24, 0)},
        {"held at the bottom edge", QSPoint(100, 100), {{QSPoint(400, 598), 2}}, QSPoint(0, 12)},
        {"crossing the right edge on to the next window", QSPoint(100, 100),
         {{QSPoint(780, 300), 1}, {QSPoint(798, 300), 1}, {QSPoint(830, 300), 3}}, QSPoint(0, 0)},
        {"crossing the margin twice", QSPoint(100, 100),
         {{QSPoint(798, 300), 1}, {QSPoint(700, 300), 0}, {QSPoint(798, 310), 1}, {QSPoint(700, 310), 1}},
         QSPoint(0, 0)},
        {"over the scroll bar beside the view", QSPoint(100, 100), {{QSPoint(805, 300), 3}}, QSPoint(0, 0)},
        {"at the left edge of a view at its left end", QSPoint(0, 100), {{QSPoint(1, 300), 3}}, QSPoint(0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DragScript s({{"V", "one"}, {"D", "two words here"}});
        // Content wider and taller than the view, so that it can scroll every way.
        s.window->GetDocumentContainer()->SetFrame(QSRect(0, 0, 1600, 4000));
        s.window->ScrollTo(r.scrolledTo);
        s.Caret(s.Field(1), 0, 3);
        QSMouseEvent down = Mouse(s.PointAt(1, 1));
        s.window->HandleMouseDown(down);
        ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
        const QSPoint before = s.window->GetScrollPosition();
        for (const Step& step : r.steps) {
            s.window->GetDropDestination().TrackDragOver(step.pointer);
            for (int turn = 0; turn < step.turns; ++turn) {
                s.now += QSAVWindow::kIdleTurnMilliseconds + 1;
                s.window->OnIdle();
            }
        }
        const QSPoint after = s.window->GetScrollPosition();
        EXPECT_EQ(QSPoint(after.x - before.x, after.y - before.y), r.wantChange);
        if (r.wantChange == QSPoint()) {
            EXPECT_FALSE(s.window->WantsMoreIdleTime()) << "idles on for a scroll it does not make";
        }
        QSDragAndDropSingleton::GetInstance()->EndDrag();
    }
}

} // namespace

// A block dragged up ends selected, its last paragraph in view, even where that
// lies below the pages pagination lays out at once after the drop.
TEST(WindowDragAndDrop, ALongBlockDraggedUpEndsWithItsLastParagraphInView)
{
    std::vector<Para> script;
    for (int k = 0; k < 240; ++k)
        script.push_back({k % 2 ? "D" : "V", "paragraph " + std::to_string(k) + std::string(40 + k % 90, 'x')});
    DragScript s(script);
    // Paragraphs 5 to 124 whole, with every piece of those broken over a page.
    QSAVField* from = s.Field(5);
    ASSERT_EQ(from->GetText().rfind("paragraph ", 0), 0u);
    std::vector<QSAVField*> block;
    for (QSAVField* f = from; f && f->GetText().rfind("paragraph 125x", 0) != 0; f = f->GetNextField())
        block.push_back(f);
    s.SelectWhole(block);
    QSMouseEvent down = Mouse(s.PointAt(5, 3));
    s.window->HandleMouseDown(down);
    ASSERT_TRUE(QSDragAndDropSingleton::GetInstance()->IsDragging());
    const QSPoint target = s.PointAt(1, 0);
    QSMouseEvent move = Mouse(target);
    s.window->HandleMouseMove(move);
    QSMouseEvent up = Mouse(target);
    s.window->HandleMouseUp(up);

    QSAVFocusable* focus = s.window->GetFocusManager().GetFocusObject();
    ASSERT_TRUE(focus && focus->GetField());
    EXPECT_EQ(focus->GetField()->GetFirstPiece()->GetText().rfind("paragraph 124x", 0), 0u)
        << focus->GetField()->GetText();
    const QSRect field = focus->GetField()->GetDocumentBounds();
    const QSRect visible = s.window->GetVisibleContentRect();
    EXPECT_TRUE(field.top < visible.GetBottom() && field.GetBottom() > visible.top)
        << "field at " << field.top << ", view from " << visible.top;
    for (int turn = 0; turn < 10000 && s.window->WantsMoreIdleTime(); ++turn) {
        s.now += QSAVWindow::kIdleTurnMilliseconds;
        s.window->OnIdle();
    }
}
