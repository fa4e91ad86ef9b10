// The question before an automatic save.
#include "QWAskBeforeAutosaveDialog.h"

#include "MfcConstants.h"
#include "QWDialogFactory.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

// Asks Yes or No and offers two check boxes about later saves. Run shows the dialog and turns the
// closing button into an alert result, while OnDestroy copies the boxes into members that outlive
// the window. The caller therefore reads the two choices after Run has returned.
QWAskBeforeAutosaveDialog::QWAskBeforeAutosaveDialog(const std::string& text, const std::string& caption)
    : mText(text)
{
    SetWindowText(caption.empty() ? std::string("Tavrin - Auto Save") : caption);
}

// The window must go while this class still exists, or its OnDestroy could no longer be reached.
QWAskBeforeAutosaveDialog::~QWAskBeforeAutosaveDialog() { DestroyWindow(); }

std::int32_t QWAskBeforeAutosaveDialog::Run()
{
    // Yes and No map to their own results whatever the alert type; a close that gives IDCANCEL
    // answers Cancel.
    return QWDialogFactory::MapAlertResult(mfc::Dialog::DoModal(nullptr), kAlertYesNo);
}

void QWAskBeforeAutosaveDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(&window);
    text->setWordWrap(true);
    auto* keepOn = new QCheckBox("Do not ask me this again but keep Auto-Save on", &window);
    auto* turnOff = new QCheckBox("Turn Auto-Save off", &window);
    layout->addWidget(text);
    layout->addWidget(keepOn);
    layout->addWidget(turnOff);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDYES, "&Yes"}, {mfc::IDNO, "&No"}}));
    AddControl(kText, text);
    AddControl(kKeepOnCheck, keepOn);
    AddControl(kTurnOffCheck, turnOff);
    SetDefaultId(mfc::IDYES);
    MapCommand(mfc::IDYES, [this] { EndDialog(mfc::IDYES); });
    MapCommand(mfc::IDNO, [this] { EndDialog(mfc::IDNO); });
}

bool QWAskBeforeAutosaveDialog::OnInitDialog()
{
    SetDlgItemText(kText, mText);
    return true;
}

void QWAskBeforeAutosaveDialog::OnDestroy()
{
    // The boxes are independent: both may be ticked, and they are recorded after a No as well.
    mKeepOnWithoutAsking = GetItem<QCheckBox>(kKeepOnCheck)->isChecked();
    mTurnOff = GetItem<QCheckBox>(kTurnOffCheck)->isChecked();
}
