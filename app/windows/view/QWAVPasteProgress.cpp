// The way out of a long paste: the platform's progress dialog with Cancel, once the paste has run a second.
#include "QWAVPasteProgress.h"

#include "MainWindow.h"
#include "QSAVDocument.h"
#include "QSAVWindow.h"
#include "QSException.h"
#include "QSMessage.h"
#include "QSProgressDialog.h"
#include "QWDialogFactory.h"

QWAVPasteProgress::QWAVPasteProgress(qint64 quietMilliseconds) : mQuietMilliseconds(quietMilliseconds)
{
    mSince.start();
    Subscribe();
}

QWAVPasteProgress::~QWAVPasteProgress() = default;

void QWAVPasteProgress::Notify(QSNotification& notification)
{
    auto* step = dynamic_cast<QSProgressMessages::QSIncrementProgressMessage*>(notification.message);
    if (!step)
        return;
    if (!mDialog && !mCancelled && mSince.elapsed() >= mQuietMilliseconds && mfc::HasWidgetApplication()) {
        mDialog = QWDialogFactory::NewIndeterminateProgressDialog("Pasting.");
        // The steps reach it through this object alone: the dialog answers a
        // Cancel once, and every step after it must stop the work too.
        mDialog->Unsubscribe();
    }
    if (mDialog && !mCancelled) {
        mDialog->Notify(notification);
        mCancelled = step->IsCancelled();
    }
    if (mCancelled)
        step->Cancel();
}

void QWAVPasteProgress::Paste(QSAVWindow& window, qint64 quietMilliseconds)
{
    QSAVDocument* document = window.GetDocument();
    const QSUndoObject* before = document ? document->GetTopUndoObject() : nullptr;
    bool cancelled = false;
    {
        QWAVPasteProgress progress(quietMilliseconds);
        try {
            window.Paste();
        } catch (const QSCancelledException&) {
        }
        cancelled = progress.WasCancelled();
    }
    // Taken back once the dialog is gone: the undo's own layout must not be stopped by it.
    if (cancelled && document && document->GetTopUndoObject() != before) {
        document->Undo();
        document->ClearRedo();
    }
}
