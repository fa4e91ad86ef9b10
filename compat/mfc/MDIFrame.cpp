// The main frame: menus, the MDI area, command routing and the Window menu.
#include "MDIFrame.h"

#include "CmdUI.h"
#include "Cp1252.h"
#include "NativePath.h"
#include "PathText.h"
#include "Document.h"
#include "LockKeys.h"
#include "MDIChildFrame.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "View.h"
#include "WinApp.h"

#include <QAction>
#include <QByteArray>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace mfc {
namespace {

constexpr const char* kWindowListProperty = "mfcWindowList";

bool IsWindowMenu(const QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (GetCommandId(*action) == ID_WINDOW_CASCADE)
            return true;
    }
    return false;
}

// Alt alone puts the menu bar in charge of the keys with its first title
// chosen, as on Windows; the toolkit's style draws a chosen title only while
// its menu is open, so the writer saw no sign, and the letters typed next
// opened menus. The title chosen by the keys is drawn as an open one.
class MenuBarStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && !(item->state & State_Sunken) &&
            widget && widget->hasFocus()) {
            QStyleOptionMenuItem chosen(*item);
            chosen.state |= State_Sunken;
            QProxyStyle::drawControl(element, &chosen, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The popup of the menu with the title, or null.
const MenuItem* FindPopup(const std::vector<MenuItem>& menu, const std::string& title)
{
    const auto found = std::find_if(menu.begin(), menu.end(), [&title](const MenuItem& item) {
        return !item.subItems.empty() && item.text == title;
    });
    return found == menu.end() ? nullptr : &*found;
}

// The file a local URL names, by the bytes its path stands for: Qt's own string
// of it would have lost the bytes of a name that is not UTF-8, which the URL
// keeps percent-encoded.
std::string LocalFileBytes(const QUrl& url)
{
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return kernel::PathFromQString(url.toLocalFile());
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// A file is opened, never moved: a drag that offers neither a copy nor a
// link is refused.
bool TakeFileDrag(QDropEvent& event)
{
    if (!event.mimeData() || MDIFrame::GetDroppedFiles(*event.mimeData()).empty())
        return false;
    for (Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event.possibleActions() & action) {
            event.setDropAction(action);
            event.accept();
            return true;
        }
    }
    return false;
}

} // namespace

MDIFrame::MDIFrame() : mRouter([this] { return CommandChain(); })
{
    auto* barStyle = new MenuBarStyle;
    barStyle->setParent(menuBar());
    menuBar()->setStyle(barStyle);
    mArea = new QMdiArea(this);
    mArea->setViewMode(QMdiArea::SubWindowView);
    // As the Windows MDI client area: a document window that stands partly
    // outside the area (restored to the place a larger frame tiled it at)
    // brings scroll bars that reach it. Qt's area has none by default.
    mArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mArea);
    MapCommand(ID_WINDOW_CASCADE, [this] { CascadeChildren(); });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { mArea->tileSubWindows(); });
    MapCommand(ID_WINDOW_TILE_VERT, [this] { mArea->tileSubWindows(); });
    MapCommand(ID_WINDOW_ARRANGE, [this] { mArea->tileSubWindows(); });
    MapCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxWindowListItems - 1,
                    [this](int id) { ActivateChild(id - AFX_IDM_FIRST_MDICHILD); });
    MapCommand(AFX_IDM_WINDOW_MORE, [this] { ChooseChild(); });
    const std::pair<int, user::LockKey> indicators[] = {
        {ID_INDICATOR_CAPS, user::LockKey::Caps},
        {ID_INDICATOR_NUM, user::LockKey::Num},
        {ID_INDICATOR_SCRL, user::LockKey::Scroll},
    };
    // The key is copied under a name of its own: clang, which builds the fuzz targets, captures no structured binding.
    for (const auto& [id, key] : indicators)
        MapUpdate(id, [lock = key](CmdUI& ui) { ui.Enable(user::IsLockKeyOn(lock)); });
    QObject::connect(mArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        ShowDocumentMenus(!GetChildFrames().empty());
        for (MDIChildFrame* frame : GetChildFrames()) {
            if (View* view = frame->GetActiveView())
                view->OnActivateView(frame == GetActiveChild());
        }
        OnActiveChildChanged();
    });
}

MDIFrame::~MDIFrame()
{
    // A shown frame hides its document windows as the widget part goes, which
    // activates them in turn; this frame is no longer there to hear it.
    QObject::disconnect(mArea, nullptr, this, nullptr);
    if (GetCommandRouter() == &mRouter)
        SetCommandRouter(nullptr);
}

void MDIFrame::LoadFrame(const std::vector<MenuItem>& frameMenu, const std::vector<MenuItem>& documentMenu,
                         std::vector<Accel> accelerators)
{
    // The menu bar is built once, from the document menu; with no document
    // open it shows what the frame's own menu has: its popups, and in them
    // its items only.
    for (const MenuItem& item : documentMenu) {
        if (item.subItems.empty())
            continue;
        QMenu* menu = BuildMenu(item, menuBar());
        menuBar()->addMenu(menu);
        if (const MenuItem* own = FindPopup(frameMenu, item.text))
            NoteDocumentOnlyItems(*menu, item, *own);
        else
            mDocumentOnlyMenus.push_back(menu);
    }
    ShowDocumentMenus(false);
    mAccelerators = std::make_unique<AcceleratorTable>(*this, std::move(accelerators));
    mAccelerators->Install();
    SetMainWindow(this);
    SetCommandRouter(&mRouter);
}

QMenu* MDIFrame::BuildMenu(const MenuItem& item, QWidget* parent)
{
    auto* menu = new QMenu(cp1252::ToQString(item.text), parent);
    for (const MenuItem& sub : item.subItems) {
        if (sub.separator) {
            menu->addSeparator();
        } else if (!sub.subItems.empty()) {
            menu->addMenu(BuildMenu(sub, menu));
        } else {
            QAction* action = menu->addAction(cp1252::ToQString(sub.text));
            SetCommandId(*action, sub.id);
            mRouter.Connect(*action);
        }
    }
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        mRouter.UpdateActions(*menu);
        OnInitMenuPopup(*menu);
    });
    if (parent == menuBar()) {
        // Once the menu has gone, and unless another one opened in its place.
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(this, [this] { LeaveMenuBar(); }, Qt::QueuedConnection);
        });
    }
    return menu;
}

// Escape closes a menu of the menu bar and leaves the bar itself highlighted,
// holding the keyboard: the next keys (End, a letter) would move over its
// titles, lost to the script until a second Escape. Closing the menu ends the
// menu bar's turn, and the focus goes back where it was.
void MDIFrame::LeaveMenuBar()
{
    QMenuBar* bar = menuBar();
    if (!bar->hasFocus() || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
}

void MDIFrame::OnInitMenuPopup(QMenu& menu)
{
    if (IsWindowMenu(menu))
        FillWindowMenu(menu);
    if (WinApp* app = GetApp())
        app->GetRecentFiles().UpdateMenu(menu, [this](QAction& action) { mRouter.Connect(action); });
}

void MDIFrame::FillWindowMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->property(kWindowListProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<MDIChildFrame*> frames = GetChildFrames();
    if (frames.empty())
        return;
    QAction* separator = menu.addSeparator();
    separator->setProperty(kWindowListProperty, true);
    for (std::size_t i = 0; i < frames.size() && i < kMaxWindowListItems; ++i) {
        // A "&" of the title is a letter of it, not a mnemonic.
        const QString title = frames[i]->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setProperty(kWindowListProperty, true);
        action->setCheckable(true);
        action->setChecked(frames[i] == GetActiveChild());
        SetCommandId(*action, AFX_IDM_FIRST_MDICHILD + static_cast<int>(i));
        mRouter.Connect(*action);
    }
    if (frames.size() > kMaxWindowListItems) {
        QAction* more = menu.addAction(QStringLiteral("&More Windows..."));
        more->setProperty(kWindowListProperty, true);
        SetCommandId(*more, AFX_IDM_WINDOW_MORE);
        mRouter.Connect(*more);
    }
}

void MDIFrame::ChooseChild()
{
    const std::vector<MDIChildFrame*> frames = GetChildFrames();
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&Select Window:"), &dialog);
    auto* list = new QListWidget(&dialog);
    label->setBuddy(list);
    for (const MDIChildFrame* frame : frames) {
        list->addItem(frame->windowTitle());
        if (frame == GetActiveChild())
            list->setCurrentRow(list->count() - 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A window closed while the list was open is not among the frames any more.
    const int row = list->currentRow();
    const std::vector<MDIChildFrame*> now = GetChildFrames();
    if (row >= 0 && static_cast<std::size_t>(row) < frames.size() &&
        std::find(now.begin(), now.end(), frames[static_cast<std::size_t>(row)]) != now.end())
        mArea->setActiveSubWindow(frames[static_cast<std::size_t>(row)]);
}

// The windows step down from the one at the back to the active one, which
// comes last, in front: every window's title shows below the window behind
// it. In the order of their making, the windows made after the active one
// stood behind it and had their titles under it.
void MDIFrame::CascadeChildren()
{
    if (MDIChildFrame* active = GetActiveChild())
        active->raise();
    const QList<QMdiSubWindow*> backToFront = mArea->subWindowList(QMdiArea::StackingOrder);
    const QMdiArea::WindowOrder order = mArea->activationOrder();
    mArea->setActivationOrder(QMdiArea::StackingOrder);
    mArea->cascadeSubWindows();
    mArea->setActivationOrder(order);
    // Showing a maximised window normal on the way may raise it: the stack
    // is put back as the places were given.
    for (QMdiSubWindow* window : backToFront)
        window->raise();
}

// A dialog that disables the frame or its inside while it runs (a progress
// dialog, Customize) takes the keys from the widget that had them, and the
// frame has none to give back when it is active again: Qt then hands them to
// the first widget that takes them, the view of the first document window,
// which becomes the active one. The active window's view has them instead.
void MDIFrame::ReturnKeysToActiveChild()
{
    if (QWidget* focus = focusWidget(); focus && focus->isVisible() && focus->isEnabled())
        return;
    MDIChildFrame* frame = GetActiveChild();
    if (View* view = frame ? frame->GetActiveView() : nullptr)
        view->OnActivateView(true);
}

bool MDIFrame::event(QEvent* event)
{
    // After the base class, which has made the area's window active again.
    const bool handled = QMainWindow::event(event);
    const bool enabledWhileActive = event->type() == QEvent::EnabledChange && isEnabled() && isActiveWindow();
    if (event->type() == QEvent::WindowActivate || enabledWhileActive)
        ReturnKeysToActiveChild();
    return handled;
}

void MDIFrame::NoteDocumentOnlyItems(QMenu& menu, const MenuItem& documentPopup, const MenuItem& framePopup)
{
    // The popup's actions stand in the order of the items they were built from.
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size() && static_cast<std::size_t>(i) < documentPopup.subItems.size(); ++i) {
        const MenuItem& item = documentPopup.subItems[static_cast<std::size_t>(i)];
        QAction* action = actions[i];
        if (item.separator)
            continue;
        if (!item.subItems.empty()) {
            const MenuItem* own = FindPopup(framePopup.subItems, item.text);
            if (own && action->menu())
                NoteDocumentOnlyItems(*action->menu(), item, *own);
            else if (!own)
                mDocumentOnlyItems.push_back(action);
            continue;
        }
        const auto own = std::find_if(framePopup.subItems.begin(), framePopup.subItems.end(),
                                      [&item](const MenuItem& other) {
                                          return !other.separator && other.subItems.empty() && other.id == item.id;
                                      });
        if (own == framePopup.subItems.end())
            mDocumentOnlyItems.push_back(action);
        else if (own->text != item.text)
            mRenamedItems.push_back({action, cp1252::ToQString(own->text), cp1252::ToQString(item.text)});
    }
}

void MDIFrame::ShowDocumentMenus(bool show)
{
    for (QMenu* menu : mDocumentOnlyMenus)
        menu->menuAction()->setVisible(show);
    // The separators that the hidden items leave side by side collapse into one.
    for (QAction* action : mDocumentOnlyItems)
        action->setVisible(show);
    for (const RenamedItem& item : mRenamedItems)
        item.action->setText(show ? item.documentText : item.frameText);
}

void MDIFrame::ActivateChild(int index)
{
    const std::vector<MDIChildFrame*> frames = GetChildFrames();
    if (index >= 0 && static_cast<std::size_t>(index) < frames.size())
        mArea->setActiveSubWindow(frames[static_cast<std::size_t>(index)]);
}

MDIChildFrame* MDIFrame::AddChildFrame(MDIChildFrame* frame)
{
    mArea->addSubWindow(frame);
    return frame;
}

MDIChildFrame* MDIFrame::GetActiveChild() const
{
    auto* frame = dynamic_cast<MDIChildFrame*>(mArea->activeSubWindow());
    if (frame && !frame->IsDestroyed())
        return frame;
    // The area forgets its active window while the application is not active;
    // commands still go to the window the user worked in.
    frame = dynamic_cast<MDIChildFrame*>(mArea->currentSubWindow());
    return frame && !frame->IsDestroyed() ? frame : nullptr;
}

View* MDIFrame::GetActiveView() const
{
    MDIChildFrame* frame = GetActiveChild();
    return frame ? frame->GetActiveView() : nullptr;
}

Document* MDIFrame::GetActiveDocument() const
{
    MDIChildFrame* frame = GetActiveChild();
    return frame ? frame->GetActiveDocument() : nullptr;
}

std::vector<MDIChildFrame*> MDIFrame::GetChildFrames() const
{
    std::vector<MDIChildFrame*> frames;
    for (QMdiSubWindow* window : mArea->subWindowList()) {
        auto* frame = dynamic_cast<MDIChildFrame*>(window);
        if (frame && !frame->IsDestroyed())
            frames.push_back(frame);
    }
    return frames;
}

std::vector<CommandTarget*> MDIFrame::CommandChain() const
{
    std::vector<CommandTarget*> chain;
    if (MDIChildFrame* frame = GetActiveChild()) {
        chain.push_back(frame->GetActiveView());
        chain.push_back(frame->GetActiveDocument());
        chain.push_back(frame);
    }
    chain.push_back(const_cast<MDIFrame*>(this));
    chain.push_back(GetApp());
    return chain;
}

void MDIFrame::UpdateMenuBar() { mRouter.UpdateActions(*menuBar()); }

bool MDIFrame::OnClose()
{
    WinApp* app = GetApp();
    if (app && !app->SaveAllModified())
        return false;
    if (app)
        app->CloseAllDocuments();
    return true;
}

void MDIFrame::DragAcceptFiles(bool accept) { setAcceptDrops(accept); }

std::vector<std::string> MDIFrame::GetDroppedFiles(const QMimeData& data)
{
    std::vector<std::string> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.push_back(kernel::AbsolutePath(LocalFileBytes(url)));
    }
    return paths;
}

void MDIFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakeFileDrag(*event))
        event->ignore();
}

void MDIFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakeFileDrag(*event))
        event->ignore();
}

void MDIFrame::dropEvent(QDropEvent* event)
{
    if (!TakeFileDrag(*event)) {
        event->ignore();
        return;
    }
    // The files open after the drop is over: the program that dragged them
    // waits for the drop's answer, and opening may ask the writer something.
    QMetaObject::invokeMethod(
        this, [this, paths = GetDroppedFiles(*event->mimeData())] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

void MDIFrame::BringToFront()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MDIFrame::OnDropFiles(const std::vector<std::string>& paths)
{
    BringToFront();
    // Each file that does not open says why, all in one message: a request can name thousands.
    const GatheredMessages gathered;
    if (WinApp* app = GetApp()) {
        for (const std::string& path : paths)
            app->OpenDocumentFile(path);
    }
}

void MDIFrame::closeEvent(QCloseEvent* event)
{
    mClosing = true;
    if (!OnClose()) {
        mClosing = false;
        event->ignore();
        return;
    }
    event->accept();
    // Floating toolbars are windows of their own: the program ends with its main frame, not its last window.
    if (GetMainWindow() == this)
        QCoreApplication::quit();
}

} // namespace mfc
