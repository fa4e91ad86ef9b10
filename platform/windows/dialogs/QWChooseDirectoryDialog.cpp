// The folder dialog and the making of a folder that does not exist yet.
#include "QWChooseDirectoryDialog.h"

#include "DataExchange.h"
#include "MfcConstants.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"
#include "QSDialogFactory.h"
#include "QWDirectorySpec.h"
#include "QWPlatformTexts.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Takes a folder typed into the field or picked with the browse button, and makes it when it is
// missing. The path moves between mFolderText and the field in DoDataExchange; Browse changes only
// the field, so its choice counts once the dialog's data is saved. Run checks the saved path, and
// GetDirectory builds its answer from the same text, so the folder is known to exist only after
// Run has answered 0.
QWChooseDirectoryDialog::QWChooseDirectoryDialog(const QSDirectory& folder, const std::string& prompt,
                                                 const std::string& caption)
    : mPrompt(prompt), mFolderText(folder.IsEmpty() ? std::string() : folder.GetPath())
{
    SetWindowText(caption);
}

QWChooseDirectoryDialog::~QWChooseDirectoryDialog() { DestroyWindow(); }

QSDirectory QWChooseDirectoryDialog::GetDirectory() { return QSDirectory(MakeDirectorySpec(mFolderText)); }

std::int32_t QWChooseDirectoryDialog::Run()
{
    // Here 0 means a usable folder and 1 none. Turning away an empty text also makes the call of
    // back() below valid.
    if (mfc::Dialog::DoModal(nullptr) != mfc::IDOK || mFolderText.empty())
        return 1;
    std::string path = mFolderText;
    // Only the local copy gets the separator, as "/home/a" becoming "/home/a/"; mFolderText stays
    // as entered.
    if (path.back() != kernel::kPathSeparator)
        path += kernel::kPathSeparator;
    // A file of that name is no folder to use, and making the path cannot succeed.
    if (kernel::IsFolder(path) || (!kernel::PathExists(path) && !kernel::MakeFolderPath(path).Failed()))
        return 0;
    // The dialog has already closed by now, so the user sees the alert but does not return to the
    // field.
    ShowAlert(LoadPlatformText(kTextUnableToCreateFolder) + " " + kernel::PathInText(path) + ".", "", kAlertOK,
              QSDialogType::Warning, 0, "", "");
    return 1;
}

void QWChooseDirectoryDialog::BuildWindow(QDialog& window)
{
    auto* layout = new QVBoxLayout(&window);
    auto* prompt = new QLabel(&window);
    prompt->setWordWrap(true);
    auto* field = new QHBoxLayout;
    auto* edit = new QLineEdit(&window);
    auto* browse = new QToolButton(&window);
    browse->setText("...");
    field->addWidget(edit);
    field->addWidget(browse);
    layout->addWidget(prompt);
    layout->addLayout(field);
    layout->addLayout(MakeButtonRow(window, {{mfc::IDOK, "OK"}, {mfc::IDCANCEL, "Cancel"}}));
    AddControl(kPrompt, prompt);
    AddControl(kFolderEdit, edit);
    // The window is the connection's context, so the connection ends with it.
    QObject::connect(browse, &QToolButton::clicked, &window, [this] { Browse(); });
}

bool QWChooseDirectoryDialog::OnInitDialog()
{
    SetDlgItemText(kPrompt, mPrompt);
    return mfc::Dialog::OnInitDialog();
}

// The folder is a path, not text: the field shows and takes it as the file system spells it.
void QWChooseDirectoryDialog::DoDataExchange(mfc::DataExchange& dx)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFolderEdit));
    if (!edit)
        return;
    // Saving takes the path from the field; the other direction shows the stored path in it.
    if (dx.IsSaving())
        mFolderText = kernel::PathFromQString(edit->text());
    else
        edit->setText(kernel::PathToQString(mFolderText));
}

void QWChooseDirectoryDialog::Browse()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kFolderEdit));
    if (!edit)
        return;
    // Browsing starts at the path now in the field. An empty answer means the user cancelled, and
    // the field keeps its text.
    const QString chosen = QFileDialog::getExistingDirectory(GetWindow(), QString(), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}
