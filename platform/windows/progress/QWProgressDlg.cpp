// The progress dialogs: owner disabling, message processing, the bar and percentage, Cancel.
#include "QWProgressDlg.h"

#include "MainWindow.h"
#include "MfcConstants.h"
#include "WinApp.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Shows progress while a long operation keeps the event loop from running, so it is the reports
// themselves that let the window repaint and Cancel arrive. Create disables the owner and makes
// the window, reports run waiting events through ProcessPendingMessages, and DestroyWindow gives
// the owner back. The measured dialog keeps its total in a QWProgressMeter and draws the bar and
// text from it, while the other one only runs events. Cancel is kept in mCancelled and stops
// nothing by itself: the work has to ask WasCancelled.
QWBaseProgressDlg::QWBaseProgressDlg()
{
    SetIndependentOfOwner();
    Subscribe();
}

QWBaseProgressDlg::~QWBaseProgressDlg() { DestroyWindow(); }

bool QWBaseProgressDlg::Create(QWidget* parent)
{
    mOwner = mfc::GetSafeOwner(parent);
    // Only an owner that was enabled is disabled and remembered, so one that was already disabled
    // for another reason stays so when this dialog goes.
    if (mOwner && mOwner->isEnabled()) {
        mOwner->setEnabled(false);
        mDisabledOwner = true;
    }
    if (mfc::Dialog::Create(mOwner))
        return true;
    if (mDisabledOwner && mOwner)
        mOwner->setEnabled(true);
    mDisabledOwner = false;
    return false;
}

void QWBaseProgressDlg::DestroyWindow()
{
    // The owner is enabled before the window goes, since Windows would otherwise activate some
    // other window. The QPointer is null if the owner was deleted first, and lowering the flag
    // lets the derived and base destructors both call this.
    if (mDisabledOwner && mOwner)
        mOwner->setEnabled(true);
    mDisabledOwner = false;
    mfc::Dialog::DestroyWindow();
}

void QWBaseProgressDlg::SetMessage(const std::string& text)
{
    SetDlgItemText(GetMessageControl(), text);
    // A window shows before its first message is set: laid out for none, it cut a longer one.
    // It grows to the message, and does not shrink back for a shorter step's message.
    if (QDialog* window = GetWindow()) {
        // Activating the layout first makes the size hint below count the new text.
        if (QLayout* layout = window->layout())
            layout->activate();
        window->resize(window->size().expandedTo(window->sizeHint()));
    }
}

void QWBaseProgressDlg::ProcessPendingMessages()
{
    // The timer is invalid until its first start, so the first report runs events at once.
    if (mSincePump.isValid() && mSincePump.elapsed() < kPumpMilliseconds)
        return;
    mfc::PumpWaitingEvents();
    // The interval starts after the events have run, so time spent in slow handlers does not use
    // it up.
    mSincePump.start();
}

QWProgressDlg::QWProgressDlg(bool cancellable) : mCancellable(cancellable) {}

QWProgressDlg::~QWProgressDlg() { DestroyWindow(); }

void QWProgressDlg::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* message = new QLabel(&window);
    message->setMinimumWidth(280);
    auto* percent = new QLabel(&window);
    auto* bar = new QProgressBar(&window);
    bar->setTextVisible(false);
    layout->addWidget(message);
    layout->addWidget(bar);
    layout->addWidget(percent, 0, Qt::AlignHCenter);
    AddControl(kMessageText, message);
    AddControl(kPercentText, percent);
    AddControl(kProgressBar, bar);
    if (mCancellable) {
        auto* cancel = new QPushButton("Cancel", &window);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        AddControl(mfc::IDCANCEL, cancel);
    }
}

bool QWProgressDlg::OnInitDialog()
{
    auto* bar = GetItem<QProgressBar>(kProgressBar);
    bar->setRange(0, 100);
    bar->setValue(0);
    return true;
}

void QWProgressDlg::OnCancel()
{
    // Nothing in this class lowers the mark again, so later questions keep answering true.
    if (mCancellable)
        mCancelled = true;
}

void QWProgressDlg::SetRange(std::int32_t first, std::int32_t last) { mMeter.SetRange(first, last); }

void QWProgressDlg::Increment(std::int32_t amount)
{
    mMeter.Increment(amount);
    // The meter already holds the new total and SetPosition only displays it; calling SetPosition
    // directly leaves the total unchanged.
    SetPosition(mMeter.GetTotal());
}

void QWProgressDlg::MoveTo(std::int32_t position)
{
    mMeter.MoveTo(position);
    SetPosition(mMeter.GetTotal());
}

void QWProgressDlg::SetPosition(std::int64_t value)
{
    // Events run at this point even if the percentage stays the same, so Cancel is still heard;
    // the controls are looked up afterwards.
    ProcessPendingMessages();
    const std::int32_t percent = mMeter.PercentOf(value);
    if (auto* bar = GetItem<QProgressBar>(kProgressBar))
        bar->setValue(QWProgressMeter::BarPosition(percent));
    const std::string text = QWProgressMeter::PercentText(percent);
    // Many reports fall within one percent: of 100,000 steps, 1500 and 1900 both read "1%", and
    // the label is left alone.
    if (GetDlgItemText(kPercentText) != text)
        SetDlgItemText(kPercentText, text);
}

QWIndetProgressDlg::QWIndetProgressDlg() = default;

QWIndetProgressDlg::~QWIndetProgressDlg() { DestroyWindow(); }

bool QWIndetProgressDlg::WasCancelled()
{
    ProcessPendingMessages();
    // Reading the mark lowers it, so one press is answered true once.
    return std::exchange(mCancelled, false);
}

void QWIndetProgressDlg::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* message = new QLabel(&window);
    message->setMinimumWidth(280);
    // A bar without range runs its busy animation by itself.
    auto* animation = new QProgressBar(&window);
    animation->setRange(0, 0);
    animation->setTextVisible(false);
    auto* cancel = new QPushButton("Cancel", &window);
    layout->addWidget(message);
    layout->addWidget(animation);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    AddControl(kMessageText, message);
    AddControl(kAnimation, animation);
    AddControl(mfc::IDCANCEL, cancel);
}

void QWIndetProgressDlg::OnCancel()
{
    mCancelled = true;
    EndDialog(mfc::IDCANCEL);
}
