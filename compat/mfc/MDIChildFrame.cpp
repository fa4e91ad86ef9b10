// The document window's frame: its view, its close and its end.
#include "MDIChildFrame.h"

#include "Document.h"
#include "View.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>

namespace mfc {

namespace {

// Of the document area's width and height, in percent.
constexpr int kShareOfArea = 75;

} // namespace

MDIChildFrame::MDIChildFrame()
{
    // The frame decides itself when it goes (after the save question), so Qt must not delete it on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The toolkit gives the window's Close the platform's close keys, Ctrl+W
    // among them, live in the whole frame; a document window closes with
    // Ctrl+F4 alone, and Ctrl+W is free for the writer's own shortcuts.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            if (!action->shortcuts().isEmpty())
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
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
    QMdiArea* area = mdiArea();
    // The window used before this one comes to the front, with the keys,
    // before this one hides: hiding the window that has the keys hands them
    // to the next window in the area's list, the first one made.
    if (MDIChildFrame* next = area && area->currentSubWindow() == this ? PreviouslyActive(*area) : nullptr) {
        area->setActiveSubWindow(next);
        // Document windows stay maximised together, as they were shown.
        if (maximized)
            next->showMaximized();
    }
    hide();
    if (area)
        area->removeSubWindow(this);
    deleteLater();
}

MDIChildFrame* MDIChildFrame::PreviouslyActive(const QMdiArea& area) const
{
    // The most recently activated window comes last.
    const QList<QMdiSubWindow*> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto window = history.rbegin(); window != history.rend(); ++window) {
        auto* frame = dynamic_cast<MDIChildFrame*>(*window);
        if (frame && frame != this && !frame->IsDestroyed())
            return frame;
    }
    return nullptr;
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
