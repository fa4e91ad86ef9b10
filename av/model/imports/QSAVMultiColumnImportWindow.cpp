// The handle through which the RTF import asks the user how the columns of a wide table row map to elements.
#include "QSAVMultiColumnImportWindow.h"

#include "QSAVMultiColumnImportWindowImp.h"

// Forwards each call to a platform window requested once, here, from the factory singleton. A
// factory that appears later is not picked up, so it must exist before this object is constructed.
// Otherwise mImp stays null, and Run's cancel answer keeps a caller from going on without a
// mapping.
QSAVMultiColumnImportWindow::QSAVMultiColumnImportWindow()
{
    if (QSAVMultiColumnImportWindowFactory* factory = QSAVMultiColumnImportWindowFactory::GetInstance())
        mImp = factory->NewImportWindow();
}

// Defined here, where the window class is complete, as the unique_ptr needs to delete it.
QSAVMultiColumnImportWindow::~QSAVMultiColumnImportWindow() = default;

void QSAVMultiColumnImportWindow::SetRow(const std::vector<std::string>& cells)
{
    if (mImp)
        mImp->SetRow(cells);
}

std::int32_t QSAVMultiColumnImportWindow::Run() { return mImp ? mImp->Run() : kImportMappingCancel; }

void QSAVMultiColumnImportWindow::SetTitle(const std::string& title)
{
    if (mImp)
        mImp->SetTitle(title);
}

void QSAVMultiColumnImportWindow::SetRowCount(std::int32_t rows)
{
    if (mImp)
        mImp->SetRowCount(rows);
}

void QSAVMultiColumnImportWindow::SetTableCount(std::int32_t tables)
{
    if (mImp)
        mImp->SetTableCount(tables);
}

std::vector<std::string> QSAVMultiColumnImportWindow::GetMapping() const
{
    return mImp ? mImp->GetMapping() : std::vector<std::string>();
}
