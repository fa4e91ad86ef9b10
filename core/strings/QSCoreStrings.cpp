// Identifiers of the "Core" string list (indices 0 to 116) used by the system.
#include "QSCoreStrings.h"

QSStringResID CoreStringID(std::int32_t index) { return QSStringResID{kCoreStringList, index}; }
