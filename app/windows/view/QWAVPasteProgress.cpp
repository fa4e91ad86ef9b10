// The way out of a long paste: the wait's window with Cancel, once the paste has run a second.
#include "QWAVPasteProgress.h"

#include "QSAVDocument.h"
#include "QWAVCancelledWork.h"
#include "QSAVWindow.h"
#include "QSException.h"
#include "QSMessage.h"

QWAVPasteProgress::QWAVPasteProgress(std::int64_t quietMilliseconds) : mWait("Pasting.", "", quietMilliseconds)
{
    Subscribe();
}

void QWAVPasteProgress::Notify(QSNotification& notification)
{
    auto* step = dynamic_cast<QSProgressMessages::QSIncrementProgressMessage*>(notification.message);
    if (step && !mWait.KeepWaiting())
        step->Cancel();
}

void QWAVPasteProgress::Paste(QSAVWindow& window, std::int64_t quietMilliseconds)
{
    QSAVDocument* document = window.GetDocument();
    const QSUndoObject* before = document ? document->GetTopUndoObject() : nullptr;
    bool cancelled = false;
    {
        QWAVPasteProgress progress(quietMilliseconds);
        try {
            window.Paste();
        } catch (const QSCancelledException&) {
        } catch (const QSException&) {
            // A refused paste (too large) has read and thrown away what it was given.
            QWAVCancelledWork::GiveMemoryBack();
            throw;
        }
        cancelled = progress.WasCancelled();
    }
    if (!cancelled)
        return;
    // Taken back once the window is gone: the undo's own layout must not be stopped by it.
    if (document && document->GetTopUndoObject() != before) {
        document->Undo();
        document->ClearRedo();
    }
    QWAVCancelledWork::GiveMemoryBack();
}
