// The progress dialogs as the core runs them: following the progress notifications, and telling the work of a Cancel.
#include "QSProgressDialog.h"

#include "QSMessage.h"

QSBaseProgressDialog::~QSBaseProgressDialog() = default;

void QSBaseProgressDialog::Notify(QSNotification& notification)
{
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(mNotifying);
    // Showing the step lets the events in, the Cancel button's among them.
    QSProgressInterface::Notify(notification);
    auto* step = dynamic_cast<QSProgressMessages::QSIncrementProgressMessage*>(notification.message);
    if (step && mNotifying == 1 && WasCancelled())
        step->Cancel();
}

QSProgressDialog::~QSProgressDialog() = default;
