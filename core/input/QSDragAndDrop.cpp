// Drag and drop inside the program's windows.
#include "QSDragAndDrop.h"

#include "MouseCapture.h"
#include "QSKeyboardState.h"
#include "QWCursors.h"

#include <algorithm>

namespace {

// Runs one drag at a time: BeginDrag stores the source, a destination's TrackDragOver records
// itself as the one under the pointer and picks the cursor, and EndDrag puts the shared null
// source back. That null source stands for "no drag", so mSource is never null and can be asked
// for flavours at any time. The desktop variant adds mouse capture around the same steps and reads
// the Control key for copying.
constexpr int kDragThreshold = 3;
constexpr int kControlKey = 4;

} // namespace

QSDragFlavorData::~QSDragFlavorData() = default;

std::string GetTextFlavorName() { return "Text Flavor"; }

QSDragSource::~QSDragSource() = default;

QSDragNullSource::~QSDragNullSource() = default;

QSDragNullSource& QSDragNullSource::Get()
{
    static QSDragNullSource source;
    return source;
}

QSDragDestination::~QSDragDestination() = default;

bool QSDragDestination::TrackDragOver(const QSPoint& point)
{
    QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    // Recorded even when the drop is then refused, so the destination under the pointer is known
    // either way.
    if (drag)
        drag->SetDestinationOver(this);
    // Set before CanAcceptDrop and UpdateFeedback, so that both can rely on the current point.
    SetDragPoint(point);
    if (CanAcceptDrop(point)) {
        SetCursorShape(drag && drag->IsCopyDrag() ? kCursorDragCopy : kCursorDragMove);
        UpdateFeedback(point);
        return true;
    }
    SetCursorShape(kCursorNoDrop);
    ClearFeedback();
    return false;
}

QSUndroppableDragDestination::~QSUndroppableDragDestination() = default;

QSUndroppableDragDestination& QSUndroppableDragDestination::Get()
{
    static QSUndroppableDragDestination destination;
    return destination;
}

QSDragAndDropSingleton::QSDragAndDropSingleton() : mSource(&QSDragNullSource::Get()) {}

QSDragAndDropSingleton::~QSDragAndDropSingleton() = default;

void QSDragAndDropSingleton::BeginDrag(QSDragSource& source, const QSPoint& start)
{
    mSource = &source;
    mOver = nullptr;
    mStart = start;
    mFirstMove = QSPoint();
}

void QSDragAndDropSingleton::SetSource(QSDragSource& source) { mSource = &source; }

bool QSDragAndDropSingleton::IsDragging() const { return mSource != &QSDragNullSource::Get(); }

bool QSDragAndDropSingleton::IsCopyDrag() const { return false; }

void QSDragAndDropSingleton::EndDrag()
{
    mSource = &QSDragNullSource::Get();
    mOver = nullptr;
}

bool QSDragAndDropSingleton::HasFlavor(const std::string& flavor) const
{
    const std::vector<std::string> flavors = mSource->GetFlavors();
    return std::find(flavors.begin(), flavors.end(), flavor) != flavors.end();
}

void QSDragAndDropSingleton::RecordFirstMovePoint(const QSPoint& point)
{
    if (mFirstMove == QSPoint())
        mFirstMove = point;
}

bool QSDragAndDropSingleton::HasMovedPastThreshold(const QSPoint& point) const
{
    // With a start at x = 10, 7 to 12 stay inside, while 6 and 13 are past the threshold; one axis
    // is enough.
    return point.x < mStart.x - kDragThreshold || point.x >= mStart.x + kDragThreshold ||
           point.y < mStart.y - kDragThreshold || point.y >= mStart.y + kDragThreshold;
}

QWDragAndDropSingleton::~QWDragAndDropSingleton() = default;

void QWDragAndDropSingleton::BeginDrag(QSDragSource& source, const QSPoint& start)
{
    QSDragAndDropSingleton::BeginDrag(source, start);
    mCaptureOwner = user::CaptureMouseForFocusWindow();
}

// Asked anew on each call, so pressing Control during the drag changes the cursor at the next
// TrackDragOver.
bool QWDragAndDropSingleton::IsCopyDrag() const { return IsModifierKeyDown(kControlKey); }

void QWDragAndDropSingleton::EndDrag()
{
    // The source is reset first: IsDragging already answers false while the capture is released.
    QSDragAndDropSingleton::EndDrag();
    user::ReleaseMouseCapture(mCaptureOwner);
    mCaptureOwner = 0;
}
