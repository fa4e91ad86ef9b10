// The body's mouse gesture: a rubber band posts "Set selection by rect" per move, a click in empty space posts "Insert field at point", and a drag that selects nothing gives the old selection back.
#include "DragWindowDouble.h"
#include "QSAVInsertFieldAtPointMessage.h"
#include "QSAVInsertionSelectionMotionListener.h"
#include "QSAVSetSelectionByRectMessage.h"

#include <gtest/gtest.h>

namespace {

using namespace dragtest;

QSMouseEvent Mouse(int x, int y, std::int32_t extra = 0) { return QSMouseEvent(false, false, false, 0, 1, QSPoint(x, y), extra); }

// Runs one gesture: press, moves, release; answers the names posted and the last rectangle.
struct Gesture : QSObserver {
    Gesture()
    {
        QSNotificationCenter::GetCenter().AddObserver(this, kAVSetSelectionByRectName, nullptr);
        QSNotificationCenter::GetCenter().AddObserver(this, kAVInsertFieldAtPointName, nullptr);
    }
    ~Gesture() override { QSNotificationCenter::GetCenter().RemoveObserver(this, ""); }
    void Notify(QSNotification& n) override
    {
        names.push_back(n.GetName());
        if (auto* rect = dynamic_cast<QSAVSetSelectionByRectMessage*>(n.message))
            rects.push_back(rect->GetRect());
        if (auto* insert = dynamic_cast<QSAVInsertFieldAtPointMessage*>(n.message))
            insertAt = insert->GetPoint();
    }
    void Run(DragScript& window, QSPoint press, const std::vector<QSMouseEvent>& moves, QSPoint release)
    {
        auto* listener = new QSAVInsertionSelectionMotionListener(window);
        QSMouseEvent down = Mouse(press.x, press.y);
        listener->BeginTracking(down);
        for (QSMouseEvent move : moves)
            listener->TrackMouse(move);
        QSMouseEvent up = Mouse(release.x, release.y);
        listener->EndTracking(up);  // deletes the listener
    }
    std::vector<std::string> names;
    std::vector<QSRect> rects;
    QSPoint insertAt;
};

const std::vector<Para> kScript = {{"V", "shot", true}, {"C", "ANN"}, {"D", "hello there"}};

TEST(InsertionSelectionListener, ClickInEmptySpaceAsksForAParagraph)
{
    DragScript s(kScript);
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(2, 2));
    Gesture g;
    g.Run(s, {40, 500}, {}, {40, 500});
    EXPECT_EQ(g.names, std::vector<std::string>{kAVInsertFieldAtPointName});
    EXPECT_EQ(g.insertAt, QSPoint(40, 500));
    // Nothing was selected by a rectangle: the old caret comes back with the focus.
    EXPECT_EQ(s.context.GetSelection().GetRangeCount(), 1);
    EXPECT_EQ(s.context.GetLastSelectedField(), s.Field(2));
    EXPECT_EQ(s.window.focusMgr.GetFocusObject() ? s.window.focusMgr.GetFocusObject()->GetField() : nullptr,
              s.Field(2));
}

TEST(InsertionSelectionListener, DraggingPostsOneRectanglePerMoveAndNeverInserts)
{
    struct Row {
        const char* name;
        QSAVField* (*under)(DragScript&);
        QSPoint release;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"drag over empty space", [](DragScript&) -> QSAVField* { return nullptr; }, {10, 20},
         {kAVSetSelectionByRectName, kAVSetSelectionByRectName}},
        {"release over a field", [](DragScript& s) -> QSAVField* { return s.Field(1); }, {50, 60},
         {kAVSetSelectionByRectName, kAVSetSelectionByRectName}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DragScript s(kScript);
        s.fieldAtPoint = r.under(s);
        Gesture g;
        // An auto-scroll move (extra value set) updates the point without posting.
        g.Run(s, {30, 40}, {Mouse(35, 30), Mouse(99, 99, 1), Mouse(10, 20)}, r.release);
        EXPECT_EQ(g.names, r.want);
        ASSERT_EQ(g.rects.size(), 2u);
        EXPECT_EQ(g.rects[0], QSRect(30, 30, 5, 10));
        EXPECT_EQ(g.rects[1], QSRect(10, 20, 20, 20)) << "always from the press point";
    }

    // A click over a field (no rectangle) asks for nothing either.
    DragScript s(kScript);
    s.fieldAtPoint = s.Field(0);
    Gesture g;
    g.Run(s, {5, 5}, {}, {5, 5});
    EXPECT_TRUE(g.names.empty());
}

TEST(InsertionSelectionListener, ASelectionMadeDuringTheDragStays)
{
    DragScript s(kScript);
    s.context.SelectRangeInField(s.Field(0), QSRangeSpec(1, 1));
    auto* listener = new QSAVInsertionSelectionMotionListener(s);
    QSMouseEvent down = Mouse(0, 0);
    listener->BeginTracking(down);
    EXPECT_TRUE(s.context.GetSelection().IsEmpty()) << "the press empties the focused selection";
    // What a "Set selection by rect" handler would select.
    s.context.SelectRangeInField(s.Field(2), QSRangeSpec(0, 5));
    QSMouseEvent up = Mouse(10, 10);
    listener->EndTracking(up);
    EXPECT_EQ(s.context.GetLastSelectedField(), s.Field(2));
    EXPECT_EQ(s.Field(2)->GetSelectedRange(), QSGenericRange<int>(0, 5));
}

} // namespace
