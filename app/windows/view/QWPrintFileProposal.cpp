// The print dialog's proposed output file, set beside the script each time the dialog shows.
#include "QWPrintFileProposal.h"

#include "NativePath.h"

#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

QWPrintFileProposal::QWPrintFileProposal(QPrintDialog& dialog, const QPrinter& printer, const std::string& scriptPath)
    : mDialog(dialog), mPrinter(printer), mProposed(ProposedFile(scriptPath))
{
    if (!mProposed.empty())
        mDialog.installEventFilter(this);
}

QWPrintFileProposal::~QWPrintFileProposal() { mDialog.removeEventFilter(this); }

std::string QWPrintFileProposal::ProposedFile(const std::string& scriptPath)
{
    const std::string folder = kernel::FolderOf(scriptPath);
    if (folder.empty() || folder.size() == scriptPath.size())
        return std::string();
    return folder + kernel::StemOf(scriptPath) + ".pdf";
}

// The dialog fills its file box from the printer each time it is shown, so
// the proposal goes in once it shows. The box is the toolkit's, found by its
// name; a dialog without one (another platform's) is left as it is.
bool QWPrintFileProposal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &mDialog && event->type() == QEvent::Show && mPrinter.outputFileName().isEmpty()) {
        if (auto* file = mDialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(kernel::ToNativePath(mProposed)));
    }
    return QObject::eventFilter(watched, event);
}
