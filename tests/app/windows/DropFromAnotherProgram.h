// Another program's drag as the window system delivers it to one of the program's widgets.
#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

namespace testsupport {

// Another program's drag over the widget, dropped at the point: enter, a
// move and the drop, as the window system delivers them (a drag refused on
// entering gets no move, one refused on moving leaves). Answers the action
// the other program is told, IgnoreAction for a refusal; what the drop
// queued has run by then.
inline Qt::DropAction DropFromAnotherProgram(QWidget& widget, const QMimeData& data, const QPoint& at,
                                             Qt::DropActions actions)
{
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&widget, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    QApplication::processEvents();
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace testsupport
