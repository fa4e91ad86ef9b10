// A layout node that owns an ordered list of child nodes and draws, prints and hit-tests through them.
#pragma once

#include "QSAVContainable.h"

#include <vector>

// List order is drawing order; a hit test searches from the end, so later
// children lie on top. A container deletes its children with it.
class QSAVContainer : public QSAVContainable {
public:
    explicit QSAVContainer(QSAVContainer* parent);
    ~QSAVContainer() override;

    // Each child whose window bounds meet the update rectangle.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    // Each child with the graphics' origin moved to it.
    void Print(QSGraphics& graphics) override;
    // The last child whose frame holds the point, asked in its own
    // coordinates; the container itself when no child answers, wherever the
    // point lies.
    QSAVContainable* FindContainableAt(const QSPoint& point) override;
    QSAVContainable* FindContainableForCursorAt(const QSPoint& point) override;

    // Moves the node to the end of this container's list (from any other
    // parent first); nothing when it is already the last child.
    void AddChild(QSAVContainable* child);
    // Redraws the child's area while it is still attached, then detaches it;
    // nothing for a node that is not a child.
    void RemoveChild(QSAVContainable* child);
    // Detaches the child without redrawing its area: for a container that is
    // going away, whose own area is redrawn as it goes, and whose children's
    // frames may no longer be computable.
    void ReleaseChild(QSAVContainable* child);
    void AddField(QSAVContainable* field) { AddChild(field); }
    const std::vector<QSAVContainable*>& GetChildList() const { return mChildren; }

protected:
    // Deletes the children, always the first remaining one, each detached
    // (and its area redrawn) before it goes. A container that keeps its own
    // frame calls this from its destructor, while the frame is still there.
    void DeleteChildren();

    using Search = QSAVContainable* (QSAVContainable::*)(const QSPoint&);

private:
    QSAVContainable* FindChildAt(const QSPoint& point, Search search);

    std::vector<QSAVContainable*> mChildren;
};
