// The abstract text object behind every text the editor measures, draws or edits, always reached through a text facet.
#pragma once

#include "QSColor.h"
#include "QSGenericRange.h"
#include "QSGenericRect.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpecAccessor.h"
#include "QSTabStop.h"
#include "QSTextInterface.h"
#include "QSTextStyleRun.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSCoreEmbeddedRef;
class QSKeyEvent;
class QSMouseEvent;
class QSRangeSpec;

// Display modes: what a facet's lease makes of the text object.
enum QSTextDisplayMode : std::int32_t {
    kTextDisplayNone = 0,
    kTextDisplayDrawing = 1,
    kTextDisplayEditing = 2,
    // Measures and answers questions, never draws.
    kTextDisplayCalculating = 3,
};

// Only the text-object factory makes one; it lives as long as the facet that asked for it.
class QSTextObject : public QSTextInterface, public QSRangeSpecAccessor {
public:
    QSTextObject() = default;
    ~QSTextObject() override;

    // Both bases name these; the object answers them once.
    char GetCharAt(const QSPositionSpec& position) override = 0;
    char GetCharAt(std::int32_t offset) override = 0;
    std::int32_t ResolvePosition(const QSPositionSpec& position) override = 0;
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override = 0;

    virtual void ClearDrawPrepMgr() = 0;
    // Word wrap on, no draw-preparation manager, an empty paint surface at scale 1.
    virtual void DetachFromPaintSurface() = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    // The end of the selection that Shift with an arrow keeps (its start unless the text knows better), and
    // making the end at the offset that one.
    virtual std::int32_t GetSelectionAnchor() { return GetSelectionRange().start; }
    virtual void SetSelectionAnchor(std::int32_t) {}
    virtual QSRect GetPageRect() = 0;
    virtual void SetPageRect(const QSRect& rect) = 0;
    virtual void SetVisibleRect(const QSRect& rect) = 0;
    virtual QSRect GetPaintSurfaceRect() = 0;
    virtual QSColor GetBackgroundColor() = 0;
    virtual void SetBackgroundColor(const QSColor& color) = 0;
    virtual QSColor GetTextColor() = 0;
    virtual void SetTextColor(const QSColor& color) = 0;
    virtual std::int32_t ResolvePositionDirect(const QSPositionSpec& position) = 0;
    // Scroll position taken into account.
    virtual std::int32_t OffsetAtPoint(const QSPoint& point) = 0;
    // The caret put at the offset under the point, which it answers; past the
    // end of a line that wraps there, the caret stays at that line's end.
    virtual std::int32_t PlaceCaretAtPoint(const QSPoint& point, bool redraw) = 0;
    virtual void MouseDrag(QSMouseEvent& event) = 0;
    virtual void MouseDragStart(QSMouseEvent& event) = 0;
    virtual void MouseDown(QSMouseEvent& event) = 0;
    virtual void MouseDragEnd(QSMouseEvent& event) = 0;
    virtual void MouseUp(QSMouseEvent& event) = 0;
    virtual void SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range) = 0;
    virtual QSParagraphDesc GetParagraphDesc(const QSRangeSpec& range) = 0;
    // Deletes the text and gives it the default paragraph description and no tab stops.
    virtual void ClearAll() = 0;
    // Marks the range for layout again.
    virtual void InvalidateRange(const QSRangeSpec& range) = 0;
    virtual QSRect GetLineRect(bool scrolled, bool clipped, const QSPositionSpec& position) = 0;
    virtual QSRect GetLineRectAt(const QSPositionSpec& position, bool scrolled, bool clipped) = 0;
    virtual QSRect GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled) = 0;
    // In window coordinates, scaled; the flags are not used.
    virtual QSRect GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled) = 0;
    virtual void HandleKey(QSKeyEvent& event) = 0;
    // Draws in the drawing and editing modes; a white background becomes the system window colour first.
    virtual void Draw(QSGraphics& graphics, const QSRect& rect) = 0;
    // Draws at once, in the editing mode only.
    virtual void Redraw() = 0;
    // Draws in every mode, the background colour left alone.
    virtual void DrawToDevice(QSGraphics& graphics, const QSRect& rect) = 0;
    virtual void SetFocused(bool focused) = 0;
    virtual void SetDisplayMode(std::int32_t mode) = 0;
    virtual void SetAllText(const std::string& text) = 0;
    // Without case styles and embed marks.
    virtual std::string GetAllText() = 0;
    // Kinds outside 1 to 6 become 0 (no scrolling in that direction).
    virtual void ScrollByKind(std::int32_t horizontalKind, std::int32_t verticalKind) = 0;
    virtual QSPoint GetScrollPosition() = 0;
    virtual void ScrollToBarValues(const QSPoint& values) = 0;
    virtual QSPoint GetScrollMaximum() = 0;
    virtual std::int32_t GetVerticalScrollUnit() = 0;
    virtual std::int32_t GetHorizontalScrollUnit() = 0;
    virtual void SetEditable(bool editable) = 0;
    virtual void SetScale(std::int32_t percent) = 0;
    // The run of the single character at the offset, with a string embed's reference.
    virtual QSTextStyleRun GetStyleRunAt(std::int32_t offset) = 0;
    virtual void SetScrollingEnabled(bool on) = 0;
    virtual void SetAutoScrollEnabled(bool on) = 0;
    // Only string references become embeds; any other is ignored.
    virtual void InsertEmbeddedRef(const std::shared_ptr<QSCoreEmbeddedRef>& ref, const QSPositionSpec& position) = 0;
    // The characters an embed occupies.
    virtual std::int32_t GetEmbedLength() = 0;
    virtual std::string GetEmbedPlaceholder() = 0;
    virtual std::int32_t GetTextHeight() = 0;
    virtual QSGenericRange<int> LineBoundsAt(std::int32_t offset) = 0;
    virtual void AddTabStop(const QSTabStop& tab, const QSRangeSpec& range) = 0;
    virtual std::vector<QSTabStop> GetTabStops(const QSRangeSpec& range) = 0;
    virtual QSGenericRange<int> ResolveRangeDirect(const QSRangeSpec& range) = 0;
    // Without case styles and embed marks.
    virtual std::string GetTextOf(const QSRangeSpec& range) = 0;
    // The new text takes no font of the old, and nothing is drawn.
    virtual void ReplaceRangeText(const std::string& text, const QSRangeSpec& range) = 0;
    virtual std::int32_t GetTextLength() = 0;
    virtual QSGenericRange<int> ResolveRangeSpec(const QSRangeSpec& range) = 0;
};
