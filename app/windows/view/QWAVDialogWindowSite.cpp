// The area the modeless dialogs keep clear while they change the selection.
#include "QWAVDialogWindowSite.h"

#include <QWidget>

// Sets the margins once from the dialog's position and restores the default on destruction, even
// without a dialog; the window must outlive it.
QWAVScrollClearArea::QWAVScrollClearArea(QWAVDialogWindowSite& window, const QWidget* dialog) : mWindow(window)
{
    if (dialog)
        mWindow.SetScrollIntoViewMargins(RelativeToClient(ScreenRect(*dialog), mWindow.GetClientRectOnScreen()));
}

QWAVScrollClearArea::~QWAVScrollClearArea() { mWindow.ResetScrollIntoViewMargins(); }

QSRect QWAVScrollClearArea::RelativeToClient(const QSRect& dialog, const QSRect& client)
{
    // Left 500 against client left 300 gives 200; a dialog further left goes negative, unclipped.
    return {dialog.left - client.left, dialog.top - client.top, dialog.width, dialog.height};
}

QSRect QWAVScrollClearArea::ScreenRect(const QWidget& window)
{
    // Includes title bar and borders; screen coordinates only for a top-level widget.
    const QRect frame = window.frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}
