// The RTF export options dialog.
#include "QWAVRTFExportOptionsDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "QSAVAppPrefs.h"

#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>

// Carries two yes/no choices between the preferences and a pair of check boxes. The constructor
// takes copies from the preferences, DoDataExchange moves the copies to and from the boxes, and
// OnOK writes them back once the exchange has succeeded. The preferences are held by reference, so
// they must outlive the dialog.
QWAVRTFExportOptionsDialog::QWAVRTFExportOptionsDialog(QSAVAppPrefs& prefs)
    : mPrefs(prefs), mCharacterAboveDialogue(prefs.GetRTFExportCharacterAboveDialogue()),
      mExportDetailedHeader(prefs.GetRTFExportDetailedHeader())
{
    SetWindowText("RTF Export Options");
}

QWAVRTFExportOptionsDialog::~QWAVRTFExportOptionsDialog() = default;

void QWAVRTFExportOptionsDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    for (const auto& [id, text] : {std::pair{kCharacterAboveDialogue, "&Character name above Dialogue"},
                                   std::pair{kExportDetailedHeader, "&Export Detailed Header"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(text), &window);
        layout->addWidget(box);
        AddControl(id, box);
    }
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
}

void QWAVRTFExportOptionsDialog::DoDataExchange(mfc::DataExchange& dx)
{
    // The exchange works on int states, so each bool passes through a local; a state other than
    // kChecked reads back as false.
    int above = mCharacterAboveDialogue ? mfc::kChecked : mfc::kUnchecked;
    int header = mExportDetailedHeader ? mfc::kChecked : mfc::kUnchecked;
    mfc::DDX_Check(dx, kCharacterAboveDialogue, above);
    mfc::DDX_Check(dx, kExportDetailedHeader, header);
    mCharacterAboveDialogue = above == mfc::kChecked;
    mExportDetailedHeader = header == mfc::kChecked;
}

void QWAVRTFExportOptionsDialog::OnOK()
{
    // Brings the boxes' states into the members through DoDataExchange. On failure the dialog
    // stays open and the preferences keep their old values.
    if (!UpdateData(true))
        return;
    mPrefs.SetRTFExportCharacterAboveDialogue(mCharacterAboveDialogue);
    mPrefs.SetRTFExportDetailedHeader(mExportDetailedHeader);
    EndDialog(mfc::IDOK);
}

bool RunRTFExportOptionsDialog(QSAVAppPrefs& prefs, QWidget* parent)
{
    QWAVRTFExportOptionsDialog dialog(prefs);
    return dialog.DoModal(parent) == mfc::IDOK;
}
