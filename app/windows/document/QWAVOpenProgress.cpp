// The progress dialog of opening and importing files.
#include "QWAVOpenProgress.h"

#include "MainWindow.h"
#include "QSException.h"
#include "QSProgressDialog.h"
#include "QWDialogFactory.h"
#include "WinApp.h"

#include <exception>

namespace {

// A Cancel the writer pressed as one dialog of an open went (the reading ends
// and the script's window is made next, under a dialog of its own) is not
// lost: the open's next dialog stops it at once.
bool& CarriedCancel()
{
    static bool carried = false;
    return carried;
}

bool& CancelSeen()
{
    static bool seen = false;
    return seen;
}

class ShownDialog : public QSAVOpenProgress {
public:
    explicit ShownDialog(std::unique_ptr<QSProgressDialog> dialog) : mDialog(std::move(dialog)) {}
    ~ShownDialog() override
    {
        if (mDialog->WasCancelled())
            CancelSeen() = true;
        if (std::uncaught_exceptions() > 0 || mDialog->WasCancelled())
            return;
        // The click on the way reaches the dialog before it goes.
        mfc::PumpWaitingEvents();
        if (mDialog->WasCancelled())
            CarriedCancel() = CancelSeen() = true;
    }

private:
    std::unique_ptr<QSProgressDialog> mDialog;
};

} // namespace

std::unique_ptr<QSAVOpenProgress> QWAVOpenProgress::ShowProgress(const std::string& title)
{
    if (!mfc::HasWidgetApplication())
        return nullptr;
    if (CarriedCancel()) {
        CarriedCancel() = false;
        throw QSCancelledException();
    }
    return std::make_unique<ShownDialog>(QWDialogFactory::NewProgressDialog(title, true));
}

void QWAVOpenProgress::ForgetCancel() { CarriedCancel() = CancelSeen() = false; }

bool QWAVOpenProgress::WasCancelled() { return CancelSeen(); }
