// The text facet for measuring and questions: what the layers above lease to hold a text object for one operation.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"
#include "QSParagraphDesc.h"
#include "QSRangeSpecAccessor.h"
#include "QSStyleRunSource.h"
#include "QSTabStop.h"
#include "QSTextInterface.h"
#include "QSTextStyleRun.h"
#include "QSTextStyleRunIterator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSCoreEmbeddedRef;
class QSTextObject;

// Owns one text object, made by the text-object factory, and forwards to it.
// Every lease begins with BeginUse and ends with EndUse, which wipes the text,
// so a pooled facet holds nothing between leases.
class QSTextCalculate : public QSRangeSpecAccessor, public QSTextInterface, public QSStyleRunSource {
public:
    QSTextCalculate();
    QSTextCalculate(const QSTextCalculate&) = delete;
    QSTextCalculate& operator=(const QSTextCalculate&) = delete;
    ~QSTextCalculate() override;

    QSTextObject& GetTextObject() { return *mTextObject; }

    // ---- the range-specifier accessor
    QSGenericRange<int> GetParagraphBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetWordBoundsAt(std::int32_t offset) override;
    QSGenericRange<int> GetLineBoundsAt(std::int32_t offset) override;
    // Facets have no page areas nor visible range: both answer the range without value.
    QSGenericRange<int> GetContainerRange(std::int32_t index) override;
    QSGenericRange<int> GetSelectionRange() override;
    QSGenericRange<int> GetTextRange() override;
    std::int32_t ResolvePosition(const QSPositionSpec& position) override;
    std::int32_t GetOffsetAtPoint(const QSPoint& point) override;
    QSGenericRange<int> GetVisibleRange() override;
    char GetCharAt(std::int32_t offset) override;

    // ---- the facet's own operations
    virtual void SetPageWidth(std::int32_t width);
    virtual std::int32_t GetTextHeight();
    virtual QSRect GetPageRect();
    // A text with no window also gets an empty visible rectangle, so it lays out the whole page.
    virtual void SetBounds(const QSRect& bounds);
    // The start of a lease: no draw-preparation manager, the display mode of the facet's class.
    virtual void BeginUse();
    // The end of a lease: the text wiped, detached from its paint surface, its updates running again.
    virtual void EndUse();
    virtual void SetScale(std::int32_t percent);
    virtual void InsertEmbeddedRef(const std::shared_ptr<QSCoreEmbeddedRef>& ref, const QSPositionSpec& position);
    virtual std::int32_t GetEmbedLength();
    virtual std::string GetEmbedPlaceholder();
    virtual QSGenericRange<int> GetRangeInRect(const QSRect& rect);
    virtual void SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range);
    virtual QSParagraphDesc GetParagraphDesc(const QSRangeSpec& range);
    virtual std::int32_t OffsetAtPoint(const QSPoint& point);
    // The caret put at the offset under the point, which it answers; past the
    // end of a line that wraps there, the caret stays at that line's end.
    std::int32_t PlaceCaretAtPoint(const QSPoint& point, bool redraw);
    virtual std::int32_t ResolvePositionDirect(const QSPositionSpec& position);
    virtual QSRect GetLineRectAt(const QSPositionSpec& position, bool scrolled, bool clipped);
    virtual QSRect GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled);
    virtual QSRect GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled);
    virtual QSGenericRange<int> LineBoundsAt(std::int32_t offset);
    virtual std::string GetAllText();
    virtual void AddTabStop(const QSTabStop& tab, const QSRangeSpec& range);
    virtual std::vector<QSTabStop> GetTabStops(const QSRangeSpec& range);
    virtual QSGenericRange<int> ResolveRangeDirect(const QSRangeSpec& range);
    virtual QSGenericRange<int> ResolveRangeSpec(const QSRangeSpec& range);
    virtual void ApplyDisplayMode();

    void SetWordWrap(bool wrap);
    // Scrolling and auto-scrolling both on or both off.
    void SetScrollSwitches(bool on);
    QSTextStyleRun GetStyleRunAt(std::int32_t offset) override;
    QSTextStyleRunIterator BeginStyleRuns();
    QSTextStyleRunIterator EndStyleRuns();

    // ---- the text interface
    bool GetStateFlag() override;
    std::int32_t GetLength() override;
    std::string GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks) override;
    void ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw) override;
    char GetCharAt(const QSPositionSpec& position) override;
    void DeleteText(const QSRangeSpec& range) override;
    QSGenericRange<int> InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range) override;
    QSFontDesc GetFontDesc(const QSRangeSpec& range) override;
    bool SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo) override;
    QSStyleSheetID GetStyleSheetID(const QSRangeSpec& range) override;
    void DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc) override;
    void ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position) override;
    QSGraphics CreateGraphics() override;
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    void SetSelection(const QSRangeSpec& range, bool redraw) override;
    // The end of the selection that Shift with an arrow keeps, and making the end at the offset that one.
    std::int32_t GetSelectionAnchor();
    void SetSelectionAnchor(std::int32_t offset);
    void Invalidate() override;
    void SuspendUpdates() override;
    void ResumeUpdates(bool redraw) override;
    bool AreUpdatesSuspended() override;
    QSPaintSurface GetPaintSurface() override;
    void SetPaintSurface(const QSPaintSurface& surface) override;
    QSDrawPrepMgr* GetDrawPrepMgr() override;
    void SetDrawPrepMgr(QSDrawPrepMgr* manager) override;
    // Facets keep the text object's own listener.
    void SetMouseListener(QSTextMouseListener* listener) override;
    void SetActive(bool active) override;
    bool IsActive() override;
    QSGenericRange<int> PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range) override;
    QSGenericRange<int> InsertText(const std::string& text, const QSRangeSpec& range) override;
    void Idle() override;

private:
    std::unique_ptr<QSTextObject> mTextObject;
};
