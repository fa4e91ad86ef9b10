// The editable styled text of the system: one engine document seen through the text interface, with scrolling, undo, keys and change notices.
#pragma once

#include "QSFontDesc.h"
#include "QSGenericRange.h"
#include "QSParagraphDesc.h"
#include "QSScrollable.h"
#include "QSSentence.h"
#include "QSStyleSheetID.h"
#include "QSStyledData.h"
#include "QSStyledWrapper.h"
#include "QSTabStop.h"
#include "QSTextInterface.h"
#include "QSTextListeners.h"
#include "QSTextStyleRun.h"
#include "QSUndoable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSCapitalisationTracker;
class QSEmbeddedRef;
class QSEmbeddedRefMsgHandler;
class QSStyledScrapText;
class QSStyledScroller;
class QSUndoMgr;
struct TeDocument;

// Every text object owns one; clipboard scraps own one as their private text.
// Not copyable. Texts made without an undo manager record nothing.
class QSStyledText : public QSStyledWrapper,
                     public QSScrollable,
                     public QSTextInterface,
                     public QSUndoable,
                     public QSKeyListener {
public:
    // A new document of its own. The engine must be set up (QSStyledEngine::SetUp).
    QSStyledText(QSUndoMgr* undoMgr, QSTextEventListener* listener);
    // Wraps an existing document; a borrowed one keeps its own hooks and is never disposed.
    QSStyledText(TeMemHandle document, bool borrowed, QSUndoMgr* undoMgr, QSTextEventListener* listener);
    ~QSStyledText() override;

    // The text a document belongs to, or null (a plain wrapper's, a borrowed one, nobody's).
    static QSStyledText* FromDocument(TeDocument* document);

    // ---- the text interface
    bool GetStateFlag() override { return mStateFlag; }
    std::int32_t GetLength() override;
    std::string GetText(const QSRangeSpec& range, bool applyCaseStyles, bool stripEmbedMarks) override;
    void ReplaceText(const std::string& text, const QSRangeSpec& range, bool keepFont, bool redraw) override;
    char GetCharAt(const QSPositionSpec& position) override;
    using QSStyledWrapper::GetCharAt;
    void DeleteText(const QSRangeSpec& range) override;
    QSGenericRange<int> InsertTextFrom(QSTextInterface& other, const QSRangeSpec& range) override;
    QSFontDesc GetFontDesc(const QSRangeSpec& range) override;
    bool SetFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo) override;
    QSStyleSheetID GetStyleSheetID(const QSRangeSpec& range) override;
    void DefineParagraphStyle(const QSFontSpec& font, QSParagraphDesc& desc) override;
    void ApplyParagraphStyle(const QSStyleSheetID& id, const QSPositionSpec& position) override;
    // Over the engine-graphics factory's implementation for this document; throws without a factory.
    QSGraphics CreateGraphics() override;
    QSGenericRange<int> ResolveRange(const QSRangeSpec& range) override;
    std::int32_t ResolvePosition(const QSPositionSpec& position) override;
    void SetSelection(const QSRangeSpec& range, bool redraw) override;
    // The end of the selection that Shift with an arrow keeps; a selection set anew keeps its start.
    std::int32_t GetSelectionAnchor();
    // The end of the selection at the offset becomes the one Shift with an arrow keeps; nothing when neither is there.
    void SetSelectionAnchor(std::int32_t offset);
    void Invalidate() override;
    void SuspendUpdates() override;
    void ResumeUpdates(bool redraw) override;
    bool AreUpdatesSuspended() override { return mSuspendCount > 0; }
    QSPaintSurface GetPaintSurface() override { return mPaintSurface; }
    void SetPaintSurface(const QSPaintSurface& surface) override;
    QSDrawPrepMgr* GetDrawPrepMgr() override { return mDrawPrepMgr; }
    void SetDrawPrepMgr(QSDrawPrepMgr* manager) override { mDrawPrepMgr = manager; }
    void SetMouseListener(QSTextMouseListener* listener) override { mMouseListener = listener; }
    void SetActive(bool active) override;
    bool IsActive() override;
    QSGenericRange<int> PasteFromMemory(QSMemObject& memory, const QSRangeSpec& range) override;
    QSGenericRange<int> InsertText(const std::string& text, const QSRangeSpec& range) override;
    void Idle() override;

    // ---- undo and keys
    QSUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    QSUndoObject* CreateUndoObject(std::int32_t kind) override;
    void HandleKeyEvent(QSKeyEvent& event) override;

    // ---- scrolling
    void ScrollToSelection() override;
    bool IsScrollingEnabled() override;
    void SetScrollingEnabled(bool on) override;
    bool IsAutoScrollEnabled() override;
    void SetAutoScrollEnabled(bool on) override;
    void ScrollTo(std::int32_t horizontal, std::int32_t vertical) override;
    void ScrollByUnits(std::int32_t horizontalKind, std::int32_t verticalKind) override;
    void ScrollRangeIntoView(std::int32_t mode, const QSRangeSpec& range) override;
    bool ScrollRectIntoView(const QSRect& rect, const QSRangeSpec& range) override;
    QSPoint GetScrollPosition() override;
    void SetScrollPosition(const QSPoint& position) override;
    QSPoint GetScrollMaximum() override;
    std::int32_t GetVerticalScrollUnit() override;
    std::int32_t GetHorizontalScrollUnit() override;
    // The same engine call as SetScrollPosition, without the announcement.
    virtual void ScrollToBarValues(const QSPoint& values);

    // ---- the styled text's own operations
    // Typed text at the selection, as one typing group.
    virtual void TypeText(const std::string& text);
    virtual void SetSelectionList(const std::vector<QSGenericRange<int>>& ranges);
    // Typing redraws in full instead of drawing only the typed character.
    virtual void SetTypingFullRedraw(bool on);
    // Typed characters pass through the engine's composition hook.
    virtual void SetTypingComposition(bool on);
    virtual void SetBackgroundColor(const QSColor& color);
    QSColor GetBackgroundColor();
    virtual void SetTextColor(const QSColor& color) { mData.textColor = color; }
    QSColor GetTextColor() const { return mData.textColor; }
    // The colour of the marks of invisible characters.
    virtual void SetDrawTextColor(const QSColor& color) { mData.drawTextColor = color; }
    QSColor GetDrawTextColor() const { return mData.drawTextColor; }
    // SetFontDesc bracketed for drawing, with the change announced to the listener.
    virtual bool ApplyFontDesc(const QSFontDesc& desc, const QSRangeSpec& range, bool recordUndo);
    QSParagraphDesc GetParagraphDesc(const QSRangeSpec& range);
    virtual void SetParagraphDesc(const QSParagraphDesc& desc, const QSRangeSpec& range);
    virtual void ApplyNamedStyle(const QSStyleSheetID& id, const QSRangeSpec& range);
    void ClearStyleSheetIDs(const QSRangeSpec& range);
    // Turns the line breaks around the position (-1: the selection) into paragraph ends.
    void SplitParagraphAtLineBreaks(std::int32_t position);
    virtual void DrawTo(QSGraphics& graphics);
    virtual void Redraw();
    // The page container of the line holding the position.
    virtual std::int32_t GetContainerIndexAt(const QSPositionSpec& position, bool exact);
    virtual std::int32_t ParsePageNumber(const std::string& text);
    virtual std::string PageNumberTextAt(const QSPositionSpec& position, bool exact);
    virtual std::string PageNumberText(std::int32_t index);
    // Pastes the scrap's text over the range, with smart spaces; the inserted range.
    virtual QSGenericRange<int> PasteScrap(QSStyledScrapText& scrap, const QSRangeSpec& range);
    virtual QSPoint LocalToScreen(const QSPoint& point);
    virtual QSPoint ScreenToLocal(const QSPoint& point);
    virtual QSPoint LocalToScreenAlways(const QSPoint& point);
    virtual QSPoint ScreenToLocalAlways(const QSPoint& point);
    virtual std::vector<QSTabStop> GetTabStops(const QSRangeSpec& range);
    virtual void AddTabStop(const QSTabStop& tab, const QSRangeSpec& range);
    // In inches.
    virtual double GetDefaultTabSpacing(const QSRangeSpec& range);
    // Sends the flags to the text-event listener now (immediate, or flags exactly 8) or with later ones.
    virtual void NotifyChange(std::int32_t flags, bool immediate);
    // Called after every mouse press the text's mouse listener handles.
    virtual void AfterMouseDown(QSMouseEvent& event);
    // Whether typed sentence starts are capitalised.
    virtual bool WantsAutoCapitalisation() { return false; }
    // Keeps the spell-flagged ranges in step with an edit: a negative change is the deletion ending at the offset.
    virtual void ShiftSpellRanges(std::int32_t offset, std::int32_t change);
    virtual void BeginEdit() {}
    virtual void EndEdit() {}
    // The navigation and deletion keys the text handles before the engine sees them; true when handled.
    virtual bool HandleEditingKey(QSKeyEvent& event);
    virtual void AfterKeyEvent(QSKeyEvent& event);
    virtual std::unique_ptr<QSStyledScrapText> NewScrap();
    virtual void CopyToScrap(QSStyledScrapText& scrap, const QSRangeSpec& range);
    // Adds blanks to the scrap's text so that the pasted words stay words; the position unchanged.
    virtual std::int32_t AddSmartPasteSpaces(QSStyledScrapText& scrap, std::int32_t position);
    virtual void AfterPaste(QSStyledScrapText& scrap, const QSGenericRange<int>& range);

    // A copy of the range as a new text (no undo manager, no listener), spell flags dropped.
    std::unique_ptr<QSStyledText> CopyRange(const QSRangeSpec& range);
    // Places an embed at the position: its reference travels in the engine item's data.
    void InsertEmbed(QSEmbeddedRef& ref, const QSPositionSpec& position, bool recordUndo);
    // Owns the handler; the current one is deleted.
    void SetEmbedMsgHandler(std::unique_ptr<QSEmbeddedRefMsgHandler> handler);
    QSEmbeddedRefMsgHandler* GetEmbedMsgHandler() const { return mEmbedHandler.get(); }
    // Selects the range and posts "Selection Changed"; an unchanged non-empty range does nothing.
    void SetSelectionAndNotify(const QSRangeSpec& range, bool redraw);
    // Announces the insertion point again when it lies inside the text.
    void ReselectInsertionPoint();
    // The sentence around the position, read without embed marks.
    QSSentence GetSentenceAt(const QSPositionSpec& position);
    // The whole format run holding the offset, clipped only to the text, with its embed reference.
    QSTextStyleRun GetStyleRunAt(std::int32_t offset);
    void InvalidateRange(const QSRangeSpec& range);
    void RelayoutFrom(const QSPositionSpec& position);
    QSRect GetPaintSurfaceRect() const;
    // The characters that end a sentence, as selecting by sentences knows them.
    static bool IsSentenceTerminator(char c);
    static std::string StripEmbedMarks(const std::string& text);

    // ---- page area and geometry (points)
    void FitPageToSurface();
    QSRect GetPageRect();
    void SetPageRect(const QSRect& rect);
    void SetVisibleRect(const QSRect& rect);
    // Percent; 100 without a scale.
    std::int32_t GetScale();
    void SetScale(std::int32_t percent);
    // Text shown in a window whose coordinates are points at a zoom: the page
    // rectangle and every unscaled length are given and answered in points,
    // while the engine lays the text out in its own units, as the page layout
    // measured it, and draws those at the zoom. Any SetScale ends it.
    void SetScreenScale(std::int32_t zoom);
    bool IsInWindowPoints() const { return mWindowPoints; }
    void SetFitPageToSurface(bool on) { mData.fitPageToSurface = on; }
    void SetCentrePage(bool on) { mData.centrePage = on; }
    std::int32_t GetLineHeightAdjustment() const { return mData.lineHeightAdjustment; }
    void SetLineHeightAdjustment(std::int32_t value) { mData.lineHeightAdjustment = value; }
    QSSpellCheckDocData& GetSpellingData() { return mData.spelling; }
    std::int32_t GetOffsetAtPoint(const QSPoint& point) override;
    // The caret put at the offset under the point, which it answers: past the
    // end of a line that wraps there, it stays at that line's end, where the
    // offset alone would show it at the next line's start.
    std::int32_t PlaceCaretAtPoint(const QSPoint& point, bool redraw);
    QSRect GetLineRect(const QSPositionSpec& position, bool relativeToScroll, bool scaled);
    QSRect GetCharRect(const QSPositionSpec& position, bool windowCoordinates, bool scaled);
    QSRect GetRangeRect(const QSRangeSpec& range, bool windowCoordinates, bool scaled);
    QSRect UnscaleRect(const QSRect& rect);
    std::int32_t GetTextHeight();
    QSTextMouseListener* GetMouseListener() const { return mMouseListener; }
    // The prepare step of the draw-preparation manager, when one is set and updates run.
    void PrepareDrawing();
    // Posts on the global notification centre, with the text interface as sender or none.
    void PostNotification(const char* name, bool withSender);

protected:
    void BeginWrite() const override;
    void EndWrite() const override;
    void BeginRead() override;
    void EndRead() override;
    void ReadExtraData(QSIStream& stream) override;
    void WriteExtraData(QSOStream& stream) const override;

private:
    friend class QSStyledScroller;
    friend class QSDrawPrepScope;

    void Initialize();
    void InstallHooks();
    void SetEngineLayoutDefaults();
    // The engine's draw mode: 1 (or the mode given) while updates run, 0 while they are suspended.
    int RedrawMode(int mode = 1) const { return mSuspendCount > 0 ? 0 : mode; }
    // The offset under a point; where asked, whether the point lies past the end of a line wrapping there.
    std::int32_t OffsetAtPoint(const QSPoint& point, bool* atLineEnd);
    // Null when the resolved range is the selection, so that an insertion point reports the typing style.
    bool IsSelection(const QSGenericRange<int>& range);
    // The range within the text, widened to whole characters (embeds included).
    QSGenericRange<int> ResolveWholeCharacters(const QSRangeSpec& range);
    std::string ApplyRunStyles(std::string text, const QSGenericRange<int>& range, bool applyCaseStyles,
                               bool stripEmbedMarks);
    QSGenericRange<int> ParagraphAround(std::int32_t offset, bool withReturn);
    // Passes a key to the engine as a typed character, in an undo group of its own.
    void TypeKey(QSKeyEvent& event);
    bool HandleNavigationKey(QSKeyEvent& event, const QSGenericRange<int>& selection);
    void PageMove(std::int32_t unit, bool extend);
    std::int32_t ShownLineOffset(std::int32_t offset);
    void DeleteWordBefore();
    void DeleteWordAfter();
    bool NavigationKeysMimicWord() const;

    QSUndoMgr* mUndoMgr;
    QSDrawPrepMgr* mDrawPrepMgr = nullptr;
    std::unique_ptr<QSEmbeddedRefMsgHandler> mEmbedHandler;
    QSPaintSurface mPaintSurface;
    QSTextEventListener* mListener;
    QSStyledData mData;
    bool mWindowPoints = false;
    std::int32_t mScreenZoom = 100;
    void ApplyScaleFactor(std::int32_t factor);
    // Between the caller's units (points in a window) and the engine's.
    QSRect ToEngine(const QSRect& rect) const;
    QSRect FromEngine(const QSRect& rect) const;
    std::int32_t mSuspendCount = 0;
    mutable std::int32_t mPendingFlags = 0;
    mutable const void* mPendingSurface = nullptr;
    mutable bool mNotificationsEnabled = false;
    std::unique_ptr<QSCapitalisationTracker> mCapitalisation;
    bool mStateFlag = false;
    std::unique_ptr<QSStyledScroller> mScroller;
    QSTextMouseListener* mMouseListener = nullptr;
};

// The draw-preparation bracket of a text: the manager's prepare step now and its finish step at
// the end of the scope, also when an exception passes. Only while a manager is set and, unless
// always is given, while the text's updates run.
class QSDrawPrepScope {
public:
    explicit QSDrawPrepScope(QSStyledText& text, bool always = false);
    QSDrawPrepScope(const QSDrawPrepScope&) = delete;
    QSDrawPrepScope& operator=(const QSDrawPrepScope&) = delete;
    ~QSDrawPrepScope();

private:
    QSDrawPrepMgr* mManager = nullptr;
};
