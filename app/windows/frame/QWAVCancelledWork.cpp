// What long work the writer cancelled leaves behind: memory to give back.
#include "QWAVCancelledWork.h"

#include "FreedMemory.h"
#include "QSAVStyledTextMeasurer.h"

void QWAVCancelledWork::GiveMemoryBack()
{
    QSAVStyledTextMeasurer::Get().ClearCache();
    ReturnFreedMemory();
}
