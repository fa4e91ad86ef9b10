// Exchanging values with text fields, check boxes, radio groups, list boxes and combo boxes.
#include "DataExchange.h"

#include "ControlText.h"
#include "Dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <utility>

namespace mfc {

// Keeps the first refusal only: Fail(5) followed by Fail(9) still names 5, and Dialog::UpdateData
// puts the focus there. It does not break off the pass by itself; exchanges that follow still run
// unless DoDataExchange returns.
void DataExchange::Fail(int controlId)
{
    if (!mFailed)
        mFailedControl = controlId;
    mFailed = true;
}

void DDX_Text(DataExchange& dx, int id, std::string& value)
{
    bool held = true;
    DDX_Text(dx, id, value, held);
}

// Writes held only when saving from a control that exists. When loading, or when the id is
// unknown, it keeps the caller's value, so the caller must set it beforehand.
void DDX_Text(DataExchange& dx, int id, std::string& value, bool& held)
{
    QWidget* control = dx.GetDialog().GetDlgItem(id);
    if (!control)
        return;
    if (!dx.IsSaving()) {
        SetControlText(control, value);
        return;
    }
    cp1252::Converted text = GetConvertedControlText(control);
    value = std::move(text.bytes);
    held = !text.replaced;
}

void DDX_Check(DataExchange& dx, int id, int& state)
{
    auto* box = dx.GetDialog().GetItem<QCheckBox>(id);
    if (!box)
        return;
    if (dx.IsSaving()) {
        state = box->checkState() == Qt::Checked          ? kChecked
                : box->checkState() == Qt::PartiallyChecked ? kIndeterminate
                                                            : kUnchecked;
        return;
    }
    // Third state is switched on only when a value needs it, and later loads do not switch it off.
    if (state == kIndeterminate)
        box->setTristate(true);
    box->setCheckState(state == kChecked ? Qt::Checked : state == kIndeterminate ? Qt::PartiallyChecked : Qt::Unchecked);
}

void DDX_Radio(DataExchange& dx, const std::vector<int>& ids, int& index)
{
    // Starting from -1 gives the answer for "none checked" and also lets the loop take the first
    // checked button only. With ids {10, 11, 12} and 11 checked, index ends as 1.
    if (dx.IsSaving())
        index = -1;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        auto* button = dx.GetDialog().GetItem<QAbstractButton>(ids[i]);
        // A missing button is passed over but keeps its place, so the indexes of those after it do
        // not shift.
        if (!button)
            continue;
        if (!dx.IsSaving()) {
            // An exclusive button cannot be unchecked while it is the checked one.
            const bool exclusive = button->autoExclusive();
            // Exclusivity is lifted for the change alone, so an index of -1 can leave the whole
            // group unchecked.
            button->setAutoExclusive(false);
            button->setChecked(i == index);
            button->setAutoExclusive(exclusive);
        }
        else if (button->isChecked() && index < 0)
            index = i;
    }
}

void DDX_LBString(DataExchange& dx, int id, std::string& value)
{
    // DDX_Text would accept a control of any kind; this test leaves the value untouched when the
    // id is not a list box.
    if (!dx.GetDialog().GetItem<QListWidget>(id))
        return;
    DDX_Text(dx, id, value);
}

void DDX_CBString(DataExchange& dx, int id, std::string& value)
{
    if (!dx.GetDialog().GetItem<QComboBox>(id))
        return;
    DDX_Text(dx, id, value);
}

void DDX_CBIndex(DataExchange& dx, int id, int& index)
{
    auto* combo = dx.GetDialog().GetItem<QComboBox>(id);
    if (!combo)
        return;
    // Loading -1 clears the choice. A load that moves the index also sends the dialog
    // SelectionChanged, through the connection made in Dialog::AddControl.
    if (dx.IsSaving())
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

} // namespace mfc
