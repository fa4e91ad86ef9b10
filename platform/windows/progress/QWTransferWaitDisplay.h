// The window of a wait for another program's data: what the program waits for, a busy bar and Cancel.
#pragma once

#include "QSTransferWait.h"

// Made with the platform services. The window is the indeterminate progress dialog, application
// modal: nothing of the program but its Cancel takes input while the program waits.
class QWTransferWaitDisplay : public QSTransferWaitDisplay {
public:
    QWTransferWaitDisplay();
    ~QWTransferWaitDisplay() override;

    std::unique_ptr<QSBaseProgressDialog> ShowWait(const std::string& title, const std::string& message) override;
};
