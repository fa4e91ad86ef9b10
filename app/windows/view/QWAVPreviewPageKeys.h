// The page keys of the print preview: Page Down, Page Up, Home and End turn its pages wherever its keys are.
#pragma once

#include <QObject>

class QAction;
class QEvent;
class QPrintPreviewDialog;
class QPrintPreviewWidget;

// The preview's own controls take these keys for themselves (the page box
// moves its cursor, the pages scroll by a screen), so the writer could turn
// pages only through the page box. Made after the dialog's controls, it
// watches the dialog and each of them; it goes with the dialog.
class QWAVPreviewPageKeys : public QObject {
public:
    explicit QWAVPreviewPageKeys(QPrintPreviewDialog& preview);

    // The page (from 1) a key leads to from the current one of the count;
    // 0 for a key that turns no page.
    static int PageAfterKey(int key, int current, int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPrintPreviewWidget* mPages;
    QAction* mFirst;
    QAction* mPrevious;
    QAction* mNext;
    QAction* mLast;
};
