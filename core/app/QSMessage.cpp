// Named messages: the base, the plain named message and the progress messages.
#include "QSMessage.h"

QSMessage::~QSMessage() = default;

QSGenericMessage::~QSGenericMessage() = default;

namespace QSProgressMessages {

QSStartProgressMessage::~QSStartProgressMessage() = default;

QSIncrementProgressMessage::~QSIncrementProgressMessage() = default;

} // namespace QSProgressMessages
