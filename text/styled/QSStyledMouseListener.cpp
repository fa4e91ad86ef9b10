// The mouse as a styled text tracks it: selecting by pressing and dragging, with the embeds and drag handlers that take a gesture over.
#include "QSStyledMouseListener.h"

#include "QSEvent.h"
#include "QSRangeSpec.h"
#include "QSSentenceRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledText.h"
#include "TeSelection.h"

namespace {

// Engine modifiers of a mouse event.
constexpr int kControl = 0x200;
constexpr int kShift = 0x1;
constexpr int kDoubleClick = 0x2;
constexpr int kTripleClick = 0x4;
constexpr int kDragging = 0x4000;

int Modifiers(const QSMouseEvent& event)
{
    int bits = (event.IsControlDown() ? kControl : 0) | (event.IsShiftDown() ? kShift : 0);
    if (event.GetClickCount() == 2)
        bits |= kDoubleClick;
    else if (event.GetClickCount() >= 3)
        bits |= kTripleClick;
    return bits;
}

} // namespace

QSTextClickHandler::~QSTextClickHandler() = default;

QSStyledMouseListener::QSStyledMouseListener(QSStyledText& text) : mText(text) { mText.SetMouseListener(this); }

QSStyledMouseListener::~QSStyledMouseListener()
{
    if (mText.GetMouseListener() == this)
        mText.SetMouseListener(nullptr);
}

// A press always starts a gesture the engine tracks; only a press an embed took over ignores the drags.
void QSStyledMouseListener::HandleMouseDown(QSMouseEvent& event)
{
    mText.PrepareDrawing();
    mClickHandler.reset();
    mIgnoreDrag = false;
    const TePoint point = QSPointToTePoint(event.GetPoint());
    te_track_mouse(mText.GetDocument(), &point, kTeTrackPress, Modifiers(event), 0, true);
    if (mClickHandler) {
        mIgnoreDrag = true;
        mClickHandler->Handle(event);
        mClickHandler.reset();
    }
    mText.AfterMouseDown(event);
}

void QSStyledMouseListener::HandleMouseDrag(QSMouseEvent& event)
{
    if (mIgnoreDrag)
        return;
    mText.PrepareDrawing();
    if (mDragHandler) {
        mDragHandler->Handle(event);
        return;
    }
    const TePoint point = QSPointToTePoint(event.GetPoint());
    te_track_mouse(mText.GetDocument(), &point, kTeTrackDrag, Modifiers(event) | kDragging, 0, true);
}

void QSStyledMouseListener::HandleMouseUp(QSMouseEvent& event)
{
    mText.PrepareDrawing();
    const TePoint point = QSPointToTePoint(event.GetPoint());
    te_track_mouse(mText.GetDocument(), &point, kTeTrackRelease, Modifiers(event), 0, true);
    const QSGenericRange<int> selection = mText.GetSelectionRange();
    if (selection.start == selection.end && event.IsControlDown())
        mText.SetSelectionAndNotify(QSSentenceRangeSpec(QSSelectionRangeSpec()), true);
    mIgnoreDrag = false;
    mDragHandler.reset();
}
