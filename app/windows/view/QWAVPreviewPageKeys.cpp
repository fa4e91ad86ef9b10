// The page keys of the print preview.
#include "QWAVPreviewPageKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <algorithm>

namespace {

// The preview's own page commands, found by the texts the toolkit gives them.
QAction* PageCommand(const QPrintPreviewDialog& preview, const char* text)
{
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == wanted)
            return action;
    }
    return nullptr;
}

} // namespace

QWAVPreviewPageKeys::QWAVPreviewPageKeys(QPrintPreviewDialog& preview)
    : QObject(&preview),
      mPages(preview.findChild<QPrintPreviewWidget*>()),
      mFirst(PageCommand(preview, "First page")),
      mPrevious(PageCommand(preview, "Previous page")),
      mNext(PageCommand(preview, "Next page")),
      mLast(PageCommand(preview, "Last page"))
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
    // Through the preview's own commands, which also bring its page box and
    // its arrows up to date; the page itself where the toolkit has none.
    QAction* command = key->key() == Qt::Key_PageDown ? mNext
                       : key->key() == Qt::Key_PageUp ? mPrevious
                       : key->key() == Qt::Key_Home   ? mFirst
                                                      : mLast;
    if (page == mPages->currentPage())
        return true;
    if (command)
        command->trigger();
    else
        mPages->setCurrentPage(page);
    return true;
}
