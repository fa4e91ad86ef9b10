// The main frame of a multi-document program: menus from a menu resource, the MDI area, the command chain and the Window menu.
#pragma once

#include "Accelerator.h"
#include "CommandTarget.h"
#include "PopupMenu.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMenu;
class QMimeData;

namespace mfc {

class Document;
class MDIChildFrame;
class View;

// Window menu commands and the first id of its list of document windows.
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_WINDOW_TILE_VERT = 57652;
constexpr int AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr int kMaxWindowListItems = 9;
// Below a full list, "More Windows..." chooses among all document windows.
constexpr int AFX_IDM_WINDOW_MORE = AFX_IDM_FIRST_MDICHILD + kMaxWindowListItems;
// The status bar's keyboard indicators the frame keeps up to date.
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;

// Commands travel from the active view to its document, its frame, this
// frame and the application, the first that handles one running it. The
// frame's own updates keep the lock-key indicators enabled while their lock
// is on, and greyed while it is off or cannot be read.
class MDIFrame : public QMainWindow, public CommandTarget {
public:
    MDIFrame();
    ~MDIFrame() override;

    // Builds the menu bar from the document menu and installs the
    // accelerators; the frame becomes the main window and its router the
    // command router. While no document window is open the menu bar shows the
    // frame menu: only the popups whose titles it also has, and in them only
    // the items it has, under its texts.
    void LoadFrame(const std::vector<MenuItem>& frameMenu, const std::vector<MenuItem>& documentMenu,
                   std::vector<Accel> accelerators);

    QMdiArea& GetMdiArea() const { return *mArea; }
    CommandRouter& GetRouter() { return mRouter; }
    AcceleratorTable* GetAccelerators() const { return mAccelerators.get(); }

    // The frame shows the view of the document in a new document window.
    MDIChildFrame* AddChildFrame(MDIChildFrame* frame);
    MDIChildFrame* GetActiveChild() const;
    View* GetActiveView() const;
    Document* GetActiveDocument() const;
    std::vector<MDIChildFrame*> GetChildFrames() const;

    // Runs update handlers for every item of the menu bar (as idle work does for toolbars).
    void UpdateMenuBar();

    // Files dragged from the desktop onto the frame are opened (refused until
    // this is called, as on Windows).
    void DragAcceptFiles(bool accept = true);
    // Files handed over by the desktop, dropped on the frame (once the drop is
    // over) or sent to the running program by the shell: the frame comes to
    // the front and each file opens through the application's
    // OpenDocumentFile, in the order given.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    // The local files a drag carries, as the program's paths; empty when it
    // carries none (text, web addresses).
    static std::vector<std::string> GetDroppedFiles(const QMimeData& data);
    // From the close box or Exit until the frame stays after all: the
    // documents are being offered for saving and closed, or are gone.
    bool IsClosing() const { return mClosing; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The close box or Exit: false keeps the frame. The application's
    // documents are offered for saving and closed first.
    virtual bool OnClose();
    // A popup of the menu bar is about to show, after its update handlers ran.
    virtual void OnInitMenuPopup(QMenu& menu);
    // Another document window became the active one, or none is left.
    virtual void OnActiveChildChanged() {}
    std::vector<CommandTarget*> CommandChain() const;

private:
    // Shown again when minimised, raised above the desktop's other windows and made active.
    void BringToFront();
    QMenu* BuildMenu(const MenuItem& item, QWidget* parent);
    void FillWindowMenu(QMenu& menu);
    void ActivateChild(int index);
    // The "Select Window" list of every document window; the one chosen becomes active.
    void ChooseChild();
    void CascadeChildren();
    void ReturnKeysToActiveChild();
    void ShowDocumentMenus(bool show);
    // The items of a popup that both menus have, built from the document
    // menu's, which the frame's own menu lacks or names otherwise.
    void NoteDocumentOnlyItems(QMenu& menu, const MenuItem& documentPopup, const MenuItem& framePopup);
    void LeaveMenuBar();

    QMdiArea* mArea = nullptr;
    bool mClosing = false;
    CommandRouter mRouter;
    std::unique_ptr<AcceleratorTable> mAccelerators;
    std::vector<QMenu*> mDocumentOnlyMenus;
    std::vector<QAction*> mDocumentOnlyItems;
    // An item the two menus name otherwise: the action, its frame-menu text, its document-menu text.
    struct RenamedItem {
        QAction* action;
        QString frameText;
        QString documentText;
    };
    std::vector<RenamedItem> mRenamedItems;
};

} // namespace mfc
