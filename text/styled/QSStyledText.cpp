// The editable styled text of the system: construction, stored form, change notices, updates, drawing, paint surface, geometry and selection.
#include "QSStyledText.h"

#include "QSApp.h"
#include "QSCapitalisationTracker.h"
#include "QSDrawPrepMgr.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSEvent.h"
#include "QSException.h"
#include "QSForeignDCScope.h"
#include "QSGraphics.h"
#include "QSGraphicsFactory.h"
#include "QSIStream.h"
#include "QSNotificationCenter.h"
#include "QSNotificationNames.h"
#include "QSOStream.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledConversions.h"
#include "QSStyledEngine.h"
#include "QSStyledFactory.h"
#include "QSStyledHooks.h"
#include "QSStyledScroller.h"
#include "QSStyledUndo.h"
#include "QSStringUtils.h"
#include "QWPaintSurface.h"
#include "TeDisplayUpdate.h"
#include "TeDocument.h"
#include "TeEditing.h"
#include "TeGlobals.h"
#include "TeHilite.h"
#include "TeLineBuilder.h"
#include "TePageDrawing.h"
#include "TeRectSet.h"
#include "TeScaling.h"
#include "TeScrolling.h"
#include "TeSelection.h"

#include <algorithm>

namespace {

// Engine attribute bits every text of its own sets.
constexpr std::uint32_t kTextAttributes = 0x1100;
constexpr std::int16_t kCaretWidth = 1;
constexpr std::int32_t kHeaderValue = -2;
constexpr int kActive = 1;
constexpr int kInactive = 2;
constexpr std::int16_t kScrollStep = 32;
// The largest value of the signed 16-bit number that SetScale hands to the engine.
constexpr std::int32_t kMaxScalePercent = 32767;

void SetAttribute(TeMemHandle document, std::uint32_t bits, bool on)
{
    const std::uint32_t word = te_get_attributes(document);
    te_set_attributes(document, on ? (word | bits) : (word & ~bits));
}

// Gives the document a single rectangle as its page area or as its visible area; the other area is
// passed as a null handle. The rectangle set belongs to this function, which disposes of it after
// the call.
void SetSingleArea(TeMemHandle document, const QSRect& rect, bool page)
{
    const TeRect r = QSRectToTeRect(rect);
    const TeRectSet set = te_new_rect_set(QSStyledEngine::GetPool(), &r);
    te_set_areas(document, page ? kTeNullHandle : set, page ? set : kTeNullHandle, kTeNullHandle);
    te_dispose_rect_set(set);
}

} // namespace

QSDrawPrepScope::QSDrawPrepScope(QSStyledText& text, bool always)
{
    // Suspended updates normally skip the manager; callers that draw or select regardless pass
    // always.
    if (text.mDrawPrepMgr && (always || !text.AreUpdatesSuspended())) {
        mManager = text.mDrawPrepMgr;
        mManager->BeginDraw();
    }
}

QSDrawPrepScope::~QSDrawPrepScope()
{
    // Ends only what the constructor began: suspending or resuming updates within the scope does
    // not upset the pair.
    if (mManager)
        mManager->EndDraw();
}

QSStyledText::QSStyledText(QSUndoMgr* undoMgr, QSTextEventListener* listener)
    : QSStyledWrapper(), mUndoMgr(undoMgr), mListener(listener)
{
    Initialize();
}

// Wraps a document that exists already. A borrowed one keeps its own hooks, layout settings, page
// and font, since Initialize leaves these alone.
QSStyledText::QSStyledText(TeMemHandle document, bool borrowed, QSUndoMgr* undoMgr, QSTextEventListener* listener)
    : QSStyledWrapper(document, borrowed), mUndoMgr(undoMgr), mListener(listener)
{
    Initialize();
}

QSStyledText::~QSStyledText() = default;

// The document's application pointer is read as a QSStyledWrapper first, and the dynamic cast then
// gives null for a wrapper that is not a QSStyledText.
QSStyledText* QSStyledText::FromDocument(TeDocument* document)
{
    if (!document || !document->application)
        return nullptr;
    return dynamic_cast<QSStyledText*>(static_cast<QSStyledWrapper*>(document->application));
}

void QSStyledText::Initialize()
{
    mCapitalisation = std::make_unique<QSCapitalisationTracker>();
    mScroller = std::make_unique<QSStyledScroller>(*this);
    // Notices stay off until the end, so that setting up the page and the font does not reach the
    // listener; flags are cleared again before they go on.
    mNotificationsEnabled = false;
    mPendingFlags = 0;
    if (!IsBorrowed()) {
        InstallHooks();
        SetEngineLayoutDefaults();
        SetPageRect(QSRect(0, 0, 100, 100));
        te_set_header_value(GetDocument(), kHeaderValue);
        const std::string font = QSFontDesc::DefaultFontName();
        // Only an empty text takes the default font, so a document that arrives with content keeps
        // its formatting. Updates are suspended around it and resumed without drawing.
        if (GetLength() == 0 && !font.empty()) {
            SuspendUpdates();
            ApplyFontDesc(QSFontDesc::MakeWithName(font), QSDocumentRangeSpec(), false);
            ResumeUpdates(false);
        }
    }
    mEmbedHandler = std::make_unique<QSEmbeddedMsgHandler>();
    mPendingFlags = 0;
    mNotificationsEnabled = true;
}

void QSStyledText::InstallHooks()
{
    TeDocHooks hooks{};
    // The present hooks are read first, so that those not replaced below stay installed.
    te_get_doc_hooks(GetDocument(), &hooks);
    hooks.lineAdjust = AdjustLineHeights;
    hooks.textOutput = DrawTextRunHook;
    hooks.pageExtras = PaintOutsidePagesHook;
    hooks.textChanged = TextChangedHook;
    te_set_doc_hooks(GetDocument(), &hooks, true);
}

// Attribute bits 0x1100 and a caret two units wide (the engine adds one to the width it is given).
void QSStyledText::SetEngineLayoutDefaults()
{
    SetAttribute(GetDocument(), kTextAttributes, true);
    TeLayoutInfo info{};
    te_get_layout_info(GetDocument(), &info);
    info.caretWidth = kCaretWidth;
    te_set_layout_info(GetDocument(), &info, true, 0);
}

// ---- stored form

void QSStyledText::BeginWrite() const
{
    // The flags collected so far are dropped, not delivered after the write. The method is const,
    // yet it changes both members, and EndWrite must follow or the text stays silent.
    mNotificationsEnabled = false;
    mPendingFlags = 0;
}

// Switches notices on whatever they were before, so these brackets do not nest.
void QSStyledText::EndWrite() const { mNotificationsEnabled = true; }

// The engine's read replaces the whole document, and a failed one leaves it as it was,
// so the text is not emptied first: a damaged stored text changes nothing.
void QSStyledText::BeginRead()
{
    mNotificationsEnabled = false;
    mPendingFlags = 0;
}

void QSStyledText::EndRead()
{
    if (!IsBorrowed()) {
        // The document just read brings its own layout settings, so the caret width is set again;
        // a borrowed document keeps what it read.
        TeLayoutInfo info{};
        te_get_layout_info(GetDocument(), &info);
        info.caretWidth = kCaretWidth;
        te_set_layout_info(GetDocument(), &info, true, 0);
    }
    QSStyledWrapper::EndRead();
    // Comes after the base class has finished, so changes made there are not announced.
    mNotificationsEnabled = true;
}

void QSStyledText::WriteExtraData(QSOStream& stream) const { stream.WriteObject(mData); }

// Read whole before it is taken, so that damaged extra data leaves the text's own as it was.
void QSStyledText::ReadExtraData(QSIStream& stream)
{
    QSStyledData data = mData;
    stream.ReadObject(data);
    mData = data;
    // The attribute bits belong to the document, which the read has replaced, so they are set once
    // more.
    if (!IsBorrowed())
        SetEngineLayoutDefaults();
}

// ---- change notices

void QSStyledText::PostNotification(const char* name, bool withSender)
{
    // Observers get the sender as a QSTextInterface pointer, and should compare it with a pointer
    // of that type. Without a sender they get null.
    QSNotificationCenter::GetCenter().PostByName(name, withSender ? static_cast<QSTextInterface*>(this) : nullptr);
}

// Collects flags and sends them together. NotifyChange(4, false) only stores its flag; a following
// NotifyChange(8, false) then sends one event with 12. Flags given while notices are off, or
// without a listener, are lost.
void QSStyledText::NotifyChange(std::int32_t flags, bool immediate)
{
    if (!mNotificationsEnabled || !mListener)
        return;
    auto send = [this] {
        QSTextEvent event(mPendingFlags);
        // Cleared before the call, so that changes the listener makes in its handler are collected
        // afresh and not wiped afterwards.
        mPendingFlags = 0;
        mListener->HandleTextEvent(event);
    };
    // Flags collected for another surface go to the listener before this surface's are collected.
    const void* surface = mPaintSurface.GetImp();
    // Surfaces are told apart by their implementation object, so two QSPaintSurface values sharing
    // one count as the same surface.
    if (mPendingFlags != 0 && mPendingSurface != surface)
        send();
    mPendingSurface = surface;
    mPendingFlags |= flags;
    if (immediate || flags == 8)
        send();
}

// Does nothing here; the mouse listener calls it as the last step of a press, after the engine and
// a click handler have had the event.
void QSStyledText::AfterMouseDown(QSMouseEvent&) {}

void QSStyledText::AfterKeyEvent(QSKeyEvent&) {}

void QSStyledText::AfterPaste(QSStyledScrapText&, const QSGenericRange<int>&) {}

// The spelling ranges are offsets into the text, so an edit has to shift them or they would mark
// other characters.
void QSStyledText::ShiftSpellRanges(std::int32_t offset, std::int32_t change)
{
    mData.spelling.GetRanges().ShiftForEdit(offset, change);
}

// ---- updates and drawing

void QSStyledText::PrepareDrawing()
{
    // Begins drawing without ending it; QSDrawPrepScope is the form that pairs both calls.
    if (mDrawPrepMgr && !AreUpdatesSuspended())
        mDrawPrepMgr->BeginDraw();
}

void QSStyledText::SuspendUpdates() { ++mSuspendCount; }

// Calls nest, and only the one that brings the count to zero can redraw. An inner call's wish is
// not remembered: resuming with true inside and false outside draws nothing. A surplus call leaves
// the count at zero.
void QSStyledText::ResumeUpdates(bool redraw)
{
    if (mSuspendCount > 0)
        --mSuspendCount;
    if (mSuspendCount == 0 && redraw)
        Redraw();
}

void QSStyledText::Invalidate()
{
    PrepareDrawing();
    if (mPaintSurface.HasWindow())
        InvalidateWindowRect(*mPaintSurface.GetImp(), mPaintSurface.GetRect());
}

void QSStyledText::DrawTo(QSGraphics& graphics)
{
    QSDrawPrepScope prep(*this, true);
    // Points the document at the given graphics for the length of this function; if that fails,
    // nothing is drawn.
    QSForeignDCScope scope(GetDocument(), graphics);
    if (!scope.IsActive())
        return;
    {
        // The page areas are drawn inside the document's drawing bracket, on its own target.
        QSStyledDocLock d(GetDocument());
        // The hook gets 0 to begin and 1 to end. It is optional, so both calls test for it.
        if (d->hooks.beginEndDrawing)
            d->hooks.beginEndDrawing(d.Get(), 0, &d->target, nullptr);
        te_draw_page_areas(d.Get(), kTeNullHandle);
        if (d->hooks.beginEndDrawing)
            d->hooks.beginEndDrawing(d.Get(), 1, &d->target, nullptr);
    }
    // The text is drawn after the page areas and so lies on top of them. The lock above has been
    // released by then.
    te_draw_with_areas(GetDocument(), nullptr, kTeNullHandle, kTeNullHandle, 0, 5);
}

void QSStyledText::Redraw()
{
    // Draws even while updates are suspended. DrawTo opens a second scope inside this one, so the
    // manager sees nested begins and ends.
    QSDrawPrepScope prep(*this, true);
    if (std::unique_ptr<QSGraphics> graphics = MakeStyledGraphics(GetDocument()))
        DrawTo(*graphics);
}

// The styled factory comes first, as its graphics are made for this document; the general factory
// is the fallback. With neither there is nothing to return, hence the exception.
QSGraphics QSStyledText::CreateGraphics()
{
    if (QSStyledFactory* factory = QSStyledFactory::GetInstance())
        return QSGraphics(factory->CreateGraphics(GetDocument()));
    if (QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance())
        return QSGraphics(factory->NewGraphicsImp());
    throw QSException("No graphics for the text: the platform layer is not started", 0);
}

void QSStyledText::SetActive(bool active)
{
    const int state = active ? kActive : kInactive;
    te_set_hilite_state(GetDocument(), state, state, RedrawMode());
}

bool QSStyledText::IsActive()
{
    int active = 0;
    te_get_hilite_modes(GetDocument(), &active, nullptr);
    return active == kActive;
}

void QSStyledText::Idle()
{
    if (IsActive())
        te_idle(GetDocument());
}

void QSStyledText::InvalidateRange(const QSRangeSpec& range)
{
    // Resolved before the lock is taken, because the range specification calls back into this
    // text.
    const QSGenericRange<int> r = ResolveRange(range);
    QSStyledDocLock d(GetDocument());
    te_invalidate_range(d.Get(), r.start, r.end);
}

void QSStyledText::RelayoutFrom(const QSPositionSpec& position)
{
    const std::int32_t offset = ResolvePosition(position);
    QSStyledDocLock d(GetDocument());
    te_relayout_from(d.Get(), offset, false);
}

// ---- paint surface and geometry

void QSStyledText::SetPaintSurface(const QSPaintSurface& surface)
{
    // A surface with the same implementation changes nothing here, neither the visible area nor
    // the scroll position.
    if (surface.GetImp() == mPaintSurface.GetImp())
        return;
    if (!surface.HasWindow()) {
        QSStyledDocLock d(GetDocument());
        // Only a target the document owns is disposed of. The default target that replaces it is
        // marked as borrowed, so a second surface without a window finds nothing to dispose of.
        // The device change bit tells the engine that its target is another one.
        const bool owned = !(d->attributes & kTeAttrBorrowedTarget) && !(d->ownership & kTeOwnsForeignTarget);
        if (owned) {
            te_dispose_draw_target(d->globals, &d->target);
            d->target = d->globals->defaultTarget;
            d->attributes |= kTeAttrBorrowedTarget;
            d->target.changeBits |= kTeChangeDevice;
        }
        mPaintSurface = surface;
        return;
    }
    TeDrawTarget target{};
    InitDrawTargetForSurface(surface, target);
    te_set_draw_target(GetDocument(), &target);
    const QSRect rect = surface.GetRect();
    // Compared with the old surface, which is why mPaintSurface is assigned only further down. A
    // surface 600 high gives a last step value of 200.
    if (!(rect == mPaintSurface.GetRect())) {
        SetVisibleRect(rect);
        te_set_scroll_steps(GetDocument(), kScrollStep, kScrollStep, 0, static_cast<std::int16_t>(rect.height / 3));
    }
    const QSPoint origin = surface.GetOrigin();
    // Here the document follows the surface's origin; after scrolling, the scroller's SyncSurface
    // works the other way round.
    if (!(origin == GetScrollPosition()))
        te_scroll_to_bar_values(GetDocument(), static_cast<std::int16_t>(origin.x), static_cast<std::int16_t>(origin.y),
                                false, 0);
    mPaintSurface = surface;
    // Needs the new surface in place, since it takes its size from mPaintSurface.
    FitPageToSurface();
}

QSRect QSStyledText::GetPaintSurfaceRect() const { return mPaintSurface.GetRect(); }

void QSStyledText::FitPageToSurface()
{
    if (mData.fitPageToSurface)
        SetPageRect(mPaintSurface.GetRect());
    if (!mData.centrePage)
        return;
    // The surface's width is brought into the page's units. A surface 800 wide at 200 percent
    // gives 400, so a page 300 wide gets a left edge of 50. A page at least as wide as the surface
    // starts at 0.
    const std::int32_t width = mPaintSurface.GetRect().width * 100 / GetScale();
    QSRect page = GetPageRect();
    if (page.width < width)
        page.left = (width - page.width) / 2;
    else if (page.left != 0)
        page.left = 0;
    SetPageRect(page);
}

// Callers work in points only after SetScreenScale; otherwise their units are the engine's and
// both conversions return the rectangle unchanged.
QSRect QSStyledText::ToEngine(const QSRect& rect) const { return mWindowPoints ? PointsToEngineUnits(rect) : rect; }
QSRect QSStyledText::FromEngine(const QSRect& rect) const { return mWindowPoints ? EngineUnitsToPoints(rect) : rect; }

QSRect QSStyledText::GetPageRect()
{
    TeRect page{};
    TeRect visible{};
    te_get_area_bounds(GetDocument(), &page, &visible);
    return FromEngine(TeRectToQSRect(page));
}

void QSStyledText::SetPageRect(const QSRect& given)
{
    TeRect page{};
    TeRect visible{};
    te_get_area_bounds(GetDocument(), &page, &visible);
    const QSRect current = TeRectToQSRect(page);
    const QSRect rect = ToEngine(given);
    // Compared in engine units, after conversion. This makes it cheap for FitPageToSurface to set
    // a page that has not changed.
    if (current == rect)
        return;
    // A new size replaces the page area outright, and the origin comes along with it.
    if (current.width != rect.width || current.height != rect.height) {
        SetSingleArea(GetDocument(), rect, true);
        return;
    }
    // Only the origin moved: the page area moves, and the selection is set again so that
    // the engine computes its positions in the moved page, with the end Shift with an arrow keeps.
    const QSGenericRange<int> selection = GetSelectionRange();
    const std::int32_t anchor = GetSelectionAnchor();
    SuspendUpdates();
    SetSelection(QSRangeSpec(selection.start), false);
    te_offset_areas(GetDocument(), rect.left - current.left, rect.top - current.top, true, false, false);
    // Resumed without a redraw, so the move itself shows nothing; drawing is left to the caller.
    ResumeUpdates(false);
    SetSelection(QSRangeSpec(selection), false);
    SetSelectionAnchor(anchor);
}

void QSStyledText::SetVisibleRect(const QSRect& rect) { SetSingleArea(GetDocument(), rect, false); }

std::int32_t QSStyledText::GetScale()
{
    // In this mode the engine's factor also holds the conversion from points, so the zoom is
    // returned as it was set: 150 comes back as 150.
    if (mWindowPoints)
        return mScreenZoom;
    TeScale scale{};
    te_get_scale(GetDocument(), &scale);
    return ScalePercentOf(scale.factor);
}

void QSStyledText::SetScale(std::int32_t percent)
{
    PrepareDrawing();
    // A zero or negative zoom is no zoom; the engine's factor holds 16-bit halves.
    if (percent <= 0)
        percent = 100;
    percent = std::min(percent, kMaxScalePercent);
    // Set before the factor is applied, because fitting the page afterwards reads the scale and
    // converts rectangles by this switch.
    mWindowPoints = false;
    ApplyScaleFactor(te_make_scale_factor(static_cast<std::int16_t>(percent), 100));
}

void QSStyledText::SetScreenScale(std::int32_t zoom)
{
    zoom = zoom <= 0 ? 100 : zoom;
    // Setting the same zoom again is skipped, whereas SetScale applies its factor each time.
    if (mWindowPoints && mScreenZoom == zoom)
        return;
    PrepareDrawing();
    mWindowPoints = true;
    mScreenZoom = zoom;
    ApplyScaleFactor(ScreenScaleFactorOf(mScreenZoom));
}

// The page is fitted after the new scale is set, since centring divides by it. Flag 4 is only
// collected here and goes out with a later notice, whereas the notification is posted at once.
void QSStyledText::ApplyScaleFactor(std::int32_t factor)
{
    const TeScale scale{0, 0, factor};
    te_set_scale(GetDocument(), &scale, 0);
    PostNotification(kAppearanceChangedNotification, true);
    NotifyChange(4, false);
    FitPageToSurface();
    if (!AreUpdatesSuspended())
        Invalidate();
}

std::int32_t QSStyledText::GetOffsetAtPoint(const QSPoint& point) { return OffsetAtPoint(point, nullptr); }

// The offset under a point of the paint surface, whose device origin the engine adds to it.
std::int32_t QSStyledText::OffsetAtPoint(const QSPoint& point, bool* atLineEnd)
{
    TePoint origin{};
    te_get_device_origin(GetDocument(), &origin);
    const TePoint p = QSPointToTePoint(point);
    // The negated device origin cancels the one the engine adds. With an origin of v 20 and h 10,
    // the engine is given -20 and -10, and the point stays relative to the surface.
    const TePoint back{-origin.v, -origin.h};
    return te_offset_at_point(GetDocument(), &p, &back, atLineEnd);
}

std::int32_t QSStyledText::PlaceCaretAtPoint(const QSPoint& point, bool redraw)
{
    bool atLineEnd = false;
    const std::int32_t offset = OffsetAtPoint(point, &atLineEnd);
    // The offset at a line wrap is both the end of one line and the start of the next; the flag
    // keeps the caret on the line that was pointed at. No selection notice is posted.
    te_set_selection(GetDocument(), offset, offset, atLineEnd ? kTeSelAtLineEnd : 0, redraw ? RedrawMode() : 0);
    return offset;
}

QSRect QSStyledText::GetLineRect(const QSPositionSpec& position, bool relativeToScroll, bool scaled)
{
    const std::int32_t offset = ResolvePosition(position);
    QSRect rect;
    {
        QSStyledDocLock d(GetDocument());
        std::int32_t mark = 0;
        const TeTextChunk* chunk = te_line_mark_at(d.Get(), offset, &mark);
        rect = TeRectToQSRect(te_record<TeLineMark>(chunk->lineMarks, mark)->rect);
        // An empty line still gets a width of 1, so that tests for containing and intersecting
        // have an area to work with.
        if (rect.width == 0)
            rect.width = 1;
        if (relativeToScroll) {
            rect.left -= d->scrollH;
            rect.top -= d->scrollV;
        }
    }
    // Done after the lock is released. A scaled rectangle is already in the surface's units and is
    // not converted to points; only an unscaled one is.
    return scaled ? ScaleRectByDocument(GetDocument(), rect) : FromEngine(rect);
}

QSRect QSStyledText::GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled)
{
    TeRect out{};
    te_offset_rect(GetDocument(), ResolvePosition(position), windowCoordinates, scaled, &out);
    return scaled ? TeRectToQSRect(out) : FromEngine(TeRectToQSRect(out));
}

QSRect QSStyledText::GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled)
{
    const QSGenericRange<int> r = ResolveRange(range);
    // The engine takes the last character included, while the range's end is excluded: 5-9 becomes
    // 5 to 8. Otherwise a range ending at a line break would also count the next line. An empty
    // range stays as it is.
    const TeRange lines{r.start, r.end > r.start ? r.end - 1 : r.end};
    TeRect out{};
    te_range_bounds(GetDocument(), &lines, 1, windowCoordinates, scaled, &out);
    return scaled ? TeRectToQSRect(out) : FromEngine(TeRectToQSRect(out));
}

QSRect QSStyledText::UnscaleRect(const QSRect& rect) { return FromEngine(UnscaleRectByDocument(GetDocument(), rect)); }

std::int32_t QSStyledText::GetTextHeight()
{
    const std::int32_t height = te_document_height(GetDocument(), true);
    return mWindowPoints ? EngineUnitsToPoints(height) : height;
}

// The index is that of the line holding the position, counted from 0. The second argument has no
// effect.
std::int32_t QSStyledText::GetContainerIndexAt(const QSPositionSpec& position, bool)
{
    const std::int32_t offset = ResolvePosition(position);
    QSStyledDocLock d(GetDocument());
    std::int32_t mark = 0;
    const TeTextChunk* chunk = te_line_mark_at(d.Get(), offset, &mark);
    return te_record<TeLineMark>(chunk->lineMarks, mark)->container;
}

// Shown page numbers start at 1 and indexes at 0: the text "3" gives 2, and PageNumberText turns 2
// into "3" again.
std::int32_t QSStyledText::ParsePageNumber(const std::string& text) { return StringToInt(text) - 1; }

std::string QSStyledText::PageNumberTextAt(const QSPositionSpec& position, bool exact)
{
    return IntToString(GetContainerIndexAt(position, exact) + 1);
}

std::string QSStyledText::PageNumberText(std::int32_t index) { return IntToString(index + 1); }

QSPoint QSStyledText::LocalToScreen(const QSPoint& point) { return mPaintSurface.LocalToScreen(point); }
QSPoint QSStyledText::ScreenToLocal(const QSPoint& point) { return mPaintSurface.ScreenToLocal(point); }
QSPoint QSStyledText::LocalToScreenAlways(const QSPoint& point) { return mPaintSurface.LocalToScreenAlways(point); }
QSPoint QSStyledText::ScreenToLocalAlways(const QSPoint& point) { return mPaintSurface.ScreenToLocalAlways(point); }

// ---- selection

QSGenericRange<int> QSStyledText::ResolveRange(const QSRangeSpec& range) { return range.GetRange(*this); }

// A range code gives may end inside a double-byte character or between an embed's two characters;
// selecting, deleting, copying or replacing it whole keeps the text from holding half of one.
QSGenericRange<int> QSStyledText::ResolveWholeCharacters(const QSRangeSpec& range)
{
    const QSGenericRange<int> r = ResolveRange(range);
    TeRange whole{r.start, r.end};
    QSStyledDocLock d(GetDocument());
    te_whole_characters(d.Get(), &whole);
    return QSGenericRange<int>(whole.start, whole.end);
}

std::int32_t QSStyledText::ResolvePosition(const QSPositionSpec& position) { return position.Resolve(*this); }

bool QSStyledText::IsSelection(const QSGenericRange<int>& range) { return range == GetSelectionRange(); }

// Changes the selection without posting a notice, which suits temporary changes such as those in
// SetPageRect; SetSelectionAndNotify is the form that tells observers.
void QSStyledText::SetSelection(const QSRangeSpec& range, bool redraw)
{
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    te_set_selection(GetDocument(), r.start, r.end, 0, redraw ? RedrawMode() : 0);
}

std::int32_t QSStyledText::GetSelectionAnchor() { return te_selection_anchor(GetDocument()); }

void QSStyledText::SetSelectionAnchor(std::int32_t offset) { te_set_selection_anchor(GetDocument(), offset); }

void QSStyledText::SetSelectionList(const std::vector<QSGenericRange<int>>& ranges)
{
    std::vector<TeRange> pairs;
    // Each range is widened or kept on its own; the list is passed in the order given, with no
    // sorting or merging here.
    for (const QSGenericRange<int>& range : ranges) {
        const QSGenericRange<int> r = ResolveWholeCharacters(QSRangeSpec(range));
        pairs.push_back(TeRange{r.start, r.end});
    }
    te_set_selection_list(GetDocument(), pairs.data(), static_cast<std::int32_t>(pairs.size()), 0, 0);
}

void QSStyledText::SetSelectionAndNotify(const QSRangeSpec& range, bool redraw)
{
    QSDrawPrepScope prep(*this, true);
    const QSGenericRange<int> r = ResolveWholeCharacters(range);
    const QSGenericRange<int> current = GetSelectionRange();
    // An unchanged range ends here without a notice, but an unchanged insertion point goes on:
    // ReselectInsertionPoint depends on that.
    if (r.start != r.end && r == current)
        return;
    // Short extensions of one end go through the engine's extension, which redraws only the
    // change. Without the keyboard's modifier the engine moves the end the amount points at
    // (forward the end, backward the start), whichever end its anchor is.
    constexpr std::int32_t kLongExtension = 10000;
    const int mode = redraw ? RedrawMode() : 0;
    // Measures the whole new range, not the part added. From 5-10, asking for 5-14 extends by 4
    // and asking for 2-10 extends by -3; a change of both ends or a shrinking range sets the
    // selection anew.
    const bool shortRange = r.end - r.start < kLongExtension;
    if (shortRange && r.start == current.start && r.end > current.end)
        te_extend_selection(GetDocument(), r.end - current.end, 0, mode);
    else if (shortRange && r.end == current.end && r.start < current.start)
        te_extend_selection(GetDocument(), r.start - current.start, 0, mode);
    else
        SetSelection(QSRangeSpec(r), redraw);
    PostNotification(kSelectionChangedNotification, true);
}

void QSStyledText::ReselectInsertionPoint()
{
    const QSGenericRange<int> selection = GetSelectionRange();
    // Sets the same offset again so that the engine and observers treat it as new. An offset
    // beyond the text's end is left alone.
    if (selection.start == selection.end && selection.start <= GetLength())
        SetSelectionAndNotify(QSRangeSpec(selection.start), false);
}

// The caller receives a newly allocated object and has to take ownership of it.
QSUndoObject* QSStyledText::CreateUndoObject(std::int32_t kind) { return new QSStyledUndo(kind, *this); }

// ---- scrolling, through the scroller

void QSStyledText::ScrollToSelection() { mScroller->ScrollToSelection(); }
// Both scrolling switches live in the document's second attribute word, so the scroller keeps no
// copy of them that could fall out of step.
bool QSStyledText::IsScrollingEnabled() { return mScroller->IsScrollingEnabled(); }
void QSStyledText::SetScrollingEnabled(bool on) { mScroller->SetScrollingEnabled(on); }
bool QSStyledText::IsAutoScrollEnabled() { return mScroller->IsAutoScrollEnabled(); }
void QSStyledText::SetAutoScrollEnabled(bool on) { mScroller->SetAutoScrollEnabled(on); }
// Moves by these distances, in spite of its name.
void QSStyledText::ScrollTo(std::int32_t horizontal, std::int32_t vertical) { mScroller->ScrollTo(horizontal, vertical); }
void QSStyledText::ScrollByUnits(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    mScroller->ScrollByUnits(horizontalKind, verticalKind);
}
void QSStyledText::ScrollRangeIntoView(std::int32_t mode, const QSRangeSpec& range)
{
    mScroller->ScrollRangeIntoView(mode, range);
}
// The rectangle is in screen coordinates, unlike the unscaled rectangles that GetCharRect can
// return. False means the line was already well placed.
bool QSStyledText::ScrollRectIntoView(const QSRect& rect, const QSRangeSpec& range)
{
    return mScroller->ScrollRectIntoView(rect, range);
}
QSPoint QSStyledText::GetScrollPosition() { return mScroller->GetScrollPosition(); }
// Announces the move, whereas ScrollToBarValues below makes the same one silently.
void QSStyledText::SetScrollPosition(const QSPoint& position) { mScroller->SetScrollPosition(position); }
QSPoint QSStyledText::GetScrollMaximum() { return mScroller->GetScrollMaximum(); }
std::int32_t QSStyledText::GetVerticalScrollUnit() { return mScroller->GetVerticalScrollUnit(); }
std::int32_t QSStyledText::GetHorizontalScrollUnit() { return mScroller->GetHorizontalScrollUnit(); }
void QSStyledText::ScrollToBarValues(const QSPoint& values) { mScroller->ScrollToBarValues(values); }
