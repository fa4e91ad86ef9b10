// The Reformat dialog.
#include "QWAVReformatDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QSAVAppPrefs.h"
#include "QWAVElementRules.h"
#include "QWAVReformatControls.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

using C = QWAVReformatControls;

// Tells the dialog about moves, resizes and activation of its window.
class WindowWatcher : public QObject {
public:
    WindowWatcher(std::function<void()> moved, std::function<void()> activated)
        : mMoved(std::move(moved)), mActivated(std::move(activated))
    {
    }

protected:
    // Only listens: the base filter returns false, so the event still goes on to the window after
    // the callback has run.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            mMoved();
            break;
        case QEvent::WindowActivate:
            mActivated();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mMoved;
    std::function<void()> mActivated;
};

} // namespace

QWAVReformatDialog::QWAVReformatDialog(QWAVActiveWindowFinder activeWindow, QSAVAppPrefs* prefs)
    : mActiveWindow(std::move(activeWindow)), mPrefs(prefs)
{
    SetWindowText("Reformat");
    MapCommand(C::kPrevious, [this] { OnArrow(false); });
    MapCommand(C::kNext, [this] { OnArrow(true); });
    // Each handler keeps a reference to its row of the table, which holds because kElementButtons
    // is a static array and outlives the dialog.
    for (const auto& button : C::kElementButtons)
        MapCommand(button.id, [this, &button] { OnElement(button.elementID, button.sceneStart); });
    MapCommand(C::kDelete, [this] { OnDelete(); });
}

QWAVReformatDialog::~QWAVReformatDialog()
{
    // The watcher goes before the window it watches can send it anything more.
    if (QDialog* window = GetWindow(); window && mWatcher)
        window->removeEventFilter(mWatcher.get());
}

const mfc::HelpTable& QWAVReformatDialog::GetHelpIDs()
{
    // Built on the first call and shared by all instances.
    static const mfc::HelpTable table = {
        {C::kShot, kSpellingHelpBase + 65},     {C::kCharacter, kSpellingHelpBase + 66},
        {C::kDialogue, kSpellingHelpBase + 67}, {C::kParenthetical, kSpellingHelpBase + 68},
        {C::kDelete, kSpellingHelpBase + 69},   {C::kPrevious, kSpellingHelpBase + 71},
        {C::kNext, kSpellingHelpBase + 70},     {mfc::IDOK, kSpellingHelpBase + 72},
        {0, 0},
    };
    return table;
}

void QWAVReformatDialog::SetTakesKeysWhenShown(bool takesKeys)
{
    // Kept even without a window, since BuildWindow and OnInitDialog read it when one is made.
    mTakesKeys = takesKeys;
    QDialog* window = GetWindow();
    if (!window)
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating, !takesKeys);
    // The widget hands the attribute to its native window only when it makes
    // it: one made before (the dialog closed and shown again) is told itself.
    if (QWindow* native = window->windowHandle())
        native->setProperty("_q_showWithoutActivating", !takesKeys);
}

void QWAVReformatDialog::BuildWindow(QDialog& window)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating, !mTakesKeys);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Reformat %s as"), &window);
    // An element name that happens to look like markup is then shown letter for letter.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    AddControl(C::kLabel, label);

    auto* arrows = new QHBoxLayout;
    layout->addLayout(arrows);
    // The ampersand makes the arrow heads themselves the shortcut keys, Alt+< and Alt+>.
    for (const auto& [id, text] : {std::pair{C::kPrevious, "&<----"}, std::pair{C::kNext, "----&>"}}) {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        arrows->addWidget(button);
        AddControl(id, button);
    }
    auto* elements = new QGridLayout;
    layout->addLayout(elements);
    // Counts cells, not rows: row / 2 is the grid's row and row % 2 its column. The five element
    // buttons take cells 0 to 4, so Parenthetical (4) stands at row 2, column 0, and Delete (5)
    // beside it at row 2, column 1.
    int row = 0;
    for (const auto& b : C::kElementButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), &window);
        elements->addWidget(button, row / 2, row % 2);
        ++row;
        AddControl(b.id, button);
    }
    auto* remove = new QPushButton(QStringLiteral("De&lete"), &window);
    elements->addWidget(remove, row / 2, row % 2);
    AddControl(C::kDelete, remove);
    // Close carries IDOK, so pressing it ends in OnOK.
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "Cl&ose"}}));
}

bool QWAVReformatDialog::OnInitDialog()
{
    QWContextHelpDialog::OnInitDialog();
    PlaceWindow();
    // Shown without the keys, the dialog selects the paragraph once the writer turns to it: a
    // paragraph selected at once would go with the first key typed into the script.
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    if (window && mTakesKeys)
        SelectParagraph(*window);
    UpdateArrows();
    // Installed last, with the window placed and the arrows set. From here on moves and resizes
    // reach StoreLocation, and each activation runs OnActivate.
    mWatcher = std::make_unique<WindowWatcher>([this] { StoreLocation(); }, [this] { OnActivate(); });
    GetWindow()->installEventFilter(mWatcher.get());
    return true;
}

// Before it shows, and before it selects anything: the selection is kept
// clear of where the dialog stands.
void QWAVReformatDialog::PlaceWindow()
{
    QDialog* window = GetWindow();
    // An empty rectangle stands for no stored place, with or without preferences, and leads on to
    // the placing beside the script.
    const QSRect stored = mPrefs ? mPrefs->GetReformatWindowLocation() : QSRect();
    if (!stored.IsEmpty()) {
        window->move(stored.left, stored.top);
        window->resize(stored.width, stored.height);
        return;
    }
    QWAVDialogWindowSite* site = mActiveWindow ? mActiveWindow() : nullptr;
    const QScreen* screen = window->screen();
    if (!site || !screen)
        return;
    // Centred over the frame, as a dialog shows by itself, it would stand
    // over the paragraphs it works on.
    window->adjustSize();
    // The size must be settled by now, because PlaceBesideScript works out the corner from
    // window->size().
    const QSRect frame = site->GetWindowRectOnScreen();
    const QSRect client = site->GetClientRectOnScreen();
    window->move(PlaceBesideScript(QRect(frame.left, frame.top, frame.width, frame.height),
                                   QRect(client.left, client.top, client.width, client.height), window->size(),
                                   screen->availableGeometry()));
}

void QWAVReformatDialog::DoDataExchange(mfc::DataExchange& dx)
{
    // Data goes one way, from the script to the dialog: the buttons act at once, so there is
    // nothing to save.
    if (dx.IsSaving())
        return;
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    if (!window) {
        SetDlgItemText(C::kLabel, "");
        EnableElementButtons(false);
        return;
    }
    SetDlgItemText(C::kLabel, C::Label(window->GetSelectionElementName(), window->IsFocusedSceneStart()));
    const QSAVFieldRulesMgr& rules = window->GetFieldRulesMgr();
    // An element the format's rules do not show gets a greyed button. Delete belongs to no element
    // and keeps the state EnableElementButtons gave it.
    for (const auto& b : C::kElementButtons)
        EnableDlgItem(b.id, IsBodyElementShown(rules, b.elementID));
}

void QWAVReformatDialog::EnableElementButtons(bool enable)
{
    for (const auto& b : C::kElementButtons)
        EnableDlgItem(b.id, enable);
    EnableDlgItem(C::kDelete, enable);
}

void QWAVReformatDialog::UpdateArrows()
{
    // With no active window both flags stay false and both arrows are greyed.
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    bool previous = false;
    bool next = false;
    // Without a selected field the arrows keep what they showed.
    if (window && !window->GetParagraphNeighbours(previous, next))
        return;
    EnableDlgItem(C::kPrevious, previous);
    EnableDlgItem(C::kNext, next);
}

void QWAVReformatDialog::SelectParagraph(QWAVDialogWindowSite& window)
{
    // Must be read before SelectParagraph below replaces it.
    const QSAVSelectionList before = window.GetSelection();
    // Turned to again with its own selection still standing, the writer's
    // is the one from before that.
    const bool own = mSelectedIn == &window && mSelectedByDialog && *mSelectedByDialog == before;
    {
        const QWAVScrollClearArea clear(window, GetWindow());
        window.SelectParagraph();
    }
    if (!own)
        mWritersSelection = before;
    mSelectedIn = &window;
    mSelectedByDialog = window.GetSelection();
}

void QWAVReformatDialog::PutBackWritersSelection()
{
    // mSelectedIn is only compared with the active window, never followed, as its script may have
    // been closed since. A selection changed in the meantime no longer matches and is left alone.
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    if (window && window == mSelectedIn && mWritersSelection && mSelectedByDialog &&
        window->GetSelection() == *mSelectedByDialog)
        window->PutBackSelection(*mWritersSelection);
    // Forgotten whether or not it was put back, so closing again cannot restore an old selection.
    mSelectedIn = nullptr;
    mWritersSelection.reset();
    mSelectedByDialog.reset();
}

void QWAVReformatDialog::OnOK()
{
    PutBackWritersSelection();
    QWContextHelpDialog::OnOK();
}

// Does the same as OnOK: reformatting and deleting happen at the click, so there is nothing here
// to take back.
void QWAVReformatDialog::OnCancel()
{
    PutBackWritersSelection();
    QWContextHelpDialog::OnCancel();
}

QPoint PlaceBesideScript(const QRect& window, const QRect& script, const QSize& dialog, const QRect& screen)
{
    constexpr int kGap = 8;
    // QRect's right() is left + width - 1, hence the + 1. A window at 0 and 1000 wide gives 1008;
    // with a 200 wide dialog that ends at 1208, which fits a 1920 wide screen.
    int left = window.right() + 1 + kGap;
    // With the window 1800 wide the dialog would end at 2008, past 1920. A script area ending at
    // 1780 then gives 1780 - 8 - 200 = 1572.
    if (left + dialog.width() > screen.right() + 1)
        left = script.right() + 1 - kGap - dialog.width();
    // The outer max wins: a dialog larger than the screen lines up with its left and top edges and
    // runs over on the right and bottom.
    left = std::max(screen.left(), std::min(left, screen.right() + 1 - dialog.width()));
    const int top = std::max(screen.top(), std::min(script.top(), screen.bottom() + 1 - dialog.height()));
    return QPoint(left, top);
}

void QWAVReformatDialog::OnActivate()
{
    if (!HasWindow())
        return;
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    // A selection of several ranges stays as the writer made it; selecting the paragraph would
    // replace it.
    if (window && window->GetFocusedSelectionRangeCount() <= 1)
        SelectParagraph(*window);
    FollowActiveWindow();
}

void QWAVReformatDialog::FollowActiveWindow()
{
    if (!HasWindow())
        return;
    UpdateArrows();
    // Must come before UpdateData. This enables all the element buttons alike, then DoDataExchange
    // greys those the format does not show; the other way round they would come back enabled.
    EnableElementButtons(mActiveWindow && mActiveWindow());
    UpdateData(false);
}

void QWAVReformatDialog::OnArrow(bool next)
{
    // The writer walks on with the dialog: the selection is the writer's now.
    mSelectedByDialog.reset();
    if (QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr) {
        const QWAVScrollClearArea clear(*window, GetWindow());
        if (next)
            window->SelectNextParagraph();
        else
            window->SelectPreviousParagraph();
    }
    // The step may have reached the first or last paragraph, so the arrows are worked out again.
    UpdateArrows();
    UpdateData(false);
}

void QWAVReformatDialog::OnElement(const char* elementID, bool sceneStart)
{
    mSelectedByDialog.reset();
    if (QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr) {
        const QWAVScrollClearArea clear(*window, GetWindow());
        window->ReformatSelection(elementID, true, sceneStart);
    }
    // The paragraph's element may have changed, and the label names it.
    UpdateData(false);
}

void QWAVReformatDialog::OnDelete()
{
    mSelectedByDialog.reset();
    QWAVDialogWindowSite* window = mActiveWindow ? mActiveWindow() : nullptr;
    if (!window)
        return;
    {
        const QWAVScrollClearArea clear(*window, GetWindow());
        // Widens the selection to the whole paragraph, so that Clear removes all of it and not
        // just what was selected.
        window->SelectParagraph();
        window->Clear();
    }
    UpdateData(false);
    {
        // Deleting moves on to the next paragraph, so pressing Delete again takes that one; the
        // arrows and label are then refreshed for it.
        const QWAVScrollClearArea clear(*window, GetWindow());
        window->SelectNextParagraph();
    }
    UpdateArrows();
    UpdateData(false);
}

void QWAVReformatDialog::StoreLocation()
{
    // The place of the frame and the size of the inside, as the window is put back.
    if (QDialog* window = GetWindow(); mPrefs && window)
        mPrefs->SetReformatWindowLocation(QSRect(window->x(), window->y(), window->width(), window->height()));
}

void ShowReformatDialog(std::unique_ptr<QWAVReformatDialog>& dialog, const QWAVActiveWindowFinder& activeWindow,
                        QSAVAppPrefs* prefs, QWidget* parent, bool takeKeys)
{
    if (!dialog) {
        dialog = std::make_unique<QWAVReformatDialog>(activeWindow, prefs);
        // Must precede Create, which builds the window and decides by this flag whether to select
        // a paragraph.
        dialog->SetTakesKeysWhenShown(takeKeys);
        dialog->Create(parent);
        return;
    }
    // Read before Create and show() below, which would change the answer.
    const bool shown = dialog->HasWindow() && dialog->GetWindow()->isVisible();
    dialog->SetTakesKeysWhenShown(takeKeys);
    // The dialog object can outlive its window; the window is then made anew.
    if (!dialog->HasWindow() && !dialog->Create(parent))
        return;
    dialog->GetWindow()->show();
    dialog->GetWindow()->raise();
    if (!takeKeys) {
        dialog->FollowActiveWindow();
        return;
    }
    // Shown already (after an import), it is not shown again: the command activates it itself.
    if (shown)
        dialog->GetWindow()->activateWindow();
    // Called directly, since a window that is active already gets no activation event. Should the
    // event come too, the second run finds the dialog's own selection and keeps the writer's.
    dialog->OnActivate();
}
