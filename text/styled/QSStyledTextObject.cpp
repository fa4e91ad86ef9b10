// The text object of the system: one styled text, and with it one engine document, with its own mouse listener and display mode.
#include "QSStyledTextObject.h"

#include "QSCoreEmbeddedRef.h"
#include "QSEmbeddedRef.h"
#include "QSEmbeddedRefMsgHandler.h"
#include "QSForeignDCScope.h"
#include "QSGlobalRangeSpecs.h"
#include "QSGraphics.h"
#include "QSGraphicsFactory.h"
#include "QSParagraphSpec.h"
#include "QSPositionSpec.h"
#include "QSRangeSpec.h"
#include "QSStyledDrawerFactory.h"
#include "QSStyledMouseListener.h"
#include "TeDocument.h"
#include "TeLineBuilder.h"

namespace {

// Clearing these makes the engine do caret work and show an active selection.
constexpr std::uint32_t kInactiveBits = kTeAttrNoCaretWork | kTeAttrInactive1 | kTeAttrInactive2;
// Set while the text may not be edited.
constexpr std::uint32_t kNotEditableBit = kTeAttrNoCaretWork;

const QSRangeSpec& WholeText() { return QSGlobalRangeSpecs::Document(); }

bool IsWhite(const QSColor& color) { return color.IsEqual(QSColor::White()); }

} // namespace

QSTextObject::~QSTextObject() = default;

// The listener is built on mText, so mText must be declared before it in the class: members are
// constructed in the order of their declaration, not in the order of this list.
QSStyledTextObject::QSStyledTextObject(void* owner)
    : mOwner(owner), mText(nullptr, nullptr), mMouseListener(std::make_unique<QSStyledMouseListener>(mText))
{
}

// The listener goes first: it is registered with the text.
QSStyledTextObject::~QSStyledTextObject() { mMouseListener.reset(); }

// ---- the text interface

bool QSStyledTextObject::GetStateFlag() { return mText.GetStateFlag(); }
std::int32_t QSStyledTextObject::GetLength() { return mText.GetTextLength(); }

std::string QSStyledTextObject::GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks)
{
    return mText.GetText(range, applyCaseStyles, stripEmbedMarks);
}

void QSStyledTextObject::ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw)
{
    mText.ReplaceText(text, range, keepFont, redraw);
}

char QSStyledTextObject::GetCharAt(const QSPositionSpec& position) { return mText.GetCharAt(position); }
void QSStyledTextObject::DeleteText(const QSRangeSpec& range) { mText.DeleteText(range); }

QSGenericRange<int> QSStyledTextObject::InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range)
{
    return mText.InsertTextFrom(other, range);
}

QSFontDesc QSStyledTextObject::GetFontDesc(const QSRangeSpec& range) { return mText.GetFontDesc(range); }

bool QSStyledTextObject::SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo)
{
    return mText.SetFontDesc(desc, range, recordUndo);
}

QSStyleSheetID QSStyledTextObject::GetStyleSheetID(const QSRangeSpec& range) { return mText.GetStyleSheetID(range); }

void QSStyledTextObject::DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc)
{
    mText.DefineParagraphStyle(font, desc);
}

void QSStyledTextObject::ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position)
{
    mText.ApplyParagraphStyle(id, position);
}

QSGraphics QSStyledTextObject::CreateGraphics() { return mText.CreateGraphics(); }
QSGenericRange<int> QSStyledTextObject::ResolveRange(const QSRangeSpec& range) { return mText.ResolveRange(range); }

std::int32_t QSStyledTextObject::ResolvePosition(const QSPositionSpec& position)
{
    // The qualified name calls the wrapper's own version directly, without virtual dispatch and
    // past any function of the same name in the text's class.
    return mText.QSStyledWrapper::ResolvePosition(position);
}

void QSStyledTextObject::SetSelection(const QSRangeSpec& range, bool redraw) { mText.SetSelection(range, redraw); }
std::int32_t QSStyledTextObject::GetSelectionAnchor() { return mText.GetSelectionAnchor(); }
void QSStyledTextObject::SetSelectionAnchor(std::int32_t offset) { mText.SetSelectionAnchor(offset); }
void QSStyledTextObject::Invalidate() { mText.Invalidate(); }
void QSStyledTextObject::SuspendUpdates() { mText.SuspendUpdates(); }
// The caller's argument is ignored: the text is given false whatever was passed.
void QSStyledTextObject::ResumeUpdates(bool) { mText.ResumeUpdates(false); }
bool QSStyledTextObject::AreUpdatesSuspended() { return mText.AreUpdatesSuspended(); }
QSPaintSurface QSStyledTextObject::GetPaintSurface() { return mText.GetPaintSurface(); }
void QSStyledTextObject::SetPaintSurface(const QSPaintSurface& surface) { mText.SetPaintSurface(surface); }
QSDrawPrepMgr* QSStyledTextObject::GetDrawPrepMgr() { return mText.GetDrawPrepMgr(); }
void QSStyledTextObject::SetDrawPrepMgr(QSDrawPrepMgr* manager) { mText.SetDrawPrepMgr(manager); }
// The object keeps the listener it made itself. The one passed in is neither stored nor deleted,
// so it stays the caller's.
void QSStyledTextObject::SetMouseListener(QSTextMouseListener*) {}
void QSStyledTextObject::SetActive(bool active) { mText.SetActive(active); }
bool QSStyledTextObject::IsActive() { return mText.IsActive(); }

QSGenericRange<int> QSStyledTextObject::PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range)
{
    return mText.PasteFromMemory(memory, range);
}

QSGenericRange<int> QSStyledTextObject::InsertText(const std::string& text, const QSRangeSpec& range)
{
    return mText.InsertText(text, range);
}

void QSStyledTextObject::Idle() { mText.Idle(); }

// ---- the range-specifier accessor

QSGenericRange<int> QSStyledTextObject::GetParagraphBoundsAt(std::int32_t offset)
{
    return mText.GetParagraphBoundsAt(offset);
}

QSGenericRange<int> QSStyledTextObject::GetWordBoundsAt(std::int32_t offset) { return mText.GetWordBoundsAt(offset); }
QSGenericRange<int> QSStyledTextObject::GetLineBoundsAt(std::int32_t offset) { return mText.GetLineBoundsAt(offset); }

QSGenericRange<int> QSStyledTextObject::GetContainerRange(std::int32_t index)
{
    return mText.GetContainerRange(index);
}

QSGenericRange<int> QSStyledTextObject::GetSelectionRange() { return mText.GetSelectionRange(); }
QSGenericRange<int> QSStyledTextObject::GetTextRange() { return mText.GetTextRange(); }
std::int32_t QSStyledTextObject::GetOffsetAtPoint(const QSPoint& point) { return mText.GetOffsetAtPoint(point); }
QSGenericRange<int> QSStyledTextObject::GetVisibleRange() { return mText.GetVisibleRange(); }
// The wrapper's version is named because it takes a plain offset, while the other GetCharAt here
// resolves a position specifier.
char QSStyledTextObject::GetCharAt(std::int32_t offset) { return mText.QSStyledWrapper::GetCharAt(offset); }

// ---- the text object

void QSStyledTextObject::ClearDrawPrepMgr() { mText.SetDrawPrepMgr(nullptr); }

// Besides giving up its surface, the text returns to word wrap and loses its draw preparation
// manager, so a caller that wants lines unwrapped must call SetWordWrap again afterwards.
void QSStyledTextObject::DetachFromPaintSurface()
{
    SetWordWrap(true);
    ClearDrawPrepMgr();
    QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance();
    // Without a graphics factory the text gets a default-constructed surface, so the old one is
    // replaced in either case.
    mText.SetPaintSurface(factory ? QSPaintSurface(factory->NewEmptyPaintSurface()) : QSPaintSurface());
}

// Bits outside the mask keep their value. With a word of 0101, setting 0010 gives 0111, and
// clearing 0001 gives 0100.
void QSStyledTextObject::ChangeAttributes(std::uint32_t bits, bool set)
{
    const std::uint32_t word = te_get_attributes(mText.GetDocument());
    const std::uint32_t changed = set ? (word | bits) : (word & ~bits);
    // The engine is called only when the word really changes, so repeating a setting costs one
    // read and no write.
    if (changed != word)
        te_set_attributes(mText.GetDocument(), changed);
}

// The engine's bit means no wrapping, so the flag is turned round: asking for wrap clears the bit.
void QSStyledTextObject::SetWordWrap(bool wrap) { ChangeAttributes(kTeAttrNoWrap, !wrap); }

QSRect QSStyledTextObject::GetPageRect() { return mText.GetPageRect(); }
void QSStyledTextObject::SetPageRect(const QSRect& rect) { mText.SetPageRect(rect); }
void QSStyledTextObject::SetVisibleRect(const QSRect& rect) { mText.SetVisibleRect(rect); }
QSRect QSStyledTextObject::GetPaintSurfaceRect() { return mText.GetPaintSurfaceRect(); }
QSColor QSStyledTextObject::GetBackgroundColor() { return mText.GetBackgroundColor(); }
void QSStyledTextObject::SetBackgroundColor(const QSColor& color) { mText.SetBackgroundColor(color); }
QSColor QSStyledTextObject::GetTextColor() { return mText.GetTextColor(); }
void QSStyledTextObject::SetTextColor(const QSColor& color) { mText.SetTextColor(color); }

std::int32_t QSStyledTextObject::ResolvePositionDirect(const QSPositionSpec& position)
{
    return mText.QSStyledWrapper::ResolvePosition(position);
}

std::int32_t QSStyledTextObject::OffsetAtPoint(const QSPoint& point) { return mText.GetOffsetAtPoint(point); }

std::int32_t QSStyledTextObject::PlaceCaretAtPoint(const QSPoint& point, bool redraw)
{
    return mText.PlaceCaretAtPoint(point, redraw);
}
void QSStyledTextObject::MouseDrag(QSMouseEvent& event) { mMouseListener->HandleMouseDrag(event); }
// The listener tracks a gesture from its press to its release; the two ends have nothing more to do.
void QSStyledTextObject::MouseDragStart(QSMouseEvent&) {}
void QSStyledTextObject::MouseDown(QSMouseEvent& event) { mMouseListener->HandleMouseDown(event); }
void QSStyledTextObject::MouseDragEnd(QSMouseEvent&) {}
void QSStyledTextObject::MouseUp(QSMouseEvent& event) { mMouseListener->HandleMouseUp(event); }

void QSStyledTextObject::SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range)
{
    mText.SetParagraphDesc(desc, range);
}

QSParagraphDesc QSStyledTextObject::GetParagraphDesc(const QSRangeSpec& range)
{
    return mText.GetParagraphDesc(range);
}

// The text goes first, so the style sheets, indents and tab stops are then reset on an emptied
// text. Deleting alone would leave this formatting for whatever is typed next.
void QSStyledTextObject::ClearAll()
{
    DeleteText(WholeText());
    mText.ClearStyleSheetIDs(WholeText());
    // The right indent is where the right edge lies, which the engine keeps as a
    // distance from the page's right side. A wiped text has no right indent at any
    // width, as a new one has; an edge at 0 would be kept as the whole present
    // width and squeeze every line to a character on a narrower page later.
    QSParagraphSpec plain;
    // On a page 400 wide the edge is put at 400, which the engine keeps as a distance of 0. A page
    // narrowed to 300 then still gives its lines the full width.
    plain.SetRightIndent(GetPageRect().width);
    SetParagraphDesc(QSParagraphDesc::FromParagraphSpec(plain), WholeText());
    // A tab of kind 0 at a stop's position removes that stop.
    const QSRangeSpec& selection = QSGlobalRangeSpecs::Selection();
    // GetTabStops returns a vector of its own, which lives until the loop ends, so removing stops
    // from the text does not disturb the walk. Each stop is matched by its position and keeps its
    // own consistent flag.
    for (const QSTabStop& tab : GetTabStops(selection))
        AddTabStop(QSTabStop(tab.position, 0, tab.consistent), selection);
}

void QSStyledTextObject::InvalidateRange(const QSRangeSpec& range) { mText.InvalidateRange(range); }

QSRect QSStyledTextObject::GetLineRect(bool scrolled, bool clipped, const QSPositionSpec& position)
{
    // This function takes its flags before the position and GetLineRectAt takes them after it, but
    // both make the same call. Both flags are bool, so swapping scrolled and clipped would still
    // compile.
    return mText.GetLineRect(position, scrolled, clipped);
}

QSRect QSStyledTextObject::GetLineRectAt(const QSPositionSpec& position, bool scrolled, bool clipped)
{
    return mText.GetLineRect(position, scrolled, clipped);
}

QSRect QSStyledTextObject::GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled)
{
    return mText.GetCharRect(position, windowCoordinates, scaled);
}

QSRect QSStyledTextObject::GetRangeRect(const QSRangeSpec& range, bool, bool)
{
    // The caller's two flags are not used: the text is asked with true and false each time, so
    // passing other values changes nothing.
    return mText.GetRangeRect(range, true, false);
}

void QSStyledTextObject::HandleKey(QSKeyEvent& event) { mText.HandleKeyEvent(event); }

// The window colour is stored as the text's background, not just used for one drawing, so a later
// GetBackgroundColor returns it. A background of any other colour is kept.
void QSStyledTextObject::UseWindowColorForWhite()
{
    if (IsWhite(GetBackgroundColor()))
        SetBackgroundColor(QSColor::GetSystemWindow());
}

void QSStyledTextObject::DrawThroughDrawer(QSGraphics& graphics, const QSRect& rect)
{
    // The scope comes first so that it covers the whole drawing. Locals are destroyed in reverse
    // order, so the drawer is gone before the scope ends.
    QSForeignDCScope scope(mText.GetDocument(), graphics);
    QSStyledDrawerFactory* factory = QSStyledDrawerFactory::GetInstance();
    // With no factory, or a factory that gives no drawer, nothing is drawn and the caller is not
    // told.
    if (!factory)
        return;
    std::unique_ptr<QSStyledDrawerImp> drawer(factory->NewDrawer());
    if (drawer)
        drawer->Draw(graphics, mText, rect);
}

// Only the calculating mode draws nothing; every other mode paints into the given graphics. Redraw
// is stricter and works in editing mode alone.
void QSStyledTextObject::Draw(QSGraphics& graphics, const QSRect& rect)
{
    if (mDisplayMode == kTextDisplayCalculating)
        return;
    UseWindowColorForWhite();
    DrawThroughDrawer(graphics, rect);
}

// The text repaints itself here through its own Redraw, without the drawer that Draw and
// DrawToDevice use. The background is settled first, so the repaint already shows the window
// colour.
void QSStyledTextObject::Redraw()
{
    if (mDisplayMode != kTextDisplayEditing)
        return;
    UseWindowColorForWhite();
    mText.Redraw();
}

// This path does not look at the display mode, so it draws even while calculating. It also leaves
// a white background white, where Draw would change it to the window colour.
void QSStyledTextObject::DrawToDevice(QSGraphics& graphics, const QSRect& rect)
{
    graphics.SetOrigin(graphics.GetOrigin());
    DrawThroughDrawer(graphics, rect);
}

void QSStyledTextObject::SetFocused(bool focused) { mText.SetActive(focused); }

// The mode is kept for the checks in Draw and Redraw and is also passed to the engine: editing
// clears all three inactive bits, and any other mode sets them. Nothing is repainted here.
void QSStyledTextObject::SetDisplayMode(std::int32_t mode)
{
    mDisplayMode = mode;
    ChangeAttributes(kInactiveBits, mode != kTextDisplayEditing);
}

// The new text keeps the font and no redraw is asked for, so a caller that wants to see the change
// must redraw.
void QSStyledTextObject::SetAllText(const std::string& text) { ReplaceText(text, WholeText(), true, false); }
// Embed marks are stripped, so with embeds in the text the string can be shorter than GetLength,
// and its indexes need not match offsets in the text.
std::string QSStyledTextObject::GetAllText() { return GetText(WholeText(), false, true); }

void QSStyledTextObject::ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind)
{
    // Kinds 1 to 6 pass unchanged and anything else becomes 0, which scrolls nothing on that axis:
    // a horizontal 7 with a vertical 5 scrolls vertically only.
    auto known = [](std::int32_t kind) { return kind >= 1 && kind <= 6 ? kind : 0; };
    mText.ScrollByUnits(known(horizontalKind), known(verticalKind));
}

QSPoint QSStyledTextObject::GetScrollPosition() { return mText.GetScrollPosition(); }
void QSStyledTextObject::ScrollToBarValues(const QSPoint& values) { mText.ScrollToBarValues(values); }
QSPoint QSStyledTextObject::GetScrollMaximum() { return mText.GetScrollMaximum(); }
std::int32_t QSStyledTextObject::GetVerticalScrollUnit() { return mText.GetVerticalScrollUnit(); }
std::int32_t QSStyledTextObject::GetHorizontalScrollUnit() { return mText.GetHorizontalScrollUnit(); }
// This bit is also among those that SetDisplayMode changes, so the later of the two calls decides
// its value.
void QSStyledTextObject::SetEditable(bool editable) { ChangeAttributes(kNotEditableBit, !editable); }

void QSStyledTextObject::SetScale(std::int32_t percent)
{
    // An equal percentage is skipped only when the text is not in window points. Setting 100 over
    // 100 normally does nothing, but in window points it still reaches the text.
    if (mText.IsInWindowPoints() || percent != mText.GetScale())
        mText.SetScale(percent);
}

QSTextStyleRun QSStyledTextObject::GetStyleRunAt(std::int32_t offset)
{
    // Only the font description is rebuilt below; the run's range and its embedded reference are
    // carried over as they were read.
    const QSTextStyleRun run = mText.GetStyleRunAt(offset);
    // Every attribute of a run read from the text is known.
    return QSTextStyleRun(QSFontDesc::FromFontSpec(run.GetFontDesc()), run.GetRange(), run.GetEmbeddedRef());
}

void QSStyledTextObject::SetScrollingEnabled(bool on) { mText.SetScrollingEnabled(on); }
void QSStyledTextObject::SetAutoScrollEnabled(bool on) { mText.SetAutoScrollEnabled(on); }

void QSStyledTextObject::InsertEmbeddedRef(const std::shared_ptr<QSCoreEmbeddedRef>& ref,
                                           const QSPositionSpec& position)
{
    // The handler is set before the kind of reference is checked, so each call replaces it, even
    // one that then inserts nothing. The text takes ownership of it.
    mText.SetEmbedMsgHandler(std::make_unique<QSStyledTextObjectEmbeddedRefMsgHandler>());
    // Only string references are inserted. The cast also gives null for an empty pointer, so a
    // null reference ends here too.
    const auto* string = dynamic_cast<const QSCoreStringEmbeddedRef*>(ref.get());
    if (!string)
        return;
    // The position is resolved to an offset only to find the font there, through the empty range
    // from at to at. InsertEmbed gets the original specifier, so the text must not change between
    // the two steps.
    const std::int32_t at = ResolvePositionDirect(position);
    const QSFontDesc font = GetFontDesc(QSRangeSpec(at, at));
    QSStyledTextStringEmbed embed(string->GetData(), string->GetType(), font);
    mText.InsertEmbed(embed, position, true);
}

std::int32_t QSStyledTextObject::GetTextHeight()
{
    // The engine builds lines when they are asked for; a height read before would miss the unbuilt ones.
    {
        // Asking for the line at the end of the text makes the engine build every line up to it.
        // The mark itself is not used. The inner block releases the document lock before the
        // height is read.
        QSStyledDocLock d(mText.GetDocument());
        std::int32_t mark = 0;
        te_line_mark_at(d.Get(), mText.GetTextLength(), &mark);
    }
    return mText.GetTextHeight();
}
QSGenericRange<int> QSStyledTextObject::LineBoundsAt(std::int32_t offset) { return mText.GetLineBoundsAt(offset); }

void QSStyledTextObject::AddTabStop(const QSTabStop& tab, const QSRangeSpec& range) { mText.AddTabStop(tab, range); }

std::vector<QSTabStop> QSStyledTextObject::GetTabStops(const QSRangeSpec& range) { return mText.GetTabStops(range); }

// This calls the wrapper's version by name, while ResolveRange goes through the text's own, so the
// two can take different paths for the same specifier.
QSGenericRange<int> QSStyledTextObject::ResolveRangeDirect(const QSRangeSpec& range)
{
    return mText.QSStyledWrapper::ResolveRange(range);
}

std::string QSStyledTextObject::GetTextOf(const QSRangeSpec& range) { return GetText(range, false, true); }

void QSStyledTextObject::ReplaceRangeText(const std::string& text, const QSRangeSpec& range)
{
    // Unlike SetAllText, this does not ask to keep the font. It asks for no redraw either, so
    // showing the change is up to the caller.
    ReplaceText(text, range, false, false);
}

std::int32_t QSStyledTextObject::GetTextLength() { return GetLength(); }
QSGenericRange<int> QSStyledTextObject::ResolveRangeSpec(const QSRangeSpec& range) { return ResolveRange(range); }
