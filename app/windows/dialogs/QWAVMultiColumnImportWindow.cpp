// The Import window of the RTF import.
#include "QWAVMultiColumnImportWindow.h"

#include "Cp1252.h"
#include "MfcConstants.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

using W = QWAVMultiColumnImportWindow;

// The combo box entries, in index order, and the element each maps to.
const std::pair<const char*, const char*> kChoices[] = {{"Video Column", "V"}, {"Audio Column", "D"}, {"Skip", ""}};

// Gives the combo index for an element: "V" is 0, "D" is 1, and anything else, the empty string
// included, is 2 for Skip. The numbers must follow the order of kChoices, which OnComboChanged
// uses for the way back.
int ChoiceOf(const std::string& elementID)
{
    if (elementID == "V")
        return 0;
    return elementID == "D" ? 1 : 2;
}

// A wheel turn anywhere in the window scrolls the columns.
class WheelFilter : public QObject {
public:
    explicit WheelFilter(std::function<void(int)> scroll) : mScroll(std::move(scroll)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        // Only the sign counts: a delta of 120 or of 240 both scroll one column left. A purely
        // sideways turn has 0 here and scrolls nothing.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Away from the user is to the left.
        if (delta != 0)
            mScroll(delta > 0 ? -1 : 1);
        // The event ends here, so the watched widget does not scroll as well.
        return true;
    }

private:
    std::function<void(int)> mScroll;
};

} // namespace

QWAVMultiColumnImportWindow::QWAVMultiColumnImportWindow()
{
    SetWindowText("Import");
    // Each handler keeps its own k, the place on screen; OnComboChanged adds the first column to
    // get the column of the row.
    for (int k = 0; k < kVisibleColumns; ++k)
        MapNotify(kCombos[k], mfc::Notify::SelectionChanged, [this, k] { OnComboChanged(k); });
    // Apply closes with IDOK just as Next does, so the caller must tell them apart by mChoice.
    // Unlike Next, it leaves the first column where it is.
    MapCommand(kApply, [this] {
        mChoice = kImportMappingApply;
        EndDialog(mfc::IDOK);
    });
}

QWAVMultiColumnImportWindow::~QWAVMultiColumnImportWindow()
{
    // The filter calls back into this object, so it comes off before the window is torn down.
    // Either can be absent: the filter is made only in OnInitDialog.
    if (QDialog* window = GetWindow(); window && mWheel)
        window->removeEventFilter(mWheel.get());
    // Done here, while this class's members still exist for the handlers to use.
    DestroyWindow();
}

void QWAVMultiColumnImportWindow::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* intro = new QLabel(QStringLiteral("Text from each column of the imported script is displayed below.\n"
                                            "Choose Video Column, Audio Column, or Skip for each column of text."),
                             &window);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int k = 0; k < kVisibleColumns; ++k) {
        auto* combo = new QComboBox(&window);
        for (const auto& [text, element] : kChoices)
            combo->addItem(QString::fromLatin1(text));
        auto* text = new QTextEdit(&window);
        text->setReadOnly(true);
        grid->addWidget(combo, 0, k);
        grid->addWidget(text, 1, k);
        AddControl(kCombos[k], combo);
        AddControl(kTexts[k], text);
    }
    auto* scrollBar = new QScrollBar(Qt::Horizontal, &window);
    // Qt sends this signal after moving the slider position but before taking it over as the
    // value, so the handler can still correct the position. With the bar as context, the
    // connection ends when the bar does.
    QObject::connect(scrollBar, &QScrollBar::actionTriggered, scrollBar, [this](int action) { OnScrollAction(action); });
    layout->addWidget(scrollBar);
    AddControl(kScrollBar, scrollBar);
    layout->addLayout(
        MakeButtonRow(window, {{mfc::IDCANCEL, "Cancel Import"}, {kApply, "&Apply"}, {mfc::IDOK, "&Next"}}));
}

bool QWAVMultiColumnImportWindow::OnInitDialog()
{
    mfc::Dialog::OnInitDialog();
    mWheel = std::make_unique<WheelFilter>([this](int step) { ScrollColumns(step); });
    GetWindow()->installEventFilter(mWheel.get());
    for (int id : kTexts)
        GetDlgItem(id)->installEventFilter(mWheel.get());
    // Rows set before the window existed were not drawn, so the controls are filled now.
    Refresh();
    return true;
}

std::int32_t QWAVMultiColumnImportWindow::Run()
{
    QDialog* window = GetWindow();
    if (!window)
        return kImportMappingCancel;
    // Cancel is the answer unless a button sets another, so a window closed in some other way
    // counts as cancelled.
    mChoice = kImportMappingCancel;
    // Set before exec shows the window, because Qt applies a change of modality to a visible
    // window only when it is shown again.
    window->setWindowModality(Qt::ApplicationModal);
    // The window stays between rows; hiding it ends the loop.
    window->exec();
    window->setWindowModality(Qt::NonModal);
    return mChoice;
}

void QWAVMultiColumnImportWindow::SetRow(const std::vector<std::string>& cells)
{
    QSAVMultiColumnImportWindowImp::SetRow(cells);
    // MaxFirstColumn counts mCells, so the base takes the row first. Going from nine cells
    // scrolled to column 4 to a row of six, the limit drops from 4 to 1 and the view moves back to
    // 1.
    mFirstColumn = std::min(mFirstColumn, static_cast<std::int32_t>(MaxFirstColumn()));
    Refresh();
}

void QWAVMultiColumnImportWindow::SetTitle(const std::string& title) { SetWindowText(title); }

void QWAVMultiColumnImportWindow::Hide()
{
    if (QDialog* window = GetWindow())
        window->hide();
}

void QWAVMultiColumnImportWindow::OnOK()
{
    // Set before EndDialog, which ends the loop in Run; Run then returns this value.
    mChoice = kImportMappingNext;
    ResetFirstColumn();
    EndDialog(mfc::IDOK);
}

void QWAVMultiColumnImportWindow::OnCancel()
{
    mChoice = kImportMappingCancel;
    EndDialog(mfc::IDCANCEL);
}

int QWAVMultiColumnImportWindow::MaxFirstColumn() const
{
    // Seven cells give 2, so the last view shows columns 2 to 6. Three cells would give -2 and are
    // held at 0.
    return std::max(0, static_cast<int>(mCells.size()) - kVisibleColumns);
}

void QWAVMultiColumnImportWindow::Refresh()
{
    // SetRow can come before the window is created; OnInitDialog refreshes again then.
    if (!HasWindow())
        return;
    const int cells = static_cast<int>(mCells.size());
    for (int k = 0; k < kVisibleColumns; ++k) {
        const int column = mFirstColumn + k;
        auto* combo = GetItem<QComboBox>(kCombos[k]);
        // Without the blocker, setting the index would count as the user's choice and reach
        // OnComboChanged.
        const QSignalBlocker quiet(combo);
        // Reads mMapping by the cell's index, so it must have an entry for each cell. A place
        // beyond the row shows the first entry, which is not stored.
        combo->setCurrentIndex(column < cells ? ChoiceOf(mMapping[static_cast<std::size_t>(column)]) : 0);

        auto* text = GetItem<QTextEdit>(kTexts[k]);
        const bool shown = column < cells && !mCells[static_cast<std::size_t>(column)].empty();
        // An empty cell and a place beyond the row look alike: the placeholder text, disabled.
        text->setPlainText(cp1252::ToQString(shown ? mCells[static_cast<std::size_t>(column)] : kEmptyCellText));
        text->setEnabled(shown);
    }
    auto* scrollBar = GetItem<QScrollBar>(kScrollBar);
    const QSignalBlocker quiet(scrollBar);
    const bool scrolls = cells > kVisibleColumns;
    // The bar counts the last visible column from one. Eight cells give the range 5 to 8, and a
    // first column of 0 to 3 sets it to 5 to 8. With five cells or fewer, the range is the single
    // value 5 and the bar is disabled.
    scrollBar->setRange(kVisibleColumns, scrolls ? cells : kVisibleColumns);
    scrollBar->setPageStep(1);
    scrollBar->setSingleStep(1);
    scrollBar->setValue(mFirstColumn + kVisibleColumns);
    scrollBar->setSliderPosition(mFirstColumn + kVisibleColumns);
    scrollBar->setEnabled(scrolls);
}

void QWAVMultiColumnImportWindow::OnComboChanged(int k)
{
    // Turns the place on screen into a column of the row: the third combo with first column 2 is
    // column 4. Places beyond the row have no mapping and are left out.
    const std::size_t column = static_cast<std::size_t>(mFirstColumn + k);
    if (column >= mCells.size())
        return;
    const int choice = GetItem<QComboBox>(kCombos[k])->currentIndex();
    // A combo box with no selection answers -1, which must not index kChoices.
    if (choice >= 0 && choice < static_cast<int>(std::size(kChoices)))
        mMapping[column] = kChoices[choice].second;
}

void QWAVMultiColumnImportWindow::ScrollColumns(int step)
{
    // A step past either end stays at the end, so callers need no check of their own.
    mFirstColumn = std::clamp(mFirstColumn + step, 0, MaxFirstColumn());
    Refresh();
}

void QWAVMultiColumnImportWindow::OnScrollAction(int action)
{
    auto* scrollBar = GetItem<QScrollBar>(kScrollBar);
    // The bar's position before the action, to compare with the thumb and find the direction of a
    // drag.
    const int position = mFirstColumn + kVisibleColumns;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    // Jumps to an end also move by one column only, as page steps do.
    case QAbstractSlider::SliderToMaximum:
        ScrollColumns(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum:
        ScrollColumns(-1);
        break;
    case QAbstractSlider::SliderMove: {
        // Tracking moves one column toward the thumb at a time.
        const int thumb = scrollBar->sliderPosition();
        // With first column 0 the position is 5; a thumb dragged to 8 scrolls by one, and the bar
        // is then set to 6.
        ScrollColumns(thumb > position ? 1 : thumb < position ? -1 : 0);
        break;
    }
    default:
        break;
    }
    // The bar shows the column reached, not where the action would have put it.
    scrollBar->setSliderPosition(mFirstColumn + kVisibleColumns);
}

QWAVMultiColumnImportWindowFactory::~QWAVMultiColumnImportWindowFactory() = default;

std::unique_ptr<QSAVMultiColumnImportWindowImp> QWAVMultiColumnImportWindowFactory::NewImportWindow()
{
    auto window = std::make_unique<QWAVMultiColumnImportWindow>();
    // A window that cannot be created is given up here, and the import gets none.
    if (!window->Create())
        return nullptr;
    // Kept hidden until Run shows it for a row.
    window->Hide();
    return window;
}
