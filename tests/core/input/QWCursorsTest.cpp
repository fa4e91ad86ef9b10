// Tests of the pointer shown for each shape code.
#include "QWCursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <gtest/gtest.h>

// What the desktop shows after each code: a standard pointer, or one of the program's
// pictures, told apart by its size and hot spot.
TEST(QWCursors, ShapeCodesShowTheirPointers)
{
    struct Row {
        const char* name;
        int shape;
        Qt::CursorShape shown;
        QSize pictureSize;  // program pointers only
        QPoint hotSpot;
    };
    const QSize noDrop(14, 14), drag(11, 15), page(8, 13);
    const Row rows[] = {
        {"arrow", kCursorArrow, Qt::ArrowCursor, {}, {}},
        {"wait", kCursorWait, Qt::WaitCursor, {}, {}},
        {"I-beam", kCursorIBeam, Qt::IBeamCursor, {}, {}},
        {"size all", kCursorSizeAll, Qt::SizeAllCursor, {}, {}},
        {"diagonal down", kCursorSizeNWSE, Qt::SizeFDiagCursor, {}, {}},
        {"diagonal up", kCursorSizeNESW, Qt::SizeBDiagCursor, {}, {}},
        {"drag move", kCursorDragMove, Qt::BitmapCursor, drag, {0, 0}},
        {"drag copy", kCursorDragCopy, Qt::BitmapCursor, drag, {0, 0}},
        {"no drop", kCursorNoDrop, Qt::BitmapCursor, noDrop, {7, 7}},
        {"fourth pointer", kCursorProgram4, Qt::BitmapCursor, page, {0, 0}},
        {"zero shows no drop", 0, Qt::BitmapCursor, noDrop, {7, 7}},
        {"eleven shows no drop", 11, Qt::BitmapCursor, noDrop, {7, 7}},
        {"negative shows no drop", -3, Qt::BitmapCursor, noDrop, {7, 7}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetCursorShape(r.shape);
        const QCursor* shown = QGuiApplication::overrideCursor();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->shape(), r.shown);
        if (r.shown != Qt::BitmapCursor)
            continue;
        EXPECT_EQ(shown->pixmap().size(), r.pictureSize);
        EXPECT_EQ(shown->hotSpot(), r.hotSpot);
    }
    // The drag copy pointer differs from the move pointer in its picture.
    SetCursorShape(kCursorDragMove);
    const QImage move = QGuiApplication::overrideCursor()->pixmap().toImage();
    SetCursorShape(kCursorDragCopy);
    EXPECT_NE(QGuiApplication::overrideCursor()->pixmap().toImage(), move);
    // One pointer replaces the other: nothing is stacked.
    SetCursorShape(kCursorArrow);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
