// The paper, margin and printable rectangles of printing, and the handle that asks the print factory for them.
#include "QSPrintArea.h"

#include "QSPrintFactory.h"

QSPrintAreaImp::~QSPrintAreaImp() = default;

QSPrintAreaInfo::QSPrintAreaInfo()
{
    if (QSPrintFactory* factory = QSPrintFactory::GetInstance())
        mArea = factory->NewPrintArea();
}

QSRect QSPrintAreaInfo::GetPrintableRect() const
{
    return mArea ? mArea->GetDefaultPrintableRect() : QSPrintAreaImp::LetterMarginRect();
}
