// The alternate-font dialog.
#include "QWAltFontDialog.h"

#include "Cp1252.h"
#include "MfcConstants.h"
#include "QSFontTable.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Asks which installed font to use, starting with the proposed font as the answer. BuildWindow
// makes the controls and ties the list's events to OnOK and UpdateOKButton; OnInitDialog then
// fills them from the font table. OnOK settles the answer, which stays readable after the window
// is gone.
QWAltFontDialog::QWAltFontDialog(const std::string& message, const std::string& proposedFont)
    : mMessage(message), mProposed(proposedFont), mChosen(proposedFont)
{
    SetWindowText("Choose Alternate Font");
}

QWAltFontDialog::~QWAltFontDialog() { DestroyWindow(); }

void QWAltFontDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* message = new QLabel(&window);
    message->setWordWrap(true);
    auto* list = new QListWidget(&window);
    // Sorting makes an item's row differ from its index in the font table, so the selection is
    // handled by name.
    list->setSortingEnabled(true);
    auto* ok = new QPushButton("OK", &window);
    layout->addWidget(message);
    layout->addWidget(list);
    layout->addWidget(ok, 0, Qt::AlignRight);
    AddControl(kMessageText, message);
    AddControl(kFontList, list);
    AddControl(mfc::IDOK, ok);
    MapNotify(kFontList, mfc::Notify::DoubleClicked, [this] { OnOK(); });
    MapNotify(kFontList, mfc::Notify::SelectionChanged, [this] { UpdateOKButton(); });
}

bool QWAltFontDialog::OnInitDialog()
{
    auto* list = GetItem<QListWidget>(kFontList);
    const QSFontTable& table = QSFontTable::GetTable();
    for (std::int32_t i = 0; i < table.GetCount(); ++i)
        list->addItem(cp1252::ToQString(table.GetFamily(i)->faceName));
    SetDlgItemText(kMessageText, mMessage);
    // Comes after the list is filled, since the proposed name can only match an item that is
    // there.
    SetDlgItemText(kFontList, mProposed);
    UpdateOKButton();
    return true;
}

void QWAltFontDialog::OnOK()
{
    const std::string selected = GetDlgItemText(kFontList);
    // With "Arial" proposed and nothing selected the answer is "Arial"; with neither, the dialog
    // stays open.
    mChosen = selected.empty() ? mProposed : selected;
    if (!mChosen.empty())
        EndDialog(mfc::IDOK);
}

void QWAltFontDialog::UpdateOKButton()
{
    // The same condition under which OnOK would close the dialog; keep the two in step.
    EnableDlgItem(mfc::IDOK, !mProposed.empty() || !GetDlgItemText(kFontList).empty());
}
