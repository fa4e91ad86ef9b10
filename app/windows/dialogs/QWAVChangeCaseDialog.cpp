// The Change Case dialog.
#include "QWAVChangeCaseDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using D = QWAVChangeCaseDialog;

// In the order of the choices.
const std::pair<int, const char*> kChoices[] = {
    {D::kSentenceCase, "&Sentence case."}, {D::kLowercase, "&lowercase"},     {D::kUppercase, "&UPPERCASE"},
    {D::kTitleCase, "&Title Case"},        {D::kToggleCase, "tO&GGLE cASE"},
};

} // namespace

// Maps a double click on each choice to OnOK. The handlers go by control id, so they can be mapped
// before BuildWindow makes the radio buttons.
QWAVChangeCaseDialog::QWAVChangeCaseDialog()
{
    SetWindowText("Change Case");
    for (const auto& [id, text] : kChoices)
        MapNotify(id, mfc::Notify::DoubleClicked, [this] { OnOK(); });
}

QWAVChangeCaseDialog::~QWAVChangeCaseDialog() = default;

const mfc::HelpTable& QWAVChangeCaseDialog::GetHelpIDs()
{
    // Built at the first call and shared by later dialogs, so the returned reference stays valid.
    // The pair of zeros ends the table.
    static const mfc::HelpTable table = {
        {kSentenceCase, kSpellingHelpBase + 74}, {kLowercase, kSpellingHelpBase + 75},
        {kUppercase, kSpellingHelpBase + 76},    {kTitleCase, kSpellingHelpBase + 77},
        {kToggleCase, kSpellingHelpBase + 78},   {mfc::IDOK, kSpellingHelpBase + 0},
        {mfc::IDCANCEL, kSpellingHelpBase + 1},  {0, 0},
    };
    return table;
}

void QWAVChangeCaseDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    for (const auto& [id, text] : kChoices) {
        // The buttons share one parent, which is what makes Qt keep just one of them checked.
        auto* radio = new QRadioButton(QString::fromLatin1(text), &window);
        layout->addWidget(radio);
        AddControl(id, radio);
    }
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
}

void QWAVChangeCaseDialog::DoDataExchange(mfc::DataExchange& dx)
{
    // The position in this list is the choice number, not the id: kUppercase has id 6525 but
    // stands third, so it gives 2. Reordering kChoices would change what GetChoice means.
    std::vector<int> ids;
    for (const auto& choice : kChoices)
        ids.push_back(choice.first);
    mfc::DDX_Radio(dx, ids, mChoice);
}

int RunChangeCaseDialog(QWidget* parent)
{
    QWAVChangeCaseDialog dialog;
    // Cancel needs -1 because 0 is already a choice, sentence case.
    return dialog.DoModal(parent) == mfc::IDOK ? dialog.GetChoice() : -1;
}
