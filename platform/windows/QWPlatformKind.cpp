// The operating-system check of the engine's start-up.
#include "QWPlatformKind.h"

int GetPlatformKind()
{
    return kPlatformKindNT;
}
