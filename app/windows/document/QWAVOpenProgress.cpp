// The progress dialog of opening and importing files.
#include "QWAVOpenProgress.h"

#include "MainWindow.h"
#include "QSProgressDialog.h"
#include "QWDialogFactory.h"

namespace {

class ShownDialog : public QSAVOpenProgress {
public:
    explicit ShownDialog(std::unique_ptr<QSProgressDialog> dialog) : mDialog(std::move(dialog)) {}

private:
    std::unique_ptr<QSProgressDialog> mDialog;
};

} // namespace

std::unique_ptr<QSAVOpenProgress> QWAVOpenProgress::ShowProgress(const std::string& title)
{
    if (!mfc::HasWidgetApplication())
        return nullptr;
    return std::make_unique<ShownDialog>(QWDialogFactory::NewProgressDialog(title, true));
}
