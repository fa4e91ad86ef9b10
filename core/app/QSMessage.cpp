// Named messages: the base, the plain named message and the progress messages.
#include "QSMessage.h"

#include "QSException.h"
#include "QSNotificationCenter.h"

QSMessage::~QSMessage() = default;

QSGenericMessage::~QSGenericMessage() = default;

namespace QSProgressMessages {

QSStartProgressMessage::~QSStartProgressMessage() = default;

QSIncrementProgressMessage::~QSIncrementProgressMessage() = default;

void PostStep(QSIncrementProgressMessage& step)
{
    QSNotification notification{&step, nullptr};
    QSNotificationCenter::GetCenter().Post(notification);
    if (step.IsCancelled())
        throw QSCancelledException();
}

} // namespace QSProgressMessages
