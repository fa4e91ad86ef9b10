// The one-point line drawn across the body above the first field of a scene.
#include "QSAVSceneSeparatorContainable.h"

#include "QSAVContainer.h"
#include "QSAVLayoutField.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"
#include "Saturate.h"

namespace {

constexpr std::int32_t kSolid = 0;

} // namespace

QSAVSceneSeparatorContainable::QSAVSceneSeparatorContainable(QSAVSceneSeparatorInterface* field,
                                                             QSAVContainer* parent)
    : QSAVContainable(parent), mField(field)
{
}

// Leaves the parent here, while virtual calls still reach this class; by the time the base
// destructor runs, GetFrame would give the base's empty frame.
QSAVSceneSeparatorContainable::~QSAVSceneSeparatorContainable() { LeaveParent(); }

QSRect QSAVSceneSeparatorContainable::GetFrame() const
{
    const QSAVContainer* parent = GetParent();
    if (!parent || !mField)
        return QSRect();
    const QSPoint at = mField->GetSceneSeparatorPosition(parent);
    // Only the height of the position counts, since the line starts at the parent's left edge: a
    // field whose top is at 120 gives y 119, one point high.
    return QSRect(0, at.y, parent->GetFrame().width, 1);
}

void QSAVSceneSeparatorContainable::Draw(QSGraphics& graphics, const QSRect&)
{
    // A shot start keeps its separator but shows no line, so switching the kind needs no new
    // object.
    if (mDraw && mField && mField->IsSceneStart())
        DrawLineAlong(graphics, GetWindowBounds());
}

void QSAVSceneSeparatorContainable::Print(QSGraphics& graphics)
{
    // GetBounds starts at (0, 0), so the graphics origin must already stand at this frame's
    // corner.
    if (mPrint && mField && mField->IsSceneStart())
        DrawLineAlong(graphics, GetBounds());
}

void QSAVSceneSeparatorContainable::DrawLineAlong(QSGraphics& graphics, const QSRect& bounds) const
{
    graphics.DrawLine(QSPoint(bounds.left, bounds.top), QSPoint(SaturatingSub(bounds.GetRight(), 1), bounds.top),
                      QSPen(QSColor::GetSystemWindowText(), kSolid));
}
