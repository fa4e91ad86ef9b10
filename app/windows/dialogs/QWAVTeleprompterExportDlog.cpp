// The Save As Teleprompter dialog.
#include "QWAVTeleprompterExportDlog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QWAVElementRules.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using D = QWAVTeleprompterExportDlog;

// Collects three element choices and a line-break kind for a teleprompter export. This table
// drives the check boxes throughout: BuildWindow creates one per row, OnInitDialog enables it by
// the row's element ID, and DoDataExchange pairs it by position with a member. The caller passes
// in the starting values and reads the results through the getters; nothing is stored here.
const struct {
    int id;
    const char* text;
    const char* elementID;
} kChecks[] = {
    {D::kCharacters, "&Characters", "C"},
    {D::kParentheticals, "&Parentheticals", "P"},
    {D::kLineFeedsAfterDialogues, "Line feeds after &Dialogues", "D"},
};

} // namespace

// Any kind other than kWindowsLineBreaks selects Macintosh: 2 gives index 0, while 1, or an
// unknown 7, gives index 1 and comes back from GetLineBreakKind as 1.
QWAVTeleprompterExportDlog::QWAVTeleprompterExportDlog(bool includeCharacters, bool includeParentheticals,
                                                       bool lineFeedsAfterDialogues, std::int32_t lineBreakKind,
                                                       const QSAVFieldRulesMgr& rules)
    : mRules(rules), mCharacters(includeCharacters), mParentheticals(includeParentheticals),
      mLineFeeds(lineFeedsAfterDialogues), mLineBreaks(lineBreakKind == kWindowsLineBreaks ? 0 : 1)
{
    SetWindowText("Save As Teleprompter");
}

QWAVTeleprompterExportDlog::~QWAVTeleprompterExportDlog() = default;

void QWAVTeleprompterExportDlog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    for (const auto& check : kChecks) {
        auto* box = new QCheckBox(QString::fromLatin1(check.text), &window);
        layout->addWidget(box);
        AddControl(check.id, box);
    }
    auto* breaks = new QGroupBox(QStringLiteral("Line breaks"), &window);
    auto* breaksLayout = new QVBoxLayout(breaks);
    for (const auto& [id, text] : {std::pair{kWindows, "&Windows"}, std::pair{kMacintosh, "&Macintosh"}}) {
        // Radio buttons with the same parent exclude each other, so both belong to the group box.
        auto* radio = new QRadioButton(QString::fromLatin1(text), breaks);
        breaksLayout->addWidget(radio);
        AddControl(id, radio);
    }
    layout->addWidget(breaks);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "Save"}, {mfc::IDCANCEL, "Cancel"}}));
}

bool QWAVTeleprompterExportDlog::OnInitDialog()
{
    mfc::Dialog::OnInitDialog();
    bool any = false;
    for (const auto& check : kChecks) {
        const bool shown = IsBodyElementShown(mRules, check.elementID);
        EnableDlgItem(check.id, shown);
        any = any || shown;
    }
    // One selectable element is enough to keep Save and the line breaks enabled; with none, all
    // three are disabled.
    for (int id : {mfc::IDOK, int(kWindows), int(kMacintosh)})
        EnableDlgItem(id, any);
    return true;
}

void QWAVTeleprompterExportDlog::DoDataExchange(mfc::DataExchange& dx)
{
    // Must keep the order of kChecks, since index i picks both the member and the control.
    // Disabled boxes are exchanged too, so the loop does not drop the choice for a hidden element.
    bool* values[] = {&mCharacters, &mParentheticals, &mLineFeeds};
    for (std::size_t i = 0; i < std::size(kChecks); ++i) {
        int state = *values[i] ? mfc::kChecked : mfc::kUnchecked;
        mfc::DDX_Check(dx, kChecks[i].id, state);
        *values[i] = state == mfc::kChecked;
    }
    // The position in this list is the value of mLineBreaks, so Windows must stay first to match
    // the constructor and GetLineBreakKind.
    mfc::DDX_Radio(dx, {kWindows, kMacintosh}, mLineBreaks);
}
