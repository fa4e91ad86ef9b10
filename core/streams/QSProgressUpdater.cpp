// Reports the progress of a long operation straight to the platform's progress display.
#include "QSProgressUpdater.h"

#include "QSDialogFactory.h"

QSProgressUpdaterImp::~QSProgressUpdaterImp() = default;

QSProgressUpdater::QSProgressUpdater() {
    if (QSDialogFactory* factory = QSDialogFactory::GetInstance())
        mImp.reset(factory->NewProgressUpdater());
}

void QSProgressUpdater::Begin(const std::string& title, std::int32_t first, std::int32_t maximum, bool quiet) {
    if (mImp)
        mImp->Begin(title, first, maximum, quiet);
}

void QSProgressUpdater::SetPosition(std::int32_t position) {
    if (mImp)
        mImp->Update(position);
}

void QSProgressUpdater::End() {
    if (mImp)
        mImp->End();
}
