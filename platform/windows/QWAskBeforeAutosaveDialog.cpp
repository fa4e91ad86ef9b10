// The question before an automatic save.
#include "QWAskBeforeAutosaveDialog.h"

#include "MfcConstants.h"
#include "QWDialogFactory.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Asks a yes or no question with two check boxes beside it. BuildWindow creates the controls and
// ties them to ids, OnInitDialog fills in the text through its id, and Run returns the mapped
// answer. OnDestroy copies the check boxes into members, which is where their state is found once
// the controls are gone.
QWAskBeforeAutosaveDialog::QWAskBeforeAutosaveDialog(const std::string& text, const std::string& caption)
    : mText(text)
{
    SetWindowText(caption.empty() ? std::string("Tavrin - Auto Save") : caption);
}

QWAskBeforeAutosaveDialog::~QWAskBeforeAutosaveDialog() { DestroyWindow(); }

std::int32_t QWAskBeforeAutosaveDialog::Run()
{
    return QWDialogFactory::MapAlertResult(mfc::Dialog::DoModal(nullptr), kAlertYesNo);
}

void QWAskBeforeAutosaveDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(&window);
    text->setWordWrap(true);
    auto* keepOn = new QCheckBox("Do not ask me this again but keep Auto-Save on", &window);
    auto* turnOff = new QCheckBox("Turn Auto-Save off", &window);
    // Made without a parent; addLayout below hands it to the outer layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("&Yes", &window);
    auto* no = new QPushButton("&No", &window);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addWidget(text);
    layout->addWidget(keepOn);
    layout->addWidget(turnOff);
    layout->addLayout(buttons);
    AddControl(kText, text);
    AddControl(kKeepOnCheck, keepOn);
    AddControl(kTurnOffCheck, turnOff);
    AddControl(mfc::IDYES, yes);
    AddControl(mfc::IDNO, no);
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
    // The two boxes are independent, so both members can be true at once, and the answer Yes or No
    // does not affect them.
    mKeepOnWithoutAsking = GetItem<QCheckBox>(kKeepOnCheck)->isChecked();
    mTurnOff = GetItem<QCheckBox>(kTurnOffCheck)->isChecked();
}
