// The part of a field that can start a scene or shot: it owns the scene separator line and the scene marker shown for it.
#include "QSAVSceneSeparatorInterface.h"

#include <utility>

QSAVSceneSeparatorInterface::QSAVSceneSeparatorInterface() = default;

QSAVSceneSeparatorInterface::~QSAVSceneSeparatorInterface() = default;

void QSAVSceneSeparatorInterface::AdoptSceneSeparator(std::unique_ptr<QSAVContainable> separator)
{
    mSeparator = std::move(separator);
}

void QSAVSceneSeparatorInterface::AdoptSceneMarker(std::unique_ptr<QSAVContainable> marker)
{
    mMarker = std::move(marker);
}

void QSAVSceneSeparatorInterface::DeleteSceneParts()
{
    mSeparator.reset();
    mMarker.reset();
}
