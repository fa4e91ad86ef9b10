// The About box.
#include "CAboutDlg.h"

#include "MfcConstants.h"
#include "QWAVWebAddresses.h"

#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds a small modal box with the program's name, a version line and an OK button. The version
// label starts with a placeholder, is registered under its control id, and gets the real text
// through that id when the dialog starts.
CAboutDlg::CAboutDlg() { SetWindowText("About Tavrin AV"); }

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLabel(QStringLiteral("Tavrin AV"), &window);
    QFont large = name->font();
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(QStringLiteral("Version:"), &window));
    // The template's placeholder until the dialog starts.
    auto* version = new QLabel(QStringLiteral("Version"), &window);
    // Plain text keeps Qt from reading markup into the version string.
    version->setTextFormat(Qt::PlainText);
    versionRow->addWidget(version);
    versionRow->addStretch();
    layout->addLayout(versionRow);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}}));
    AddControl(kVersion, version);
}

bool CAboutDlg::OnInitDialog()
{
    mfc::Dialog::OnInitDialog();
    // Works by control id, so BuildWindow must have registered the label before.
    SetDlgItemText(kVersion, QWAVWebAddresses::kVersionText);
    return true;
}

void RunAboutDialog(QWidget* parent)
{
    CAboutDlg dialog;
    // OK is the only button, so the result carries nothing and is dropped.
    dialog.DoModal(parent);
}
