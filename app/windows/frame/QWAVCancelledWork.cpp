// What long work the writer cancelled leaves behind: memory to give back.
#include "QWAVCancelledWork.h"

#include "FreedMemory.h"
#include "QSAVStyledTextMeasurer.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// A window the work made goes in a later turn of the event loop (a cancelled
// open's script window with its pages and fields): its memory is free only then.
constexpr int kAfterWindowsGoMilliseconds = 200;

} // namespace

void QWAVCancelledWork::GiveMemoryBack()
{
    QSAVStyledTextMeasurer::Get().ClearCache();
    ReturnFreedMemory();
    if (QCoreApplication::instance())
        QTimer::singleShot(kAfterWindowsGoMilliseconds, QCoreApplication::instance(), [] { ReturnFreedMemory(); });
}
