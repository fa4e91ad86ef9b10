// The text object of the system: one styled text, and with it one engine document, with its own mouse listener and display mode.
#pragma once

#include "QSStyledText.h"
#include "QSTextObject.h"

#include <memory>

// Presents one styled text, and the engine document in it, through three families of overrides:
// text access by range and position specifiers, an accessor that works in plain offsets, and the
// text object's calls for layout, input, drawing and scrolling. The text is a direct member and
// the mouse listener is owned, so both last exactly as long as the object. Attribute changes pass
// through one private helper that writes only on a change, and both device drawing calls share
// another. Besides the text, the object itself keeps little more than the owner pointer and the
// display mode.
class QSStyledMouseListener;

class QSStyledTextObject : public QSTextObject {
public:
    // The owner is the facet the object was made for; it is kept, not used.
    explicit QSStyledTextObject(void* owner);
    // Declaring the copy operations also suppresses the implicit moves, so mText keeps one address
    // for life. Undo atoms and records hold a QSStyledText reference and would dangle if the text
    // could move.
    QSStyledTextObject(const QSStyledTextObject&) = delete;
    QSStyledTextObject& operator=(const QSStyledTextObject&) = delete;
    // Has to be defined where QSStyledMouseListener is complete, because the unique_ptr member
    // deletes it. Defaulting it here, with only the forward declaration in view, would not
    // compile.
    ~QSStyledTextObject() override;

    // The pointer carries no type, so a caller must cast it back to the type that was passed to
    // the constructor.
    void* GetOwner() const { return mOwner; }
    std::int32_t GetDisplayMode() const { return mDisplayMode; }
    // Hands out the live member, not a copy. The reference ends with this object, and edits made
    // through it go straight to the text without passing the overrides below.
    QSStyledText& GetStyledText() { return mText; }

    // ---- the text interface
    bool GetStateFlag() override;
    std::int32_t GetLength() override;
    std::string GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks) override;
    void ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw) override;
    // The overload taking a plain offset is overridden further down. Both must stay declared here,
    // since declaring only one would hide the other from callers that hold this type.
    char GetCharAt(const QSPositionSpec& position) override;
    void DeleteText(const QSRangeSpec& range) override;
    // The source is taken by non-const reference because the interface's readers, such as
    // GetLength and GetText, are not const.
    QSGenericRange<int> InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range) override;
    QSFontDesc GetFontDesc(const QSRangeSpec& range) override;
    bool SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo) override;
    QSStyleSheetID GetStyleSheetID(const QSRangeSpec& range) override;
    void DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc) override;
    void ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position) override;
    QSGraphics CreateGraphics() override;
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    std::int32_t ResolvePosition(const QSPositionSpec& position) override;
    void SetSelection(const QSRangeSpec& range, bool redraw) override;
    std::int32_t GetSelectionAnchor() override;
    void SetSelectionAnchor(std::int32_t offset) override;
    void Invalidate() override;
    // ResumeUpdates does not redraw whatever its argument, so a caller that needs the result on
    // screen at once has to ask for that separately afterwards.
    void SuspendUpdates() override;
    // Never redraws.
    void ResumeUpdates(bool redraw) override;
    bool AreUpdatesSuspended() override;
    QSPaintSurface GetPaintSurface() override;
    void SetPaintSurface(const QSPaintSurface& surface) override;
    QSDrawPrepMgr* GetDrawPrepMgr() override;
    void SetDrawPrepMgr(QSDrawPrepMgr* manager) override;
    // The object keeps its own listener.
    void SetMouseListener(QSTextMouseListener* listener) override;
    void SetActive(bool active) override;
    bool IsActive() override;
    QSGenericRange<int> PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range) override;
    QSGenericRange<int> InsertText(const std::string& text, const QSRangeSpec& range) override;
    void Idle() override;

    // ---- the range-specifier accessor
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetLineBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetContainerRange(std::int32_t index) override;
    QSGenericRange<int> GetSelectionRange() override;
    QSGenericRange<int> GetTextRange() override;
    std::int32_t GetOffsetAtPoint(const QSPoint& point) override;
    QSGenericRange<int> GetVisibleRange() override;
    char GetCharAt(std::int32_t offset) override;

    // ---- the text object
    void ClearDrawPrepMgr() override;
    void DetachFromPaintSurface() override;
    void SetWordWrap(bool wrap) override;
    QSRect GetPageRect() override;
    void SetPageRect(const QSRect& rect) override;
    void SetVisibleRect(const QSRect& rect) override;
    QSRect GetPaintSurfaceRect() override;
    QSColor GetBackgroundColor() override;
    void SetBackgroundColor(const QSColor& color) override;
    QSColor GetTextColor() override;
    void SetTextColor(const QSColor& color) override;
    std::int32_t ResolvePositionDirect(const QSPositionSpec& position) override;
    std::int32_t OffsetAtPoint(const QSPoint& point) override;
    std::int32_t PlaceCaretAtPoint(const QSPoint& point, bool redraw) override;
    void MouseDrag(QSMouseEvent& event) override;
    void MouseDragStart(QSMouseEvent& event) override;
    void MouseDown(QSMouseEvent& event) override;
    void MouseDragEnd(QSMouseEvent& event) override;
    void MouseUp(QSMouseEvent& event) override;
    void SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range) override;
    QSParagraphDesc GetParagraphDesc(const QSRangeSpec& range) override;
    void ClearAll() override;
    void InvalidateRange(const QSRangeSpec& range) override;
    // Takes its two flags before the position, while GetLineRectAt takes them after it.
    // GetCharRect and GetRangeRect end in a different pair of flags, so arguments cannot be
    // carried over between these calls unchecked.
    QSRect GetLineRect(bool scrolled, bool clipped, const QSPositionSpec& position) override;
    QSRect GetLineRectAt(const QSPositionSpec& position, bool scrolled, bool clipped) override;
    QSRect GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled) override;
    QSRect GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled) override;
    void HandleKey(QSKeyEvent& event) override;
    void Draw(QSGraphics& graphics, const QSRect& rect) override;
    void Redraw() override;
    void DrawToDevice(QSGraphics& graphics, const QSRect& rect) override;
    void SetFocused(bool focused) override;
    void SetDisplayMode(std::int32_t mode) override;
    void SetAllText(const std::string& text) override;
    std::string GetAllText() override;
    void ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind) override;
    QSPoint GetScrollPosition() override;
    void ScrollToBarValues(const QSPoint& values) override;
    QSPoint GetScrollMaximum() override;
    std::int32_t GetVerticalScrollUnit() override;
    std::int32_t GetHorizontalScrollUnit() override;
    void SetEditable(bool editable) override;
    void SetScale(std::int32_t percent) override;
    QSTextStyleRun GetStyleRunAt(std::int32_t offset) override;
    void SetScrollingEnabled(bool on) override;
    void SetAutoScrollEnabled(bool on) override;
    void InsertEmbeddedRef(const std::shared_ptr<QSCoreEmbeddedRef>& ref, const QSPositionSpec& position) override;
    // Matches the placeholder below, whose "[]" is 2 characters long. Change the two together, or
    // offsets counted with this length will drift from text built with the placeholder.
    std::int32_t GetEmbedLength() override { return 2; }
    std::string GetEmbedPlaceholder() override { return "[]"; }
    std::int32_t GetTextHeight() override;
    // A separate virtual from GetLineBoundsAt despite the same signature, so overriding one does
    // not serve callers of the other. ResolveRange, ResolveRangeDirect and ResolveRangeSpec stand
    // side by side in the same way.
    QSGenericRange<int> LineBoundsAt(std::int32_t offset) override;
    void AddTabStop(const QSTabStop& tab, const QSRangeSpec& range) override;
    std::vector<QSTabStop> GetTabStops(const QSRangeSpec& range) override;
    QSGenericRange<int> ResolveRangeDirect(const QSRangeSpec& range) override;
    std::string GetTextOf(const QSRangeSpec& range) override;
    void ReplaceRangeText(const std::string& text, const QSRangeSpec& range) override;
    std::int32_t GetTextLength() override;
    QSGenericRange<int> ResolveRangeSpec(const QSRangeSpec& range) override;

private:
    // Sets or clears bits of the engine document's first attribute word; writes only on a change.
    void ChangeAttributes(std::uint32_t bits, bool set);
    // A white background shows as the system window colour.
    void UseWindowColorForWhite();
    // Steps shared by Draw and DrawToDevice: the drawer draws inside the engine's device scope.
    void DrawThroughDrawer(QSGraphics& graphics, const QSRect& rect);

    void* mOwner;
    std::int32_t mDisplayMode = kTextDisplayNone;
    // Declared before the listener on purpose of order: members are destroyed in reverse, so the
    // listener goes first, while the text still exists.
    QSStyledText mText;
    std::unique_ptr<QSStyledMouseListener> mMouseListener;
};
