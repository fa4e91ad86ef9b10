// The dialog base over QDialog: building, modal and modeless runs, controls by id, notifications and help requests.
#include "Dialog.h"

#include "CommandFailure.h"
#include "HeldKeys.h"
#include "ControlText.h"
#include "Cp1252.h"
#include "DataExchange.h"
#include "MainWindow.h"
#include "MfcConstants.h"
#include "PathText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QCursor>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace mfc {

// The Qt window of a dialog. It turns keys, the close box and help events
// into the dialog's notifications, as the dialog manager does on Windows.
// Once detached it forwards nothing, so a window deleted late cannot reach a
// dialog object that has gone.
class Dialog::Window : public QDialog {
public:
    Window(Dialog& owner, QWidget* parent) : QDialog(parent), mOwner(&owner) {}
    // Destroyed with its parent before the dialog let it go: the dialog forgets it.
    ~Window() override
    {
        // The owner is still set only when Qt deletes the window, for instance along with its
        // parent; DestroyWindow detaches it first.
        if (mOwner)
            mOwner->ForgetWindow();
    }

    void Detach() { mOwner = nullptr; }

    // QDialog::reject is not called, so the window does not close by itself. The IDCANCEL command
    // decides, and by default OnCancel ends the dialog through EndDialog.
    void reject() override
    {
        // Escape and the close box of a page belong to its sheet.
        if (mOwner && isWindow())
            mOwner->DispatchNotify(IDCANCEL, Notify::Clicked);
    }

protected:
    // F1, Escape and Enter are taken from QDialog's own handling. In a child page Escape and Enter
    // are ignored, so Qt passes them up to the parent widget.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!mOwner) {
            event->ignore();
            return;
        }
        switch (event->key()) {
        case Qt::Key_F1:
            mOwner->RequestHelp(HelpKind::HelpKey, focusWidget(), QCursor::pos().x(), QCursor::pos().y());
            return;
        case Qt::Key_Escape:
            if (isWindow())
                mOwner->DispatchNotify(IDCANCEL, Notify::Clicked);
            else
                event->ignore();
            return;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (isWindow())
                mOwner->PressDefault();
            else
                event->ignore();
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!mOwner)
            return;
        // childAt gives null over bare dialog background; the window itself then stands in, and
        // GetControlId answers 0 for it.
        QWidget* target = childAt(event->pos());
        mOwner->RequestHelp(HelpKind::ContextMenu, target ? target : this, event->globalPos().x(),
                            event->globalPos().y());
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WhatsThis && mOwner) {
            auto* help = static_cast<QHelpEvent*>(event);
            QWidget* target = childAt(help->pos());
            mOwner->RequestHelp(HelpKind::HelpKey, target ? target : this, help->globalPos().x(),
                                help->globalPos().y());
            return true;
        }
        // Accepting the query tells Qt that a click in "?" mode is answered here, although the
        // controls need not carry any What's This text.
        if (event->type() == QEvent::QueryWhatsThis) {
            event->accept();
            return true;
        }
        return QDialog::event(event);
    }

private:
    Dialog* mOwner;
};

namespace {

// Double clicks on buttons have no signal; a filter turns them into notifications.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), mOnDoubleClick(std::move(onDoubleClick)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            mOnDoubleClick();
        // The event is not consumed, so the button still handles the second press itself.
        return false;
    }

private:
    std::function<void()> mOnDoubleClick;
};

} // namespace

Dialog::Dialog() = default;

// During this destructor the virtual OnDestroy resolves to the base's empty one. A subclass whose
// OnDestroy must run has to see the window destroyed before its own destructor ends.
Dialog::~Dialog() { DestroyWindow(); }

// Answers -1 without a widget application. The code is kept in mEndCode, so it outlives the
// window, which is destroyed before the return. If the window is lost with its parent before
// EndDialog was called, the answer is the 0 set by MakeWindow.
int Dialog::DoModal(QWidget* parent)
{
    if (!HasWidgetApplication())
        return -1;
    mRunningModal = true;
    MakeWindow(GetSafeOwner(parent));
    OnInitDialog();
    // A dialog may end itself while it initialises; it then does not show.
    if (mWindow && !mEnded) {
        // Shown during a wait (a paste's), the dialog answers the keys typed into it.
        const user::KeysToModalWindow keys;
        mWindow->exec();
    }
    mRunningModal = false;
    DestroyWindow();
    return mEndCode;
}

// A dialog that ended itself in OnInitDialog stays hidden, yet the answer is true as long as its
// window exists.
bool Dialog::Create(QWidget* parent)
{
    if (!HasWidgetApplication())
        return false;
    MakeWindow(GetSafeOwner(parent));
    OnInitDialog();
    if (mWindow && !mEnded)
        mWindow->show();
    return mWindow != nullptr;
}

bool Dialog::CreateChild(QWidget* parent)
{
    if (!HasWidgetApplication() || !parent)
        return false;
    MakeWindow(parent);
    // As a plain widget the window is no longer a top-level one, so isWindow() is false and its
    // Escape and Enter go to the sheet.
    mWindow->setWindowFlags(Qt::Widget);
    OnInitDialog();
    return mWindow != nullptr;
}

void Dialog::MakeWindow(QWidget* owner)
{
    // A second run starts clean: the earlier window and its registered controls go before
    // BuildWindow registers new ones.
    DestroyWindow();
    mEndCode = 0;
    mEnded = false;
    mWindow = new Window(*this, mIndependent ? nullptr : owner);
    if (mIndependent && owner && owner->window()->windowHandle()) {
        // winId() forces the native window into being; before that windowHandle() could be null.
        // The transient parent keeps the dialog above its owner without making it a Qt child.
        mWindow->winId();
        mWindow->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    // mWindow must already be set here, because AddControl uses it as the context of its
    // connections. The caption follows, so a text set before the window existed is shown too.
    BuildWindow(*mWindow);
    SetWindowText(mCaption);
}

// The controls are deleted along with the window, so their pointers must be dropped as well.
// OnDestroy is not run on this path.
void Dialog::ForgetWindow()
{
    mWindow = nullptr;
    mControls.clear();
}

void Dialog::EndDialog(int code)
{
    // Recorded before the window test, so DoModal and Create also see an end that came during
    // OnInitDialog. A modeless window is merely hidden: its controls stay readable until
    // DestroyWindow.
    mEndCode = code;
    mEnded = true;
    if (!mWindow)
        return;
    if (mRunningModal)
        mWindow->done(code);
    else
        mWindow->hide();
}

void Dialog::DestroyWindow()
{
    if (!mWindow)
        return;
    // Runs while mWindow and mControls are still filled, so an override can read the controls.
    // Clearing mWindow afterwards makes any further call return at once, and Detach keeps the
    // window's destructor from calling ForgetWindow.
    OnDestroy();
    Window* window = std::exchange(mWindow, nullptr);
    mControls.clear();
    window->Detach();
    window->hide();
    // A window destroyed from inside one of its own notifications goes when
    // that notification has returned.
    if (mDispatchDepth > 0)
        window->deleteLater();
    else
        delete window;
}

bool Dialog::HasWindow() const { return mWindow != nullptr; }

QDialog* Dialog::GetWindow() const { return mWindow; }

// Registers the control and connects the signals of its kind; other kinds, such as labels, can
// only be looked up. Using an id again replaces the entry, but connections already made for the
// former control remain. The window must exist.
void Dialog::AddControl(int id, QWidget* control)
{
    mControls[id] = control;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, mWindow,
                         [this, id] { DispatchNotify(id, Notify::Clicked); });
        button->installEventFilter(
            new DoubleClickFilter(button, [this, id] { DispatchNotify(id, Notify::DoubleClicked); }));
        // Enter is the dialog's; a push button takes it only while it has the focus.
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        QObject::connect(list, &QListWidget::itemDoubleClicked, mWindow,
                         [this, id] { DispatchNotify(id, Notify::DoubleClicked); });
        // This signal, like the combo box's currentIndexChanged, also fires when code changes the
        // selection, so UpdateData(false) can run handlers. The textEdited signal used for edits
        // comes from the user's changes alone.
        QObject::connect(list, &QListWidget::itemSelectionChanged, mWindow,
                         [this, id] { DispatchNotify(id, Notify::SelectionChanged); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        QObject::connect(combo, &QComboBox::currentIndexChanged, mWindow,
                         [this, id] { DispatchNotify(id, Notify::SelectionChanged); });
        // The line edit exists only in an editable box, so a combo must be made editable before it
        // is registered to report EditChanged.
        if (combo->isEditable())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, mWindow,
                             [this, id] { DispatchNotify(id, Notify::EditChanged); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textEdited, mWindow,
                         [this, id] { DispatchNotify(id, Notify::EditChanged); });
    }
}

QWidget* Dialog::GetDlgItem(int id) const
{
    const auto found = mControls.find(id);
    return found == mControls.end() ? nullptr : found->second;
}

// Climbs from the widget through its parents to the first registered one. The line edit inside an
// editable combo box is not registered itself, so it yields the combo's id. Null, or reaching the
// window, gives 0.
int Dialog::GetControlId(const QWidget* widget) const
{
    for (; widget && widget != mWindow; widget = widget->parentWidget()) {
        for (const auto& [id, control] : mControls) {
            if (control == widget)
                return id;
        }
    }
    return 0;
}

void Dialog::SetDlgItemText(int id, const std::string& text) { SetControlText(GetDlgItem(id), text); }

std::string Dialog::GetDlgItemText(int id) const { return GetControlText(GetDlgItem(id)); }

void Dialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

void Dialog::ShowDlgItem(int id, bool show)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

void Dialog::SetWindowText(const std::string& text)
{
    mCaption = text;
    if (mWindow)
        mWindow->setWindowTitle(kernel::TextToQString(text));
}

std::string Dialog::GetWindowText() const { return mCaption; }

bool Dialog::UpdateData(bool saveAndValidate)
{
    if (!mWindow)
        return false;
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    // The focus goes to the refused control so the user can correct it; OnOK sees false and leaves
    // the dialog open.
    if (dx.Failed()) {
        if (QWidget* control = GetDlgItem(dx.FailedControl()))
            control->setFocus();
        return false;
    }
    return true;
}

void Dialog::SendCommand(int id, Notify notify) { DispatchNotify(id, notify); }

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnCommand(int id, Notify notify)
{
    // Mapped handlers come first, so mapping IDOK or IDCANCEL replaces OnOK or OnCancel. Without a
    // mapping only Clicked has a default reaction.
    const auto found = mHandlers.find({id, notify});
    if (found != mHandlers.end()) {
        found->second();
        return true;
    }
    if (notify != Notify::Clicked)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnDestroy() {}

bool Dialog::OnHelpRequest(const HelpRequest&) { return false; }

QHBoxLayout* Dialog::MakeButtonRow(QDialog& window, std::initializer_list<ButtonSpec> buttons)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes up the spare width, which pushes the buttons to the right.
    row->addStretch();
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(cp1252::ToQString(spec.text), &window);
        row->addWidget(button);
        AddControl(spec.id, button);
    }
    return row;
}

// One handler per pair of id and notification; mapping again replaces it. The map does not depend
// on the window, so handlers may be set before it is made and serve later runs too.
void Dialog::MapNotify(int id, Notify notify, std::function<void()> handler)
{
    mHandlers[{id, notify}] = std::move(handler);
}

void Dialog::DispatchNotify(int id, Notify notify)
{
    // A count rather than a flag, since a handler may call SendCommand and nest. While it is above
    // 0, DestroyWindow defers the deletion, because a window's event may still be on the stack.
    ++mDispatchDepth;
    // A dialog's button runs a command like a menu's: its failure is reported.
    RunReportingFailure([&] { OnCommand(id, notify); });
    --mDispatchDepth;
}

void Dialog::PressDefault()
{
    // A focused push button wins over the default one, so Enter on Cancel cancels.
    if (auto* push = qobject_cast<QPushButton*>(mWindow ? mWindow->focusWidget() : nullptr)) {
        push->click();
        return;
    }
    // Enter presses the default button; with none the dialog still gets IDOK.
    const QWidget* control = GetDlgItem(mDefaultId);
    // A disabled default button swallows Enter, just as it would ignore a click.
    if (control && !control->isEnabled())
        return;
    DispatchNotify(mDefaultId, Notify::Clicked);
}

void Dialog::RequestHelp(HelpKind kind, QWidget* target, int screenX, int screenY)
{
    HelpRequest request;
    request.kind = kind;
    request.controlId = GetControlId(target);
    request.screenX = screenX;
    request.screenY = screenY;
    OnHelpRequest(request);
}

} // namespace mfc
