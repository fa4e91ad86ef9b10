// The document window's frame: its view, its close and its end.
#include "MDIChildFrame.h"

#include "Document.h"
#include "View.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QMdiArea>

#include <algorithm>

namespace mfc {

namespace {

// Of the document area's width and height, in percent.
constexpr int kShareOfArea = 75;

} // namespace

MDIChildFrame::MDIChildFrame()
{
    // The frame decides itself when it goes (after the save question), so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

MDIChildFrame::~MDIChildFrame() = default;

void MDIChildFrame::SetView(View& view, Document& document)
{
    mView = &view;
    document.AddView(&view);
    if (QWidget* widget = view.GetWidget())
        setWidget(widget);
}

Document* MDIChildFrame::GetActiveDocument() const { return mView ? mView->GetDocument() : nullptr; }

void MDIChildFrame::ActivateFrame()
{
    if (isMinimized())
        showNormal();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    if (mView && mView->GetWidget())
        mView->GetWidget()->setFocus();
}

QRect MDIChildFrame::NormalGeometry() const
{
    const bool normal = (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0;
    return normal || mNormalGeometry.isEmpty() ? geometry() : mNormalGeometry;
}

void MDIChildFrame::moveEvent(QMoveEvent* event)
{
    RememberNormalGeometry();
    QMdiSubWindow::moveEvent(event);
}

void MDIChildFrame::resizeEvent(QResizeEvent* event)
{
    RememberNormalGeometry();
    QMdiSubWindow::resizeEvent(event);
}

void MDIChildFrame::RememberNormalGeometry()
{
    // The state changes before the area moves a frame it maximises or minimises.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0)
        mNormalGeometry = geometry();
}

// A frame shown maximised from the start has only the size it was made with
// to go back to, made before the main frame had its size: restored, a frame
// smaller than half the area either way takes its share of the area instead.
void MDIChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !mdiArea())
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMaximized) != 0 &&
                          (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0;
    const QSize room = mdiArea()->viewport()->size();
    if (!restored || (width() >= room.width() / 2 && height() >= room.height() / 2))
        return;
    QRect place(geometry().topLeft(), sizeHint());
    place.moveTopLeft(QPoint(std::clamp(place.left(), 0, std::max(0, room.width() - place.width())),
                             std::clamp(place.top(), 0, std::max(0, room.height() - place.height()))));
    setGeometry(place);
}

QSize MDIChildFrame::sizeHint() const
{
    const QMdiArea* area = mdiArea();
    if (!area || area->viewport()->size().isEmpty())
        return QMdiSubWindow::sizeHint();
    const QSize room = area->viewport()->size();
    return QSize(room.width() * kShareOfArea / 100, room.height() * kShareOfArea / 100)
        .expandedTo(minimumSizeHint())
        .boundedTo(room);
}

void MDIChildFrame::DestroyWindow()
{
    if (mDestroyed)
        return;
    mDestroyed = true;
    const bool maximized = isMaximized();
    if (Document* document = GetActiveDocument())
        document->RemoveView(mView);
    hide();
    QMdiArea* area = mdiArea();
    if (area)
        area->removeSubWindow(this);
    // Document windows stay maximised together, as they were shown.
    if (QMdiSubWindow* next = area ? area->currentSubWindow() : nullptr; next && maximized && next != this)
        next->showMaximized();
    deleteLater();
}

bool MDIChildFrame::OnClose()
{
    Document* document = GetActiveDocument();
    if (document && document->GetViews().size() == 1) {
        if (!document->SaveModified())
            return false;
        document->OnCloseDocument();
    }
    DestroyWindow();
    return true;
}

void MDIChildFrame::closeEvent(QCloseEvent* event)
{
    // The frame goes through DestroyWindow, never through Qt's own close.
    event->ignore();
    if (!mDestroyed)
        OnClose();
}

} // namespace mfc
