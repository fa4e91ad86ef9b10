// Control bars on Qt: a movable QToolBar of the main window while docked, a tool window of our own while floating.
#include "ControlBar.h"

#include "Cp1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace mfc {

namespace {

// Moves one QToolBar between two parents: the main window, which docks it, and a small tool window
// made at the first float and then kept. The bar's current parent tells whether it floats, so Dock
// and Float both call TakeFromFrame first, which undoes the old placement while that parent still
// stands. The wanted visibility lives apart in mShown and is applied again after each move.
// Closing, double-clicking or resizing the tool window comes back through its owner pointer to the
// bar and its handlers.
struct SideArea {
    DockSide side;
    Qt::ToolBarArea area;
};
constexpr SideArea kSideAreas[] = {
    {DockSide::Top, Qt::TopToolBarArea},
    {DockSide::Bottom, Qt::BottomToolBarArea},
    {DockSide::Left, Qt::LeftToolBarArea},
    {DockSide::Right, Qt::RightToolBarArea},
};

Qt::ToolBarArea AreaOf(DockSide side)
{
    for (const SideArea& pair : kSideAreas) {
        if (pair.side == side)
            return pair.area;
    }
    return Qt::TopToolBarArea;
}

// An area outside the table, such as Qt::NoToolBarArea, reads as Top.
DockSide SideOf(Qt::ToolBarArea area)
{
    for (const SideArea& pair : kSideAreas) {
        if (pair.area == area)
            return pair.side;
    }
    return DockSide::Top;
}

gdi::Rect ScreenRectOf(const QWidget* widget)
{
    if (!widget)
        return {};
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    // Right and bottom lie one past the last pixel: an origin of 100 and a width of 50 give 100 to
    // 150.
    return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

bool AreaHasOtherBars(const QMainWindow& frame, Qt::ToolBarArea area, const QToolBar* except)
{
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        // findChildren searches the whole tree, so it also finds floating bars, whose tool windows
        // are children of the frame; the parent test leaves them out.
        if (bar != except && bar->parentWidget() == &frame && frame.toolBarArea(bar) == area)
            return true;
    }
    return false;
}

} // namespace

// The small frame of a floating bar. Its close box hides the bar; a double
// click on it docks the bar again; a resize by the user lets the content wrap.
class ControlBar::FloatingFrame : public QWidget {
public:
    FloatingFrame(ControlBar& owner, QWidget* parent) : QWidget(parent, Qt::Tool), mOwner(&owner)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Never active itself, it would show no tooltips otherwise.
        setAttribute(Qt::WA_AlwaysShowToolTips);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        // The user can widen the window but not shrink it below what the bar needs.
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    }
    void Detach() { mOwner = nullptr; }

protected:
    // A button's prompt goes to the status bar of the frame the bar belongs to.
    bool event(QEvent* event) override
    {
        // mFrame is a reference and cannot show that its window is gone, so mFrameAlive is asked
        // before it is used.
        if (event->type() == QEvent::StatusTip && mOwner && mOwner->mFrameAlive)
            return QCoreApplication::sendEvent(&mOwner->mFrame, event);
        return QWidget::event(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The close is refused and the window only hidden, so it can be shown again. The handler
        // runs after Show and finds the bar already hidden.
        event->ignore();
        if (!mOwner)
            return;
        mOwner->Show(false);
        if (mOwner->mClosedHandler)
            mOwner->mClosedHandler();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Docking hides this window but does not delete it, so it outlives its own event handler.
        if (mOwner && event->button() == Qt::LeftButton)
            mOwner->ToggleDocking();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Spontaneous events come from the window system, which keeps the resizes made by
        // adjustSize in Float and RecalcLayout from reaching the handler.
        if (mOwner && event->spontaneous() && mOwner->mFloatingWidthHandler)
            mOwner->mFloatingWidthHandler(contentsRect().width());
    }

private:
    ControlBar* mOwner;
};

ControlBar::ControlBar(QMainWindow& frame, int id, QWidget* content)
    : mFrame(frame), mFrameAlive(&frame), mId(id), mBar(new QToolBar(&frame))
{
    mBar->setObjectName(QStringLiteral("Bar%1").arg(id));
    mBar->setMovable(true);
    // Floating is ours: Qt's own floating toolbars cannot be placed or captioned.
    mBar->setFloatable(false);
    // Qt's own toggle would hide or show the bar without updating mShown, and the next Dock would
    // undo the change.
    mBar->toggleViewAction()->setVisible(false);
    mBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Toolbar tips show whether or not the frame is the active window, as
    // Windows' toolbars do: without a window manager it never becomes active.
    frame.setAttribute(Qt::WA_AlwaysShowToolTips);
    if (content)
        mBar->addWidget(content);
    // The handler is looked up when the signal comes, so it can be set or replaced later. With the
    // bar as context the connection ends with it.
    QObject::connect(mBar, &QToolBar::orientationChanged, mBar, [this](Qt::Orientation orientation) {
        if (mOrientationHandler)
            mOrientationHandler(orientation == Qt::Vertical);
    });
    mBar->hide();
}

ControlBar::~ControlBar()
{
    // The main window owns the bar and the tool window as their parent. When it is destroyed first
    // it takes both along, the guarded pointers read null, and nothing is deleted twice.
    if (mFrameAlive && mBar && mBar->parentWidget() == &mFrame)
        mFrame.removeToolBar(mBar);
    delete mBar.data();
    if (mFloating) {
        mFloating->Detach();
        delete mFloating.data();
    }
}

QToolBar* ControlBar::GetBarWindow() const { return mBar; }

QWidget* ControlBar::GetFloatingFrame() const { return IsFloating() ? mFloating.data() : nullptr; }

void ControlBar::SetCaption(const std::string& caption)
{
    mBar->setWindowTitle(cp1252::ToQString(caption));
    if (mFloating)
        mFloating->setWindowTitle(cp1252::ToQString(caption));
}

std::string ControlBar::GetCaption() const { return cp1252::FromQString(mBar->windowTitle()); }

// The tool window stays on, hidden, after docking, so its existence alone does not mean the bar
// floats.
bool ControlBar::IsFloating() const { return mFloating && mBar->parentWidget() == mFloating; }

// While floating, this is the side ToggleDocking would return the bar to.
DockSide ControlBar::GetDockSide() const { return IsFloating() ? mSide : SideOf(mFrame.toolBarArea(mBar)); }

void ControlBar::TakeFromFrame()
{
    if (mBar->parentWidget() == &mFrame) {
        // The side must be read before removeToolBar, after which the frame no longer has an area
        // for the bar.
        mSide = SideOf(mFrame.toolBarArea(mBar));
        mFrame.removeToolBar(mBar);
    } else if (IsFloating()) {
        mFloating->layout()->removeWidget(mBar);
        mFloating->hide();
    }
}

void ControlBar::PutInFrame(DockSide side, bool newRow)
{
    const Qt::ToolBarArea area = AreaOf(side);
    // The break goes in ahead of the bar, which then starts the next row. In an area without other
    // bars it already starts the first one.
    if (newRow && AreaHasOtherBars(mFrame, area, mBar))
        mFrame.addToolBarBreak(area);
    mFrame.addToolBar(area, mBar);
    mSide = side;
}

void ControlBar::Dock(DockSide side, bool newRow)
{
    TakeFromFrame();
    PutInFrame(side, newRow);
    // removeToolBar hid the bar, so its visibility has to be set again.
    mBar->setVisible(mShown);
}

void ControlBar::Float(const gdi::Point& screenTopLeft)
{
    TakeFromFrame();
    if (!mFloating) {
        mFloating = new FloatingFrame(*this, &mFrame);
        // A caption set before the first float reached only the bar.
        mFloating->setWindowTitle(mBar->windowTitle());
    }
    mBar->setParent(mFloating);
    // A bar coming from the left or right side is still vertical; the change also reaches the
    // orientation handler.
    mBar->setOrientation(Qt::Horizontal);
    mFloating->layout()->addWidget(mBar);
    // Reparenting hides a widget, and a layout gives hidden widgets no room, so the bar is shown
    // before adjustSize measures it. From here the tool window's visibility stands for mShown.
    mBar->show();
    mFloating->adjustSize();
    mFloating->move(screenTopLeft.x, screenTopLeft.y);
    mLastFloatPoint = screenTopLeft;
    mFloating->setVisible(mShown);
}

void ControlBar::ToggleDocking()
{
    if (IsFloating()) {
        Dock(mSide, false);
        return;
    }
    const gdi::Rect here = GetWindowScreenRect();
    // A hidden bar has an empty rectangle and floats where it last did; a visible one docked at
    // (100, 60) floats at that point.
    Float(here.IsEmpty() ? mLastFloatPoint : gdi::Point{here.left, here.top});
}

void ControlBar::Show(bool show)
{
    mShown = show;
    if (IsFloating()) {
        mFloating->setVisible(show);
        return;
    }
    mBar->setVisible(show);
}

gdi::Rect ControlBar::GetWindowScreenRect() const
{
    const QWidget* window = IsFloating() ? static_cast<QWidget*>(mFloating.data()) : mBar.data();
    return window->isVisible() ? ScreenRectOf(window) : gdi::Rect{};
}

gdi::Rect ControlBar::GetContentScreenRect() const
{
    // The content given to the constructor was added first, so its action leads the list.
    const QWidget* content = mBar->actions().isEmpty() ? nullptr : mBar->widgetForAction(mBar->actions().first());
    return content && content->isVisible() ? ScreenRectOf(content) : gdi::Rect{};
}

void ControlBar::MoveFloatingFrame(const gdi::Point& screenTopLeft)
{
    if (!IsFloating())
        return;
    mFloating->move(screenTopLeft.x, screenTopLeft.y);
    mLastFloatPoint = screenTopLeft;
}

void ControlBar::RecalcLayout()
{
    // The docked bar is laid out again by the main window, while a tool window has to be fitted to
    // the new size here.
    mBar->updateGeometry();
    if (IsFloating())
        mFloating->adjustSize();
}

void ControlBar::SetOrientationHandler(std::function<void(bool)> handler) { mOrientationHandler = std::move(handler); }

void ControlBar::SetFloatingWidthHandler(std::function<void(int)> handler)
{
    mFloatingWidthHandler = std::move(handler);
}

void ControlBar::SetClosedHandler(std::function<void()> handler) { mClosedHandler = std::move(handler); }

} // namespace mfc
