// The part of a field that can start a scene or shot: it owns the scene separator line and the scene marker shown for it.
#include "QSAVSceneSeparatorInterface.h"

#include "QSAVContainer.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVSceneSeparatorContainable.h"

#include <utility>
#include <vector>

QSAVSceneSeparatorInterface::QSAVSceneSeparatorInterface() = default;

QSAVSceneSeparatorInterface::~QSAVSceneSeparatorInterface() = default;

QSAVContainable* QSAVSceneSeparatorInterface::GetSceneSeparator()
{
    if (!mSeparator)
        mSeparator = std::make_unique<QSAVSceneSeparatorContainable>(this, nullptr);
    return mSeparator.get();
}

QSAVContainable* QSAVSceneSeparatorInterface::GetSceneMarker()
{
    if (!mMarker)
        mMarker = std::make_unique<QSAVSceneMarkerContainable>(GetMessageDispatcher(), this, nullptr);
    return mMarker.get();
}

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
    // The marker finds the body's edge through the separator while it leaves.
    mMarker.reset();
    mSeparator.reset();
}

void QSAVSceneSeparatorInterface::ReleaseSceneParts(QSAVContainer& container)
{
    const std::vector<QSAVContainable*> children = container.GetChildList();
    for (QSAVContainable* child : children) {
        if (dynamic_cast<QSAVSceneSeparatorContainable*>(child) || dynamic_cast<QSAVSceneMarkerContainable*>(child))
            container.ReleaseChild(child);
    }
}
