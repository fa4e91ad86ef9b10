// One column of a page's body: the fields placed in it are its children.
#include "QSAVColumnContainer.h"

#include "QSAVLayoutField.h"
#include "QSAVLengths.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPage.h"

// Places a column on its page and finds the outermost of its fields by data list position. The
// frame is not stored but worked out on each call from the shared spec and the number of the
// enclosing page, so a change in the spec shows at once. Mouse input goes on to the parent body,
// looked up each time.
QSAVColumnContainer::QSAVColumnContainer(QSAVMultiColumnContainer* body, QSAVMultiColumnContainerSpec& spec,
                                         std::int32_t columnIndex)
    : QSAVContainer(body), mSpec(spec), mColumnIndex(columnIndex)
{
}

QSAVColumnContainer::~QSAVColumnContainer()
{
    // Done while this class's GetFrame can still be reached; in the base destructor a virtual call
    // would no longer get here.
    DeleteChildren();
    LeaveParent();
}

QSRect QSAVColumnContainer::GetFrame() const
{
    QSRect frame = mSpec.GetColumnRect(mColumnIndex);
    const QSAVPage* page = FindEnclosingPage();
    if (page && page->GetPageNumber() > 0) {
        // With body heights of 600 on the first page and 700 on others, a column stored as 580
        // high becomes 680. The sum is 64-bit so that it cannot overflow before it is clamped.
        const std::int64_t growth =
            std::int64_t{mSpec.GetOtherPageLocation().height} - mSpec.GetFirstPageLocation().height;
        frame.height = SaturateToInt32(frame.height + growth);
    }
    return frame;
}

QSAVMultiColumnContainer* QSAVColumnContainer::Body() const { return dynamic_cast<QSAVMultiColumnContainer*>(GetParent()); }

QSMouseListener* QSAVColumnContainer::HandleMouseDown(QSMouseEvent& event)
{
    QSAVMultiColumnContainer* body = Body();
    return body ? body->HandleMouseDown(event) : nullptr;
}

void QSAVColumnContainer::HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem& choice)
{
    if (QSAVMultiColumnContainer* body = Body())
        body->HandleContextMenu(event, screenPoint, choice);
}

namespace {

// The field whose item position wins by the comparison; the first child found wins ties.
template <class Better>
QSAVLayoutField* BestField(const std::vector<QSAVContainable*>& children, Better better)
{
    QSAVLayoutField* best = nullptr;
    std::int32_t bestIndex = 0;
    for (QSAVContainable* child : children) {
        auto* field = dynamic_cast<QSAVLayoutField*>(child);
        if (!field)
            continue;
        const std::int32_t index = field->GetHandle().GetIndex();
        // The first field is taken uncompared, as the initial 0 is no real position: with "less
        // than", positions 5 and 3 would otherwise find nothing.
        if (!best || better(index, bestIndex)) {
            best = field;
            bestIndex = index;
        }
    }
    return best;
}

} // namespace

QSAVLayoutField* QSAVColumnContainer::FindFirstField() const
{
    // Strictly less, so of positions 7, 4, 4 the earlier 4 is kept.
    return BestField(GetChildList(), [](std::int32_t index, std::int32_t best) { return index < best; });
}

QSAVLayoutField* QSAVColumnContainer::FindLastField() const
{
    // Equal positions go to the later child.
    return BestField(GetChildList(), [](std::int32_t index, std::int32_t best) { return index >= best; });
}
