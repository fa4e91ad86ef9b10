// The text facet for measuring and questions: what the layers above lease to hold a text object for one operation.
#include "QSTextCalculate.h"

#include "QSGlobalRangeSpecs.h"
#include "QSGraphics.h"
#include "QSRangeSpec.h"
#include "QSTextObject.h"
#include "QSTextObjectFactory.h"

#include <limits>

namespace {

// Lends out one text object at a time, passing most calls straight to it. What the facet adds is
// the cycle of reuse: BeginUse prepares the text, the borrower works on it, and EndUse wipes it or
// puts a new one in its place. The text object outlives a single lease, so whatever a borrower
// changes has to be undone in one of those two steps. Questions about containers and the visible
// part are not passed on; they get a range that starts at the largest int and ends at 0, which no
// real range does.
QSGenericRange<int> NoRange() { return QSGenericRange<int>(std::numeric_limits<int>::max(), 0); }

} // namespace

// The factory is handed this facet while it is still being constructed. Parts of a derived class
// do not exist yet, and a virtual call made on the facet at this point reaches the version of this
// class.
QSTextCalculate::QSTextCalculate() : mTextObject(QSTextObjectFactory::Get().CreateTextObject(this)) {}

QSTextCalculate::~QSTextCalculate() = default;

// ---- the range-specifier accessor

QSGenericRange<int> QSTextCalculate::GetParagraphBoundsAt(std::int32_t offset)
{
    // The cast makes name lookup start in the accessor interface, whatever the text object's own
    // class declares under the same name. The call stays virtual.
    return static_cast<QSRangeSpecAccessor&>(*mTextObject).GetParagraphBoundsAt(offset);
}

QSGenericRange<int> QSTextCalculate::GetWordBoundsAt(std::int32_t offset)
{
    return mTextObject->GetWordBoundsAt(offset);
}

QSGenericRange<int> QSTextCalculate::GetLineBoundsAt(std::int32_t offset) { return mTextObject->LineBoundsAt(offset); }
// The index is ignored: every container gets the same empty answer.
QSGenericRange<int> QSTextCalculate::GetContainerRange(std::int32_t) { return NoRange(); }

QSGenericRange<int> QSTextCalculate::GetSelectionRange()
{
    // The selection is asked for as a range specifier, so it is resolved the same way as any other
    // range.
    return mTextObject->ResolveRange(QSGlobalRangeSpecs::Selection());
}

QSGenericRange<int> QSTextCalculate::GetTextRange() { return mTextObject->GetTextRange(); }

std::int32_t QSTextCalculate::ResolvePosition(const QSPositionSpec& position)
{
    return mTextObject->ResolvePositionDirect(position);
}

std::int32_t QSTextCalculate::GetOffsetAtPoint(const QSPoint& point) { return mTextObject->OffsetAtPoint(point); }
QSGenericRange<int> QSTextCalculate::GetVisibleRange() { return NoRange(); }
char QSTextCalculate::GetCharAt(std::int32_t offset) { return mTextObject->GetCharAt(offset); }

// ---- the facet's own operations

void QSTextCalculate::SetPageWidth(std::int32_t width)
{
    // The rectangle is read, changed and written back so that its position and height are kept.
    QSRect page = mTextObject->GetPageRect();
    page.width = width;
    mTextObject->SetPageRect(page);
}

std::int32_t QSTextCalculate::GetTextHeight() { return mTextObject->GetTextHeight(); }
QSRect QSTextCalculate::GetPageRect() { return mTextObject->GetPageRect(); }

void QSTextCalculate::SetBounds(const QSRect& bounds)
{
    // Without a window the visible rectangle is emptied before the new page is set; with one it is
    // left as it is.
    if (!mTextObject->GetPaintSurface().HasWindow())
        mTextObject->SetVisibleRect(QSRect(0, 0, 0, 0));
    mTextObject->SetPageRect(bounds);
}

void QSTextCalculate::BeginUse()
{
    // A draw preparation manager set by an earlier borrower is dropped before this one starts.
    mTextObject->ClearDrawPrepMgr();
    ApplyDisplayMode();
}

// The order matters: updates left suspended are resumed, the text is detached, wiped under a fresh
// suspension, resumed, and only then scrolled back. Suspensions can be nested, so the loop resumes
// until none is left; one call would not be enough after two suspensions.
void QSTextCalculate::EndUse()
{
    try {
        // A borrower that left by an exception may have left the text suspended;
        // the next one must find its updates running.
        while (mTextObject->AreUpdatesSuspended())
            mTextObject->ResumeUpdates(false);
        // Detaching comes before the wipe, so that the emptying does not show on the borrower's
        // surface.
        mTextObject->DetachFromPaintSurface();
        // Detached, the text shows nowhere: each step of the wipe redrew it all the same, laying its
        // lines out anew, which cost as much as the borrower's own use (every field measured in a
        // pagination, every field printed).
        mTextObject->SuspendUpdates();
        mTextObject->ClearAll();
        // The window's drawing lays its text out at the screen's scale; the
        // next borrower starts from the engine's own units.
        mTextObject->SetScale(100);
        // Balances the SuspendUpdates above, without a redraw. Missing it would hand the next
        // borrower a text whose updates are held.
        mTextObject->ResumeUpdates(false);
        // Emptied under held updates, the text keeps the scroll position its borrower left; the next
        // borrower (a field's focus) would find its first line above its field.
        mTextObject->ScrollToBarValues(QSPoint(0, 0));
    } catch (...) {
        // The next borrower must not find this borrower's text: a text that
        // could not be wiped is replaced by a new, empty one.
        mTextObject = QSTextObjectFactory::Get().CreateTextObject(this);
        // The exception still reaches the caller, but by now the facet holds a new text and can be
        // lent again.
        throw;
    }
}

// The scale lasts until the lease ends, when EndUse sets it back to 100.
void QSTextCalculate::SetScale(std::int32_t percent) { mTextObject->SetScale(percent); }

void QSTextCalculate::InsertEmbeddedRef(const std::shared_ptr<QSCoreEmbeddedRef>& ref, const QSPositionSpec& position)
{
    mTextObject->InsertEmbeddedRef(ref, position);
}

std::int32_t QSTextCalculate::GetEmbedLength() { return mTextObject->GetEmbedLength(); }
std::string QSTextCalculate::GetEmbedPlaceholder() { return mTextObject->GetEmbedPlaceholder(); }

QSGenericRange<int> QSTextCalculate::GetRangeInRect(const QSRect& rect)
{
    // The rectangle becomes a range specifier, and the text object finds the characters that
    // belong to it.
    return mTextObject->ResolveRange(QSRectangleRangeSpec(rect));
}

void QSTextCalculate::SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range)
{
    mTextObject->SetParagraphDesc(desc, range);
}

QSParagraphDesc QSTextCalculate::GetParagraphDesc(const QSRangeSpec& range)
{
    return mTextObject->GetParagraphDesc(range);
}

// Makes the same call as GetOffsetAtPoint, so the accessor and the facet's own interface agree on
// the offset under a point.
std::int32_t QSTextCalculate::OffsetAtPoint(const QSPoint& point) { return mTextObject->OffsetAtPoint(point); }

std::int32_t QSTextCalculate::PlaceCaretAtPoint(const QSPoint& point, bool redraw)
{
    return mTextObject->PlaceCaretAtPoint(point, redraw);
}

// The accessor's ResolvePosition ends in this same call; a change to one has to be made to the
// other to keep their answers equal.
std::int32_t QSTextCalculate::ResolvePositionDirect(const QSPositionSpec& position)
{
    return mTextObject->ResolvePositionDirect(position);
}

QSRect QSTextCalculate::GetLineRectAt(const QSPositionSpec& position, bool scrolled, bool clipped)
{
    return mTextObject->GetLineRectAt(position, scrolled, clipped);
}

QSRect QSTextCalculate::GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled)
{
    return mTextObject->GetCharRect(position, windowCoordinates, scaled);
}

QSRect QSTextCalculate::GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled)
{
    return mTextObject->GetRangeRect(range, windowCoordinates, scaled);
}

QSGenericRange<int> QSTextCalculate::LineBoundsAt(std::int32_t offset) { return mTextObject->LineBoundsAt(offset); }
std::string QSTextCalculate::GetAllText() { return mTextObject->GetAllText(); }

void QSTextCalculate::AddTabStop(const QSTabStop& tab, const QSRangeSpec& range)
{
    mTextObject->AddTabStop(tab, range);
}

std::vector<QSTabStop> QSTextCalculate::GetTabStops(const QSRangeSpec& range)
{
    return mTextObject->GetTabStops(range);
}

// ResolveRangeDirect, ResolveRangeSpec and ResolveRange all make the same call on the text object,
// so in this class the three give the same range.
QSGenericRange<int> QSTextCalculate::ResolveRangeDirect(const QSRangeSpec& range)
{
    return mTextObject->ResolveRange(range);
}

QSGenericRange<int> QSTextCalculate::ResolveRangeSpec(const QSRangeSpec& range)
{
    return mTextObject->ResolveRange(range);
}

// BeginUse calls this for each borrower, so the mode is set anew however the last use left it.
void QSTextCalculate::ApplyDisplayMode() { mTextObject->SetDisplayMode(kTextDisplayCalculating); }

void QSTextCalculate::SetWordWrap(bool wrap) { mTextObject->SetWordWrap(wrap); }

// One value drives both switches, so scrolling and automatic scrolling cannot be set apart through
// this method.
void QSTextCalculate::SetScrollSwitches(bool on)
{
    mTextObject->SetScrollingEnabled(on);
    mTextObject->SetAutoScrollEnabled(on);
}

QSTextStyleRun QSTextCalculate::GetStyleRunAt(std::int32_t offset) { return mTextObject->GetStyleRunAt(offset); }
// The iterator is started on the facet, not on the text object inside it. The end iterator is made
// without any text.
QSTextStyleRunIterator QSTextCalculate::BeginStyleRuns() { return QSTextStyleRunIterator::Begin(*this); }
QSTextStyleRunIterator QSTextCalculate::EndStyleRuns() { return QSTextStyleRunIterator::End(); }

// ---- the text interface

bool QSTextCalculate::GetStateFlag() { return mTextObject->GetStateFlag(); }
std::int32_t QSTextCalculate::GetLength() { return mTextObject->GetLength(); }

std::string QSTextCalculate::GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks)
{
    return mTextObject->GetText(range, applyCaseStyles, stripEmbedMarks);
}

void QSTextCalculate::ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw)
{
    mTextObject->ReplaceText(text, range, keepFont, redraw);
}

// The argument's type selects the text object's overload: this one takes a position specifier for
// the text object to resolve, the accessor's one a plain offset.
char QSTextCalculate::GetCharAt(const QSPositionSpec& position) { return mTextObject->GetCharAt(position); }
void QSTextCalculate::DeleteText(const QSRangeSpec& range) { mTextObject->DeleteText(range); }

QSGenericRange<int> QSTextCalculate::InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range)
{
    return mTextObject->InsertTextFrom(other, range);
}

QSFontDesc QSTextCalculate::GetFontDesc(const QSRangeSpec& range) { return mTextObject->GetFontDesc(range); }

// The result is the text object's own answer, passed back unchanged.
bool QSTextCalculate::SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo)
{
    return mTextObject->SetFontDesc(desc, range, recordUndo);
}

QSStyleSheetID QSTextCalculate::GetStyleSheetID(const QSRangeSpec& range)
{
    return mTextObject->GetStyleSheetID(range);
}

void QSTextCalculate::DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc)
{
    mTextObject->DefineParagraphStyle(font, desc);
}

void QSTextCalculate::ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position)
{
    mTextObject->ApplyParagraphStyle(id, position);
}

QSGraphics QSTextCalculate::CreateGraphics() { return mTextObject->CreateGraphics(); }
QSGenericRange<int> QSTextCalculate::ResolveRange(const QSRangeSpec& range) { return mTextObject->ResolveRange(range); }
void QSTextCalculate::SetSelection(const QSRangeSpec& range, bool redraw) { mTextObject->SetSelection(range, redraw); }
std::int32_t QSTextCalculate::GetSelectionAnchor() { return mTextObject->GetSelectionAnchor(); }
void QSTextCalculate::SetSelectionAnchor(std::int32_t offset) { mTextObject->SetSelectionAnchor(offset); }
void QSTextCalculate::Invalidate() { mTextObject->Invalidate(); }
// Each suspension needs its own ResumeUpdates. Those a borrower leaves open are closed by EndUse,
// without a redraw.
void QSTextCalculate::SuspendUpdates() { mTextObject->SuspendUpdates(); }
void QSTextCalculate::ResumeUpdates(bool redraw) { mTextObject->ResumeUpdates(redraw); }
bool QSTextCalculate::AreUpdatesSuspended() { return mTextObject->AreUpdatesSuspended(); }
QSPaintSurface QSTextCalculate::GetPaintSurface() { return mTextObject->GetPaintSurface(); }
// The surface stays attached for the rest of the lease; EndUse detaches it. SetBounds asks this
// surface whether it has a window, so a surface set earlier changes what SetBounds does.
void QSTextCalculate::SetPaintSurface(const QSPaintSurface& surface) { mTextObject->SetPaintSurface(surface); }
QSDrawPrepMgr* QSTextCalculate::GetDrawPrepMgr() { return mTextObject->GetDrawPrepMgr(); }
// The manager set here is cleared by the next BeginUse.
void QSTextCalculate::SetDrawPrepMgr(QSDrawPrepMgr* manager) { mTextObject->SetDrawPrepMgr(manager); }
// The listener is dropped: in this class the call has no effect, and nothing is kept that would
// have to be released.
void QSTextCalculate::SetMouseListener(QSTextMouseListener*) {}
void QSTextCalculate::SetActive(bool active) { mTextObject->SetActive(active); }
bool QSTextCalculate::IsActive() { return mTextObject->IsActive(); }

QSGenericRange<int> QSTextCalculate::PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range)
{
    return mTextObject->PasteFromMemory(memory, range);
}

// Gives back the range the text object reports, which ReplaceText does not.
QSGenericRange<int> QSTextCalculate::InsertText(const std::string& text, const QSRangeSpec& range)
{
    return mTextObject->InsertText(text, range);
}

void QSTextCalculate::Idle() { mTextObject->Idle(); }
