// The progress dialog shown while a document opens, as the openers ask the platform layer for it.
#include "QSAVOpenProgress.h"

#include "PathText.h"
#include "QSFile.h"

std::unique_ptr<QSAVOpenProgress> QSAVOpenProgressFactory::ShowOpening(QSAVOpenProgressFactory* factory,
                                                                       const QSFile& file)
{
    return factory ? factory->ShowProgress("Opening " + kernel::PathInText(file.GetName())) : nullptr;
}
