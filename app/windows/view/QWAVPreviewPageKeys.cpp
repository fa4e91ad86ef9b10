// The page keys of the print preview.
#include "QWAVPreviewPageKeys.h"

#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <algorithm>

QWAVPreviewPageKeys::QWAVPreviewPageKeys(QPrintPreviewDialog& preview)
    : QObject(&preview), mPages(preview.findChild<QPrintPreviewWidget*>())
{
    preview.installEventFilter(this);
    for (QWidget* control : preview.findChildren<QWidget*>())
        control->installEventFilter(this);
}

int QWAVPreviewPageKeys::PageAfterKey(int key, int current, int count)
{
    if (count < 1)
        return 0;
    switch (key) {
    case Qt::Key_PageDown: return std::clamp(current + 1, 1, count);
    case Qt::Key_PageUp: return std::clamp(current - 1, 1, count);
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return count;
    default: return 0;
    }
}

bool QWAVPreviewPageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !mPages)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Modified keys keep their own meaning (Shift+Home selects in the page box).
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    const int page = PageAfterKey(key->key(), mPages->currentPage(), mPages->pageCount());
    if (page == 0)
        return QObject::eventFilter(watched, event);
    mPages->setCurrentPage(page);
    return true;
}
