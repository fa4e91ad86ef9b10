// Tests of the drag in progress: sources, flavours, the move threshold and tracking a destination.
#include "QSDragAndDrop.h"
#include "QSKeyboardState.h"
#include "QWCursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Exercises a drag from its start to its end: what the source offers, when a movement counts,
// which destination the pointer is over and which pointer picture tells the outcome. Stub sources,
// destinations and keyboards stand at the edges, and the destination writes its callbacks to a log
// so that their order can be compared. TrackDragOver receives no drag, yet the drag then reports
// that destination, so the two work on shared state. The installed keyboard and Qt's override
// cursor outlive a drag, so the tests that set them reset them at the end.
class TextSource : public QSDragSource {
public:
    std::vector<std::string> GetFlavors() override { return {"AV Scrap Text Drag Flavor", GetTextFlavorName()}; }
    void RemoveDraggedData() override {}
    std::unique_ptr<QSDragFlavorData> GetFlavorData(const std::string& flavor) override
    {
        // The scrap flavour is listed but has no data here, so a caller must expect null even for
        // a flavour the source names.
        if (flavor != GetTextFlavorName())
            return nullptr;
        return std::make_unique<QSDragFlavorValue<std::string>>("dragged");
    }
};

class RecordingDestination : public QSDragDestination {
public:
    explicit RecordingDestination(bool accepts) : mAccepts(accepts) {}
    bool Drop(const QSPoint&) override { return false; }
    bool CanAcceptDrop(const QSPoint&) override { return mAccepts; }
    // Calls are appended without separators, so one string holds both which callbacks ran and
    // their order; tracking (7, 1) on an accepting destination gives track(7)show(7).
    void UpdateFeedback(const QSPoint& p) override { log += "show(" + std::to_string(p.x) + ")"; }
    void ClearFeedback() override { log += "hide"; }
    void SetDragPoint(const QSPoint& p) override { log += "track(" + std::to_string(p.x) + ")"; }
    std::string log;

private:
    bool mAccepts;
};

class ControlKeyboard : public QSKeyboardState {
public:
    // 0x11 is the Windows virtual key code of Control; other keys read as up.
    bool IsVirtualKeyDown(int key) const override { return key == 0x11 && down; }
    bool down = false;
};

} // namespace

TEST(QSDragAndDropSingleton, SourceAndFlavors)
{
    QSDragAndDropSingleton drag;
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_FALSE(drag.HasFlavor(GetTextFlavorName())) << "nothing is offered while idle";

    TextSource source;
    drag.BeginDrag(source, QSPoint(100, 100));
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_TRUE(drag.HasFlavor("Text Flavor"));
    EXPECT_FALSE(drag.HasFlavor("text flavor")) << "names compare exactly";
    auto data = drag.GetSource().GetFlavorData("Text Flavor");
    // The data comes back as the base type, so the cast checks that it really holds a string;
    // another type would give null and stop the test at the assertion.
    auto* text = dynamic_cast<QSDragFlavorValue<std::string>*>(data.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Get(), "dragged");
    EXPECT_FALSE(drag.IsCopyDrag());

    drag.EndDrag();
    EXPECT_FALSE(drag.IsDragging());
    // After the end GetSource still returns a source, one that offers no flavours, so it can be
    // asked without a check for an active drag.
    EXPECT_TRUE(drag.GetSource().GetFlavors().empty());
}

TEST(QSDragAndDropSingleton, MoveThresholdAndFirstMovePoint)
{
    QSDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, QSPoint(100, 100));

    struct Row {
        const char* name;
        QSPoint point;
        bool moved;
    };
    // The still zone is lopsided: around 100 it runs from 97 to 102 on both axes, so 3 left stays
    // inside while 3 right, at 103, is already a move. It is a half-open range, with 97 included
    // and 103 excluded.
    const Row rows[] = {
        {"start", {100, 100}, false},      {"3 left", {97, 100}, false},  {"4 left", {96, 100}, true},
        {"2 right", {102, 100}, false},    {"3 right", {103, 100}, true}, {"3 up", {100, 97}, false},
        {"4 up", {100, 96}, true},         {"2 down", {100, 102}, false}, {"3 down", {100, 103}, true},
        {"corner inside", {97, 102}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(drag.HasMovedPastThreshold(r.point), r.moved);
    }

    drag.RecordFirstMovePoint(QSPoint(0, 0));
    EXPECT_EQ(drag.GetFirstMovePoint(), QSPoint()) << "(0, 0) counts as none";
    drag.RecordFirstMovePoint(QSPoint(101, 102));
    // A later point does not replace the one already held; (101, 102) stays until the next
    // BeginDrag.
    drag.RecordFirstMovePoint(QSPoint(110, 120));
    EXPECT_EQ(drag.GetFirstMovePoint(), QSPoint(101, 102));
    drag.BeginDrag(source, QSPoint(5, 5));
    EXPECT_EQ(drag.GetFirstMovePoint(), QSPoint()) << "a new drag forgets it";
}

namespace {

// The picture of the pointer the desktop shows now.
QImage ShownPointer()
{
    // Qt returns null when no override cursor is set; the empty image returned then cannot equal a
    // real pointer picture.
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown ? shown->pixmap().toImage() : QImage();
}

QImage PointerOf(int shape)
{
    SetCursorShape(shape);
    return ShownPointer();
}

} // namespace

// While tracking, the pointer tells what a drop would do: move, copy (Control held)
// or nothing.
TEST(QSDragDestination, TrackDragOverShowsOrHidesFeedbackAndPointsTheWay)
{
    // The reference pictures are made by the same call that sets the pointer, so the rows can
    // compare images without knowing how a shape is drawn.
    const QImage move = PointerOf(kCursorDragMove);
    const QImage copy = PointerOf(kCursorDragCopy);
    const QImage noDrop = PointerOf(kCursorNoDrop);
    ControlKeyboard keyboard;
    QSKeyboardState::Install(&keyboard);
    QWDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, QSPoint(1, 1));
    struct Row {
        const char* name;
        bool accepts;
        bool control;
        bool answer;
        const char* log;
        // A reference, so the pictures above must outlive the rows.
        const QImage& pointer;
    };
    const Row rows[] = {
        {"accepted move", true, false, true, "track(7)show(7)", move},
        {"accepted copy", true, true, true, "track(7)show(7)", copy},
        {"refused", false, false, false, "track(7)hide", noDrop},
        {"refused with Control", false, true, false, "track(7)hide", noDrop},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Without this reset the second refused row would pass on the no-drop pointer left by the
        // first.
        SetCursorShape(kCursorArrow);
        keyboard.down = r.control;
        RecordingDestination destination(r.accepts);
        EXPECT_EQ(destination.TrackDragOver(QSPoint(7, 1)), r.answer);
        EXPECT_EQ(destination.log, r.log);
        EXPECT_EQ(ShownPointer(), r.pointer);
    }
    drag.EndDrag();
    // The installed keyboard is a local object, so it is withdrawn before it goes out of scope and
    // later queries cannot reach it.
    QSKeyboardState::Install(nullptr);

    SetCursorShape(kCursorArrow);
    QSUndroppableDragDestination& nowhere = QSUndroppableDragDestination::Get();
    EXPECT_FALSE(nowhere.TrackDragOver(QSPoint(1, 1)));
    EXPECT_EQ(ShownPointer(), noDrop);
    // Qt keeps override cursors for the whole application; left in place, this one would still
    // show in later tests.
    QGuiApplication::restoreOverrideCursor();
}

// The drag is over the destination that tracked the pointer last, refused
// or not, until the pointer leaves it or the drag ends; a new drag is over
// none until it is tracked.
TEST(QSDragAndDropSingleton, TheDestinationTheDragIsOver)
{
    QSDragAndDropSingleton drag;
    TextSource source;
    RecordingDestination here(true);
    RecordingDestination there(false);
    drag.BeginDrag(source, QSPoint(1, 1));
    EXPECT_EQ(drag.GetDestinationOver(), nullptr) << "before the first move";
    here.TrackDragOver(QSPoint(2, 2));
    EXPECT_EQ(drag.GetDestinationOver(), &here);
    there.TrackDragOver(QSPoint(3, 3));
    EXPECT_EQ(drag.GetDestinationOver(), &there) << "one that refuses the drop too";
    // Leaving clears the record only when the named destination is the current one, so a late
    // leave from the previous destination does not wipe out the new one.
    drag.LeaveDestination(here);
    EXPECT_EQ(drag.GetDestinationOver(), &there) << "a destination the pointer left before";
    drag.LeaveDestination(there);
    EXPECT_EQ(drag.GetDestinationOver(), nullptr);
    here.TrackDragOver(QSPoint(2, 2));
    drag.EndDrag();
    EXPECT_EQ(drag.GetDestinationOver(), nullptr) << "after the drag";
    drag.BeginDrag(source, QSPoint(1, 1));
    EXPECT_EQ(drag.GetDestinationOver(), nullptr) << "a new drag";
    here.TrackDragOver(QSPoint(2, 2));
    // Handing over the null source abandons the drag without EndDrag, and the destination must be
    // forgotten on this path too.
    drag.SetSource(QSDragNullSource::Get());
    EXPECT_EQ(drag.GetDestinationOver(), nullptr) << "an abandoned drag";
    drag.EndDrag();
    SetCursorShape(kCursorArrow);
    QGuiApplication::restoreOverrideCursor();
}

TEST(QWDragAndDropSingleton, ControlMakesACopyDrag)
{
    ControlKeyboard keyboard;
    QSKeyboardState::Install(&keyboard);
    QWDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, QSPoint(1, 1));
    EXPECT_FALSE(drag.IsCopyDrag());
    // Pressed after BeginDrag: the answer follows the key at the time of the call, so a drag can
    // change between move and copy while it runs.
    keyboard.down = true;
    EXPECT_TRUE(drag.IsCopyDrag());
    drag.EndDrag();
    EXPECT_FALSE(drag.IsDragging());
    QSKeyboardState::Install(nullptr);
}
