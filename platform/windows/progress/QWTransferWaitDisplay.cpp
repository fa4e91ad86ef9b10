// The window of a wait for another program's data, on the indeterminate progress dialog.
#include "QWTransferWaitDisplay.h"

#include "QWProgressDlg.h"

#include <QDialog>

namespace {

// A paste or a drop is waiting on the stack beneath: no other window may start a command
// (a Replace All in the Find window, a close) before it ends.
class TransferWaitDlg : public QWIndetProgressDlg {
protected:
    bool OnInitDialog() override
    {
        GetWindow()->setWindowModality(Qt::ApplicationModal);
        return QWIndetProgressDlg::OnInitDialog();
    }
};

} // namespace

QWTransferWaitDisplay::QWTransferWaitDisplay() = default;

QWTransferWaitDisplay::~QWTransferWaitDisplay() = default;

std::unique_ptr<QSBaseProgressDialog> QWTransferWaitDisplay::ShowWait(const std::string& title,
                                                                      const std::string& message)
{
    auto dialog = std::make_unique<TransferWaitDlg>();
    if (!dialog->Create(nullptr))
        return nullptr;
    dialog->SetWindowText(title);
    dialog->SetMessage(message);
    // The wait asks the window itself. Following the progress steps that
    // long work posts meanwhile, it would answer a Cancel to one of them
    // and forget it: the wait must go on answering it.
    dialog->Unsubscribe();
    return dialog;
}
