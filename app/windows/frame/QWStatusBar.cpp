// The status bar over QStatusBar with a progress bar that takes it over during long operations.
#include "QWStatusBar.h"

#include "CmdUI.h"
#include "CommandTarget.h"
#include "Cp1252.h"
#include "PathText.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace {

// The indicators' texts, as the keys they stand for.
const char* IndicatorText(std::int32_t id)
{
    // Ids not listed start as empty labels, filled later through SetPaneText or an update handler.
    switch (id) {
    case 59137: return "CAP";
    case 59138: return "NUM";
    case 59139: return "SCRL";
    case 59140: return "OVR";
    default: return "";
    }
}

// The update request of one pane: its text and whether it is enabled.
class PaneCmdUI : public mfc::CmdUI {
public:
    PaneCmdUI(QLabel& label, int id) : CmdUI(id), mLabel(label) {}

protected:
    void DoEnable(bool enable) override { mLabel.setEnabled(enable); }
    // A label has no check or radio mark, so these two requests are dropped.
    void DoSetCheck(int) override {}
    void DoSetRadio(bool) override {}
    void DoSetText(const std::string& text) override { mLabel.setText(cp1252::ToQString(text)); }

private:
    QLabel& mLabel;
};

} // namespace

// With value 30 of 200 the percentage is 15, so a channel of 120 becomes 135 and one of 250 stops
// at 255. The product is taken in 64 bits because a large value times 100 would overflow 32; a
// negative value is clamped to 0.
QWRgb ProgressBarColour(const QWRgb& highlight, std::int32_t value, std::int32_t upper)
{
    // A range of 0 would divide by zero; it has nothing done.
    const std::int64_t percent =
        upper > 0 ? std::clamp<std::int64_t>(static_cast<std::int64_t>(value % upper) * 100 / upper, 0, 100) : 0;
    const auto brighten = [percent](int channel) { return static_cast<int>(std::min<std::int64_t>(channel + percent, 255)); };
    return {brighten(highlight.red), brighten(highlight.green), brighten(highlight.blue)};
}

QWStatusBar::QWStatusBar() = default;

QWStatusBar::~QWStatusBar() = default;

bool QWStatusBar::Create(QMainWindow& frame, const std::vector<std::int32_t>& paneIds)
{
    // Kept because StartProgress replaces the panes and StopProgress rebuilds them from this list.
    mIds = paneIds;
    auto* bar = new QStatusBar(&frame);
    bar->setObjectName(QStringLiteral("statusBar%1").arg(kStatusBarId));
    bar->setSizeGripEnabled(true);
    frame.setStatusBar(bar);
    bar->hide();
    // Must be set before SetPanes, which makes its labels as children of the bar. The frame owns
    // the bar, and the QPointer turns null when Qt deletes it.
    mBar = bar;
    SetPanes(paneIds);
    auto* progress = new QProgressBar(bar);
    progress->setTextVisible(false);
    progress->hide();
    mProgress = progress;
    return true;
}

void QWStatusBar::SetPanes(const std::vector<std::int32_t>& ids)
{
    ClearPanes();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* label = new QLabel(mBar);
        label->setText(QString::fromLatin1(IndicatorText(ids[i])));
        // Room for six wide letters keeps the small panes from shifting as their texts change. The
        // first pane has no minimum, as it takes the space left over.
        label->setMinimumWidth(i == 0 ? 0 : label->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXX")));
        if (i == 0)
            mBar->addWidget(label, 1);
        else
            mBar->addPermanentWidget(label);
        // A child added to a parent already on screen stays hidden until shown, as happens when
        // panes are swapped for a progress display.
        label->show();
        mPanes.push_back({ids[i], label});
    }
}

void QWStatusBar::ClearPanes()
{
    for (const Pane& pane : mPanes) {
        // removeWidget only hides the label and takes it out of the layout, so it is deleted
        // separately. Label pointers from FindPane do not outlive this call.
        mBar->removeWidget(pane.label);
        delete pane.label;
    }
    mPanes.clear();
}

QLabel* QWStatusBar::FindPane(std::int32_t id) const
{
    const auto at = std::find_if(mPanes.begin(), mPanes.end(), [id](const Pane& pane) { return pane.id == id; });
    return at == mPanes.end() ? nullptr : at->label;
}

void QWStatusBar::StartProgress(const std::string& text, std::int32_t maximum)
{
    if (!mBar)
        return;
    // Read before the bar is shown, so that StopProgress can hide it again if it was hidden.
    mWasVisible = mBar->isVisible();
    mBar->show();
    // The usual panes are gone until StopProgress, so SetPaneText for their ids does nothing
    // meanwhile. SetProgressText needs this new pane and must come after.
    SetPanes({kProgressTextPane});
    mInProgress = true;
    SetProgressText(text);
    // A negative maximum counts as 0, and QProgressBar shows a range of 0 to 0 as a busy
    // indicator.
    mProgress->setRange(0, std::max(maximum, 0));
    mBar->addWidget(mProgress, 1);
    mProgress->setValue(0);
    mProgress->show();
    mProgress->raise();
    ShowProgressValue(0);
}

void QWStatusBar::SetProgressText(const std::string& text)
{
    if (QLabel* pane = FindPane(kProgressTextPane))
        pane->setText(kernel::TextToQString(text));
}

void QWStatusBar::ShowProgressValue(std::int32_t value)
{
    if (!mProgress)
        return;
    const int upper = mProgress->maximum();
    // Values past the maximum start over, since QProgressBar ignores those out of range: with a
    // maximum of 100, 100 stays, 101 gives 0 and 250 gives 48. The sum is 64-bit because the
    // largest int plus 1 would overflow.
    mProgress->setValue(upper >= 0 ? static_cast<int>(value % (static_cast<std::int64_t>(upper) + 1)) : 0);
    // Taken from the application's palette, not the progress bar's own, which already holds the
    // last brightened colour and would grow brighter with every call.
    const QColor base = QApplication::palette().color(QPalette::Highlight);
    const QWRgb colour = ProgressBarColour({base.red(), base.green(), base.blue()}, value, upper);
    QPalette palette = mProgress->palette();
    palette.setColor(QPalette::Highlight, QColor(colour.red, colour.green, colour.blue));
    mProgress->setPalette(palette);
}

void QWStatusBar::StopProgress()
{
    if (!mBar)
        return;
    mProgress->hide();
    // Taken out of the layout but kept as a hidden child of the bar, ready for the next
    // StartProgress.
    mBar->removeWidget(mProgress);
    mInProgress = false;
    // The labels are new: the message pane is empty until someone writes to it, and the others
    // wait for the next UpdateCommandUI.
    SetPanes(mIds);
    mBar->setVisible(mWasVisible);
}

void QWStatusBar::Show(bool show)
{
    if (mBar)
        mBar->setVisible(show);
}

bool QWStatusBar::IsVisible() { return mBar && mBar->isVisible(); }

std::string QWStatusBar::GetText()
{
    // The first pane is the message pane, or the progress text while an operation runs.
    QLabel* pane = mPanes.empty() ? nullptr : mPanes.front().label;
    return pane ? cp1252::FromQString(pane->text()) : std::string();
}

void QWStatusBar::SetPaneText(std::int32_t id, const std::string& text)
{
    if (QLabel* pane = FindPane(id))
        pane->setText(kernel::TextToQString(text));
}

std::string QWStatusBar::GetPaneText(std::int32_t id) const
{
    QLabel* pane = FindPane(id);
    return pane ? cp1252::FromQString(pane->text()) : std::string();
}

bool QWStatusBar::IsPaneEnabled(std::int32_t id) const
{
    QLabel* pane = FindPane(id);
    return pane && pane->isEnabled();
}

void QWStatusBar::UpdateCommandUI(mfc::CommandRouter& router)
{
    // During progress the only pane is the progress text, which is no command's to update.
    if (!mBar || mInProgress)
        return;
    for (const Pane& pane : mPanes) {
        // The message pane is written through SetPaneText, not by an update handler.
        if (pane.id == 0)
            continue;
        PaneCmdUI ui(*pane.label, pane.id);
        router.Update(ui, true);
    }
}

std::unique_ptr<QWStatusBar> QWStatusBarFactory::NewStatusBar() { return std::make_unique<QWStatusBar>(); }
