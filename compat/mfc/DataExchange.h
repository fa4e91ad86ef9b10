// Data exchange between a dialog's members and its controls, by control id.
#pragma once

#include <string>
#include <vector>

namespace mfc {

class Dialog;

// One pass of exchange: loading the controls from the members, or saving the
// controls into them. A refused value stops the save; the dialog then puts the
// focus on the control named.
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : mDialog(dialog), mSave(saveAndValidate) {}

    bool IsSaving() const { return mSave; }
    Dialog& GetDialog() const { return mDialog; }

    void Fail(int controlId);
    bool Failed() const { return mFailed; }
    int FailedControl() const { return mFailedControl; }

private:
    Dialog& mDialog;
    bool mSave;
    bool mFailed = false;
    int mFailedControl = 0;
};

// Check box states, as a three-state box holds them.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;

// The text of any control (see ControlText.h).
void DDX_Text(DataExchange& dx, int id, std::string& value);
// The same; saving also tells whether the code page held all of the text. A
// text to search for that it does not hold is none the script can hold: its
// question marks would find the script's own.
void DDX_Text(DataExchange& dx, int id, std::string& value, bool& held);
// A check box: kUnchecked, kChecked or kIndeterminate.
void DDX_Check(DataExchange& dx, int id, int& state);
// A group of radio buttons given in order: the index of the checked one, -1 for none.
void DDX_Radio(DataExchange& dx, const std::vector<int>& ids, int& index);
// The selected row's text of a list box; loading selects the row with that text (none when absent).
void DDX_LBString(DataExchange& dx, int id, std::string& value);
// The text of a combo box; loading selects the entry with that text.
void DDX_CBString(DataExchange& dx, int id, std::string& value);
// The selected entry of a combo box, -1 for none.
void DDX_CBIndex(DataExchange& dx, int id, int& index);

} // namespace mfc
