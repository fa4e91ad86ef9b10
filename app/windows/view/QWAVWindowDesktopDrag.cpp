// The editing window's host and other programs: their text dropped on a script, and a selection dragged out to them.
#include "QWAVWindow.h"

#include "CommandFailure.h"
#include "MouseCapture.h"
#include "QSAVScrapText.h"
#include "QSAVWindow.h"
#include "QSAVWindowDragAndDrop.h"
#include "QSDragAndDrop.h"
#include "QWAVCancelledWork.h"
#include "QWAVDesktopDrag.h"
#include "X11DropWatch.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

QSDragAndDropSingleton* Singleton() { return QSDragAndDropSingleton::GetInstance(); }

// The editing window whose selection is being dragged, or none.
QSAVWindowDragAndDrop* ProgramsDragSource()
{
    QSDragAndDropSingleton* drag = Singleton();
    return drag && drag->IsDragging() ? dynamic_cast<QSAVWindowDragAndDrop*>(&drag->GetSource()) : nullptr;
}

// What the script takes goes in as a copy, unless the other program asks
// that it move; the script's own text only ever leaves as a copy.
void AcceptAction(QDropEvent& event)
{
    const Qt::DropAction proposed = event.proposedAction();
    if ((proposed == Qt::CopyAction || proposed == Qt::MoveAction) && (event.possibleActions() & proposed)) {
        event.acceptProposedAction();
    } else if (event.possibleActions() & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
}

// Of text that went in only in part, the other program is told it was copied
// (so that a move deletes nothing there), or, where it offers no copy, that
// nothing was taken.
void AcceptAsCopy(QDropEvent& event)
{
    if (event.possibleActions() & Qt::CopyAction) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
}

// No drop there: no outline shows where the text would go.
void RefuseAt(QDropEvent& event, QSAVWindowDragAndDrop& destination)
{
    destination.ClearFeedback();
    event.ignore();
}

// Qt shows a drag's picture in a window of its own (1 x 1 for a drag without a picture) and
// only hides it when the drag ends, keeping it until the next drag: each drag out left a
// window behind. Its platform window is let go; Qt makes the next drag a new one.
void LetGoOfDragPictureWindows(const QWindowList& before)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (!before.contains(window) && !window->isVisible() && window->handle() &&
            !window->inherits("QWidgetWindow"))
            window->destroy();
    }
}

} // namespace

bool QWAVWindow::IsOwnDesktopDrag(const QDropEvent& event)
{
    return event.source() && ProgramsDragSource();
}

void QWAVWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!mWindow || !event->mimeData()) {
        event->ignore();
        return;
    }
    if (!IsOwnDesktopDrag(*event) && !BeginOtherProgramsDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    // Whether the point takes a drop is the move's to say, which follows at once.
    AcceptAction(*event);
}

bool QWAVWindow::BeginOtherProgramsDrag(const QMimeData& data)
{
    EndOtherProgramsDrag();
    if (!QWAVDesktopDragSource::CarriesScript(data) || ProgramsDragSource())
        return false;
    // Its drop's data is asked for with the drop's time.
    user::WatchX11Drops();
    mOtherProgramsDrag = std::make_unique<QWAVDesktopDragSource>(data);
    mOtherProgramsDragEntered = user::X11DragsEntered();
    if (QSDragAndDropSingleton* drag = Singleton())
        drag->SetSource(*mOtherProgramsDrag);
    return true;
}

bool QWAVWindow::OtherProgramsDragGoesOn() const
{
    return mOtherProgramsDrag && mOtherProgramsDragEntered == user::X11DragsEntered();
}

void QWAVWindow::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool own = IsOwnDesktopDrag(*event);
    // Nothing of a drag whose program vanished judges the next one: what it showed, what it offered.
    if (!own && mOtherProgramsDrag && !OtherProgramsDragGoesOn() &&
        !(event->mimeData() && BeginOtherProgramsDrag(*event->mimeData()))) {
        EndOtherProgramsDrag();
        event->ignore();
        return;
    }
    // Another program is told a drop is welcome only where its text would go in.
    if (!(own || mOtherProgramsDrag) || !TrackDragAt(at)) {
        event->ignore();
        return;
    }
    const QSPoint point(at.x(), at.y());
    if (own)
        AcceptAction(*event);
    else if (!mWindow->GetDragAndDrop().WouldTakeDropAt(point))
        event->ignore();
    else
        AnswerOtherProgramsDrag(*event, point);
}

// Some programs (Qt's) take the answer to the drag's last position for the drop's outcome and
// delete what they were told moved before the drop is carried out, which may still refuse the
// text (more than a script holds, withheld, the writer giving up the wait) or cut it to fit a
// field. A move is welcome only where all of the text, read now, goes in; elsewhere the program
// is told a copy where it offers one, and refused where it offers only to move.
void QWAVWindow::AnswerOtherProgramsDrag(QDragMoveEvent& event, const QSPoint& point)
{
    const bool asksToMove =
        event.proposedAction() == Qt::MoveAction && (event.possibleActions() & Qt::MoveAction);
    if (!asksToMove)
        AcceptAction(event);
    else if (OtherProgramsDragGoesInWholeAt(*event.mimeData(), point))
        AcceptAction(event);
    else if (event.possibleActions() & Qt::CopyAction)
        AcceptAsCopy(event);
    else
        RefuseAt(event, mWindow->GetDragAndDrop());
}

bool QWAVWindow::OtherProgramsDragGoesInWholeAt(const QMimeData& data, const QSPoint& point)
{
    if (!mOtherProgramsDrag->LookAtData(data))
        return false;
    QSAVWindowDragAndDrop& destination = mWindow->GetDragAndDrop();
    if (destination.MayKeepOnlyPartAt(point))
        return destination.WouldTakeAllAt(point);
    // Anywhere in the body the script's limits decide, the same for the whole drag: asked once,
    // as measuring the script and the text at every move of the pointer would hold it up.
    if (!mOtherProgramsDragFitsBody)
        mOtherProgramsDragFitsBody = destination.WouldTakeAllAt(point);
    return *mOtherProgramsDragFitsBody;
}

void QWAVWindow::dragLeaveEvent(QDragLeaveEvent*)
{
    DragLeft();
    EndOtherProgramsDrag();
}

void QWAVWindow::dropEvent(QDropEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (IsOwnDesktopDrag(*event)) {
        // The program's own drag ends here as it ends when the button goes up over a window.
        QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            event->modifiers());
        ButtonUp(release);
        AcceptAction(*event);
        return;
    }
    // A drop whose drag came on from one whose program vanished is this drop's own: nothing the
    // vanished program showed goes in.
    if (mOtherProgramsDrag && !OtherProgramsDragGoesOn() &&
        !(event->mimeData() && BeginOtherProgramsDrag(*event->mimeData())))
        EndOtherProgramsDrag();
    // The other program is told the move or copy it asked for only when all of its text went in:
    // one that moved its text deletes it once it is told so.
    std::string refusal;
    bool tookData = false;
    const QSAVPasteOutcome outcome =
        mOtherProgramsDrag && mWindow ? DropOtherProgramsData(*event, refusal, tookData) : QSAVPasteOutcome();
    const bool lettersReplaced = mOtherProgramsDrag && mOtherProgramsDrag->HasLettersReplaced();
    if (outcome.IsWhole())
        AcceptAction(*event);
    else if (outcome.taken == QSAVTaken::Part)
        AcceptAsCopy(*event);
    else
        event->ignore();
    DragLeft();
    EndOtherProgramsDrag();
    // Refused (too large) or failed, the drop has read and thrown away what it was given.
    if (tookData && outcome.taken == QSAVTaken::Nothing)
        QWAVCancelledWork::GiveMemoryBack();
    // Once the other program has its answer: it waits for it while a message is up.
    if (!refusal.empty())
        QTimer::singleShot(0, this, [refusal] { mfc::ReportFailure(refusal); });
    else if (!outcome.cutIn.empty() || lettersReplaced)
        QTimer::singleShot(0, this, [outcome, lettersReplaced] {
            ShowCutAlert(outcome);
            ShowLettersReplacedAlert(outcome, lettersReplaced);
        });
}

QSAVPasteOutcome QWAVWindow::DropOtherProgramsData(const QDropEvent& event, std::string& refusal, bool& tookData)
{
    // As with a drop from another script's window: the window that takes the
    // text becomes the active one, so that Undo and the next keys reach the
    // script the text went into.
    Activate();
    tookData = mOtherProgramsDrag->TakeData(*event.mimeData());
    if (!tookData)
        return {};
    if (!mOtherProgramsDrag->GetRefusal().empty()) {
        refusal = mOtherProgramsDrag->GetRefusal();
        return {};
    }
    const QPoint at = event.position().toPoint();
    QSAVPasteOutcome outcome;
    mfc::RunReportingFailure([&] { outcome = mWindow->GetDragAndDrop().DropScrap(QSPoint(at.x(), at.y())); });
    return outcome;
}

void QWAVWindow::EndOtherProgramsDrag()
{
    if (!mOtherProgramsDrag)
        return;
    QSDragAndDropSingleton* drag = Singleton();
    if (drag && &drag->GetSource() == mOtherProgramsDrag.get())
        drag->SetSource(QSDragNullSource::Get());
    mOtherProgramsDrag.reset();
    mOtherProgramsDragFitsBody.reset();
}

void QWAVWindow::DragOutOfProgram()
{
    QSAVWindowDragAndDrop* source = ProgramsDragSource();
    if (!source)
        return;
    std::unique_ptr<QSDragFlavorData> flavor = source->GetFlavorData(GetScrapDragFlavorName());
    auto* value = dynamic_cast<QSDragFlavorValue<std::unique_ptr<QSAVScrapText>>*>(flavor.get());
    if (!value || !value->Get())
        return;
    // The window the pointer was over shows no drop outline any more; the
    // desktop's drag takes the pointer from the capture.
    QWAVWindow* last = mDragTarget ? mDragTarget.data() : this;
    last->DragLeft();
    mDragTarget = nullptr;
    user::ReleaseMouseCapture(user::GetMouseCaptureOwner());
    QPointer<QWAVWindow> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDesktopDragData(*value->Get()));
    const QWindowList before = QGuiApplication::allWindows();
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    LetGoOfDragPictureWindows(before);
    // Dropped in another program, abandoned, or dropped back on one of the
    // program's windows, which has ended the drag already.
    if (ProgramsDragSource() == source) {
        QSDragAndDropSingleton* singleton = Singleton();
        singleton->RecordFirstMovePoint(singleton->GetStartPoint());
        singleton->EndDrag();
    }
    if (self)
        self->mHasLastMove = false;
}
