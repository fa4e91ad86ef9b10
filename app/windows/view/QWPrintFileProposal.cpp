// The print dialog's proposed output file, set to the printed script's PDF each time the dialog shows.
#include "QWPrintFileProposal.h"

#include "KnownFolders.h"
#include "NativePath.h"
#include "PathText.h"
#include "PosixFile.h"

#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>

QWPrintFileProposal::QWPrintFileProposal(QPrintDialog& dialog, const std::string& proposed)
    : mDialog(dialog), mProposed(proposed)
{
    if (!mProposed.empty())
        mDialog.installEventFilter(this);
}

QWPrintFileProposal::~QWPrintFileProposal() { mDialog.removeEventFilter(this); }

std::string QWPrintFileProposal::ProposedFile(const std::string& scriptPath, const std::string& title)
{
    const std::string folder = kernel::FolderOf(scriptPath);
    if (!folder.empty() && folder.size() != scriptPath.size())
        return folder + kernel::StemOf(scriptPath) + ".pdf";
    if (title.empty())
        return std::string();
    // Where the documents folder is missing, the home folder, as the toolkit's dialog proposes.
    std::string documents = kernel::DocumentsFolder();
    if (!kernel::IsFolder(documents))
        documents = kernel::WithTrailingSeparator(kernel::PathFromQString(QDir::homePath()));
    return documents + title + ".pdf";
}

// The dialog fills its file box from the printer each time it is shown, so
// the proposal goes in once it shows. The box is the toolkit's, found by its
// name; a dialog without one (another platform's) is left as it is.
bool QWPrintFileProposal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &mDialog && event->type() == QEvent::Show) {
        if (auto* file = mDialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(kernel::PathToQString(mProposed));
    }
    return QObject::eventFilter(watched, event);
}
