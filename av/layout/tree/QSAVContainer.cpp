// A layout node that owns an ordered list of child nodes and draws, prints and hit-tests through them.
#include "QSAVContainer.h"

#include "QSGraphics.h"
#include "QSRectOperations.h"

#include <algorithm>
#include <cstddef>

QSAVContainer::QSAVContainer(QSAVContainer* parent) : QSAVContainable(parent) {}

QSAVContainer::~QSAVContainer() { DeleteChildren(); }

void QSAVContainer::DeleteChildren()
{
    while (!mChildren.empty()) {
        QSAVContainable* child = mChildren.front();
        RemoveChild(child);
        delete child;
    }
}

void QSAVContainer::Draw(QSGraphics& graphics, const QSRect& update)
{
    // By index: a child that changes the list while it draws leaves no dangling iterator.
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        QSAVContainable* child = mChildren[i];
        if (Intersects(child->GetWindowBounds(), update))
            child->Draw(graphics, update);
    }
}

void QSAVContainer::Print(QSGraphics& graphics)
{
    const QSPoint origin = graphics.GetOrigin();
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        QSAVContainable* child = mChildren[i];
        graphics.SetOrigin(Difference(origin, TopLeft(child->GetFrame())));
        child->Print(graphics);
    }
    graphics.SetOrigin(origin);
}

QSAVContainable* QSAVContainer::FindChildAt(const QSPoint& point, Search search)
{
    for (auto child = mChildren.rbegin(); child != mChildren.rend(); ++child) {
        const QSRect frame = (*child)->GetFrame();
        if (!ContainsPoint(frame, point))
            continue;
        if (QSAVContainable* found = ((*child)->*search)(Difference(point, TopLeft(frame))))
            return found;
    }
    return this;
}

QSAVContainable* QSAVContainer::FindContainableAt(const QSPoint& point)
{
    return FindChildAt(point, &QSAVContainable::FindContainableAt);
}

QSAVContainable* QSAVContainer::FindContainableForCursorAt(const QSPoint& point)
{
    return FindChildAt(point, &QSAVContainable::FindContainableForCursorAt);
}

void QSAVContainer::AddChild(QSAVContainable* child)
{
    if (!child)
        return;
    if (child->mParent == this && !mChildren.empty() && mChildren.back() == child)
        return;
    if (child->mParent)
        child->mParent->RemoveChild(child);
    // Told while it has no parent, so the base ignores it; a node may extend it.
    child->Invalidate(child->GetBounds(), 0);
    mChildren.push_back(child);
    child->mParent = this;
}

void QSAVContainer::ReleaseChild(QSAVContainable* child)
{
    const auto at = std::find(mChildren.begin(), mChildren.end(), child);
    if (at == mChildren.end())
        return;
    mChildren.erase(at);
    child->mParent = nullptr;
}

void QSAVContainer::RemoveChild(QSAVContainable* child)
{
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found == mChildren.end())
        return;
    child->InvalidateAll(0);
    // The invalidation may have changed the list: look again.
    const auto at = std::find(mChildren.begin(), mChildren.end(), child);
    if (at != mChildren.end())
        mChildren.erase(at);
    child->mParent = nullptr;
}
