// Alerts: the dialog types, the platform's dialog factory and ShowAlert.
#include "QSDialogFactory.h"

// Sends alerts to the platform's factory when one exists, and otherwise picks the answer from the
// alert type alone, so the asking code can run on unattended.
QSDialogTypeImp::~QSDialogTypeImp() = default;

const QSDialogType QSDialogType::Stop(std::make_shared<QSDialogTypeImp>(16));
const QSDialogType QSDialogType::Information(std::make_shared<QSDialogTypeImp>(64));
const QSDialogType QSDialogType::Warning(std::make_shared<QSDialogTypeImp>(48));
const QSDialogType QSDialogType::Question(std::make_shared<QSDialogTypeImp>(32));

QSDialogFactory::~QSDialogFactory() = default;

std::int32_t ShowAlert(const std::string& message, const std::string& detail,
                       std::int32_t alertType, const QSDialogType& dialogType, std::int32_t,
                       const std::string& firstLabel, const std::string& secondLabel) {
    if (QSDialogFactory* factory = QSDialogFactory::GetInstance())
        return factory->Alert(message, detail, alertType, dialogType, firstLabel, secondLabel);
    // A type outside the four named ones, such as 7, is answered like an OK alert, with 0, while
    // kAlertYesNo gives 3.
    switch (alertType) {
    case kAlertOKCancel:
    case kAlertYesNoCancel: return kAlertResultCancel;
    case kAlertYesNo: return kAlertResultNo;
    default: return kAlertResultOK;
    }
}
