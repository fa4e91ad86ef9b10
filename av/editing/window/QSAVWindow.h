// The editing window over one view of a document: the layout tree's root, its focus and selections, key, mouse and idle work.
#pragma once

#include "QSAVContainerSpecMediatorOwnerInterface.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVContextMenuWindowInterface.h"
#include "QSAVDataItemHandle.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVFindReplaceSite.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusedSelectionInterface.h"
#include "QSAVIdlePaginationCursor.h"
#include "QSAVParagraphSelection.h"
#include "QSAVScrollerContainer.h"
#include "QSAVTextPlace.h"
#include "QSAVWindowData.h"
#include "QSAVWindowInterface.h"
#include "QSFontDesc.h"
#include "QSIdleHandler.h"
#include "QSMessageDispatcher.h"
#include "QSNotificationCenter.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QSAVComplexAVHeaderContainerSpec;
class QSAVContainerSpecMediator;
class QSAVElementList;
class QSCommandUIObject;
class QSAVDocument;
class QSAVDocumentContainer;
class QSAVFormat;
class QSAVPlatformWindow;
struct QSAVParagraphRange;
class QSAVScrap;
class QSAVScrapText;
class QSAVSingleTextFieldSelectionContext;
class QSAVTextField;
class QSAVTextFieldSelectionContext;
class QSAVTextMeasurer;
class QSAVWindowDragAndDrop;
class QSDragDestination;
class QSKeyEvent;
class QSMouseEvent;
class QSMouseListener;

// Everything platform-specific goes through the QSAVPlatformWindow its host
// gives it; the window itself never touches a widget.
class QSAVWindow : public QSAVScrollerContainer,
                   public QSIdleHandler,
                   public QSAVContainerSpecMediatorOwnerInterface,
                   public QSMessageHandler,
                   public QSAVContainerWindowInterface,
                   public QSAVEditingWindowInterface,
                   public QSAVWindowInterface,
                   public QSAVFocusedSelectionInterface,
                   public QSAVFindReplaceSite,
                   public QSAVContextMenuWindowInterface,
                   public QSAVDragWindowInterface {
public:
    // Milliseconds of a monotonic clock; idle pagination is paced by it.
    using Clock = std::function<std::int64_t()>;

    // Shortest gap between two idle turns that scroll after the pointer.
    static constexpr std::int64_t kIdleTurnMilliseconds = 50;
    // The pointer must leave the client area inset by this much to auto-scroll.
    static constexpr std::int32_t kAutoScrollInset = 3;

    // Without a clock the steady clock paces idle work; without a measurer
    // the styled-text measurer lays out the fields.
    QSAVWindow(QSAVDocument* document, QSAVPlatformWindow* platform, Clock clock = {},
               QSAVTextMeasurer* measurer = nullptr);
    ~QSAVWindow() override;

    // The tree: drawing stops while updates are suspended.
    void Draw(QSGraphics& graphics, const QSRect& update) override;
    // The frame changed size: scroll bars, centred pages, the container's extent.
    void FrameChanged() override;
    // A content rectangle, moved by the scroll offset, to the host.
    void Invalidate(const QSRect& rect, std::int32_t flag) override;
    void InvalidateRect(const QSRect& rect, bool repaintNow);
    // Scrolls, then lays out the fields the view has reached.
    QSPoint Scroll(std::int32_t horizontalKind, std::int32_t verticalKind) override;
    void ScrollBy(std::int32_t horizontalKind, std::int32_t verticalKind) { Scroll(horizontalKind, verticalKind); }
    void ScrollTo(const QSPoint& point) override;
    void DrawOver(QSGraphics& graphics) override;
    void PaginateAhead();

    // Host events, in window coordinates. Mouse-down answers the listener that tracks the mouse.
    QSMouseListener* HandleMouseDown(QSMouseEvent& event);
    void HandleMouseUp(QSMouseEvent& event);
    void HandleMouseMove(QSMouseEvent& event);
    void HandleKeyDown(QSKeyEvent& event);

    // Idle: fields ahead placed for about 3 ms on every pass while any remain; at most every 50 ms,
    // auto-scroll toward a pointer outside the view.
    void OnIdle() override;
    bool WantsMoreIdleTime() override;

    void SpecsChanged() override;
    std::vector<std::string> GetHandledMessageNames() const override;
    void HandleMessage(const QSMessage& message) override;

    // What the document asks of its windows.
    void OnSceneStartChanged(const QSAVDataItemHandle& item) override;
    void RemoveItemFields(const QSAVDataItemHandle& item) override;
    void CreateItemFields(const QSAVDataItemHandle& item) override;
    void RestoreSelection(const QSAVSelectionList& selection) override;
    void DiscardFocus() override;
    void UpdateDetailedHeaderLabels() override;
    QSAVDocumentContainer* GetDocumentContainer() override { return mContainer; }
    std::int32_t GetPageCount() override;
    QSAVWindowData CaptureWindowData() override;
    // Makes a field for an item that entered the script after the nearest preceding item shown here.
    void InsertItemField(const QSAVDataItemHandle& item);

    // What the document container asks.
    QSAVFocusMgr* GetFocusMgr() override { return &mFocusMgr; }
    QSRect GetWindowFrame() const override { return GetFrame(); }
    QSRect GetVisibleContentRect() const override { return QSAVScrollerContainer::GetVisibleContentRect(); }
    void UpdateScrollBars() override { QSAVScrollerContainer::UpdateScrollBars(); }
    void RegisterSpecColleagues() override;
    QSAVEditingWindowInterface* GetEditingWindow() override { return this; }
    bool IsDrawingHeldBack() const override { return mUpdateSuspension > 0; }

    // What the fields and key handlers ask.
    QSAVSelectionContext* GetBodySelectionContext() override;
    void OnSceneStartChanged(QSAVField& field) override;
    QSAVFocusMgr& GetEditingFocusMgr() override { return mFocusMgr; }
    QSAVDocumentContainer& GetEditingDocumentContainer() override { return *mContainer; }
    QSAVSelectionContext* GetDetailedHeaderSelectionContext() override;
    void ActivateSelectionContext(QSAVSelectionContext& context) override { ActivateSelectionContext(context, true); }
    void ActivateSelectionContext(QSAVSelectionContext& context, bool scroll);
    void Beep() override;
    bool GetNavKeysMimicWord() override;
    void ScrollVertically(std::int32_t kind) override { ScrollBy(0, kind); }

    // The focused selection; empty without focus.
    QSAVSelectionList GetFocusedSelection() override;
    // What the undo records keep: the focused selection, or while nothing
    // has the focus the selection a context still holds.
    QSAVSelectionList GetSelectionToRecord() override;
    // The paragraphs the window keeps for the selections its undo records
    // name: one for each paragraph and each field outside the body a record
    // has named, however often.
    std::size_t GetRecordedPlaceCount() const { return mRecordedParagraphs.size(); }

    // Find and replace over the body context.
    QSAVField* GetFirstSelectedField() override;
    QSAVField* GetLastSelectedField() override;
    QSGenericRange<int> GetSelectedRangeInParagraph(QSAVField& field) override;
    void SelectInParagraph(QSAVField& field, const QSGenericRange<int>& range) override;
    void CollapseSelectionToItsEnd() override;
    // The range the field resolves for its selection, and the body's selection as one range in the field.
    QSGenericRange<int> GetSelectedRange(QSAVField& field);
    void SelectRange(QSAVField& field, const QSGenericRange<int>& range);
    QSAVField* GetFirstFieldOfContext() override;
    void BeginUndoGroup(std::int32_t kind) override;
    void EndUndoGroup() override;
    void ShowMessage(const std::string& message) override;

    QSAVDocument* GetDocument() override { return mDocument; }

    // What the context menu asks.
    QSAVContainable* GetContainableAt(const QSPoint& windowPoint) override { return FindContainableAt(windowPoint); }
    // For the drop command too.
    QSPoint WindowToDocument(const QSPoint& windowPoint) override { return ConvertFromWindow(windowPoint); }
    std::string GetFocusedFieldText() override;
    void UnmarkFocusedSelection() override;
    // The thesaurus: the word at the caret, selected; and its replacement, one
    // undo step that marks the document modified.
    std::string GetWordAtCaret();
    void ReplaceWordAtCaret(const std::string& text) override;
    QSAVFocusMgr& GetFocusManager() { return mFocusMgr; }
    QSAVSingleTextFieldSelectionContext& GetBodyContext() { return *mBodyContext; }
    QSAVTextFieldSelectionContext& GetHeaderFooterSelectionContext() override { return *mHeaderFooterContext; }
    QSAVPlatformWindow* GetPlatform() const { return mPlatform; }
    QSAVFormat* GetCurrentFormat() const;
    std::string GetCurrentFormatName() const;
    std::string GetCurrentFormatName() override;
    const QSAVWindowData& GetWindowData() const { return mWindowData; }
    QSAVIdlePaginationCursor& GetIdlePaginationCursor() { return mCursor; }
    void PlaceForScroll(QSAVField& field, QSAVSelectionContext& context) override;

    // The window's notification centre becomes the current one; the host
    // calls this whenever the window receives the keyboard focus.
    void MakeCurrent();
    bool IsTrackingMouse() const { return mTracking != nullptr; }
    QSAVSelectionContext* GetFocusedSelectionContext() override;
    QSAVTextFieldSelectionContext* FocusedContext() const;
    void SetFocusedSelection(const QSAVSelectionList& selection) override;
    bool IsSelectionCollapsed() const;
    bool IsFocusInBody() const;
    QSAVField* GetFirstFieldOfContext(const QSAVSelectionContext& context) const;
    QSAVField* FindFieldAt(const QSPoint& windowPoint);
    QSAVField* FindFieldForCursorAt(const QSPoint& windowPoint);
    bool IsPointInSelection(const QSPoint& windowPoint) override;
    // Where a drag's pointer is over this window, in window coordinates.
    void SetLastDragPoint(const QSPoint& point);
    QSAVField* FindFieldNearDocumentPoint(const QSPoint& point);
    QSAVWindowDragAndDrop& GetDragAndDrop() { return *mDragAndDrop; }
    // What the host tracks the pointer over during a drag.
    QSDragDestination& GetDropDestination();
    // Whether the drag going on is over this window: only that window follows the pointer.
    bool IsDragOver() const;
    // Every field that shows the field's item, then the field itself.
    void DeleteItemFields(QSAVField* field);

    // What drops and the body's rubber-band listener ask; points are window points.
    QSAVField* FindFieldAtPoint(const QSPoint& point) override;
    QSAVField* FindFieldForCursor(const QSPoint& point) override;
    std::int32_t GetOffsetAtPoint(QSAVField& field, const QSPoint& point) override;
    using QSAVScrollerContainer::GetScrollPosition;
    QSPoint GetScrollPosition() override;
    // A new paragraph there, answered; the focus stays where it was unless focus is set.
    QSAVField* InsertColumnElementAtPoint(const QSPoint& point, bool focus) override;
    QSAVField* InsertElementAtPoint(const QSPoint& point, const std::string& element, bool startsScene,
                                    bool focus) override;

    // Suspends drawing; the matching EndUpdate redraws the whole window once.
    void BeginUpdate() { ++mUpdateSuspension; }
    void EndUpdate();
    bool IsFontValid() const { return mFontValid; }
    void InvalidateFont()
    {
        mFontValid = false;
        mStylesShown.clear();
    }

    // Deleting across fields: the focused selection, or a given list. A
    // joining deletion also closes the gap a removed word leaves (the blank
    // beside it goes with it); a deletion can close the gap without joining.
    // A deletion that is part of a paste leaves the first Video paragraph to
    // the paste (firstVideoRule false).
    void DeleteSelection(bool join, bool firstVideoRule = true);
    void DeleteRanges(const QSAVSelectionList& selection, bool join) override;
    void DeleteRanges(const QSAVSelectionList& selection, bool join, bool closeGap);
    // The same for a selection held as its paragraphs' ranges.
    void DeleteParagraphSelection(const QSAVParagraphSelection& selection, bool join, bool closeGap,
                                  bool firstVideoRule = true);
    // A deletion that makes another paragraph the script's first Video
    // paragraph makes it a scene start, inside the command's undo group. A
    // script that already began with a shot is left as it is, and a paste
    // leaves every pasted paragraph's scene start as it was copied: a
    // paragraph made since the item identifier madeFrom is left as it is.
    std::int32_t GetFirstVideoID();
    void KeepFirstVideoASceneStart(std::int32_t firstBefore,
                                   std::int32_t madeFrom = std::numeric_limits<std::int32_t>::max());
    // The whole first selected paragraph of the body context.
    void SelectParagraph(bool scroll);

    // Element and scene commands.
    void InsertElement(const std::string& element, bool newScene);
    void InsertScene();
    void JoinScenes();
    void SelectScene();
    // Every selected paragraph becomes the element; a Video paragraph takes
    // the scene-start value. With selectNext the paragraph after the last
    // one changed is selected whole afterwards.
    void ReformatSelection(const std::string& element, bool selectNext, bool sceneStart) override;
    bool IsElementEnabled(const std::string& element) const;
    // The status-bar label all fields of the focused selection share; empty when they differ.
    std::string GetSelectionElementName();

    // Queries and updates of the element and scene commands.
    void UpdateInsertElementCommand(const QSCommandUIObject& command, const std::string& element, bool newScene) const;
    void UpdateReformatCommand(const QSCommandUIObject& command, const std::string& element) const;
    // Insert Scene and Select Scene.
    void UpdateSceneCommand(const QSCommandUIObject& command) const;
    void UpdateJoinScenesCommand(const QSCommandUIObject& command) const;
    bool CanToggleSceneShot() const;
    bool IsFocusedSceneStart() const;
    void ToggleSceneShot();
    // The focused field's page number from 1; "0" without one.
    std::string GetPageStatusText() const;
    // The elements this layout shows, last of the document's list first.
    QSAVElementList GetVisibleElements() const;

    // Clipboard, deletion and selection commands.
    void Copy();
    void Cut();
    void Clear();
    void Paste() { PasteScrap(nullptr, false); }
    // Through the focused field: the scrap, or the clipboard without one; one undo step.
    void PasteScrap(QSAVScrap* scrap, bool wholeParagraphs);
    // A scrap of the focused selection's non-empty ranges, from this window; none without focus.
    std::unique_ptr<QSAVScrapText> CreateScrapOfSelection();
    void SelectAll();
    void SelectPreviousParagraph();
    void SelectNextParagraph();

    // Layout commands.
    void SetFormatByName(const std::string& name);
    void ResetAfterFormatSwitch();
    // All fields anew for the current format, the caret kept in its paragraph.
    void RebuildFields();
    // Before the current format's rules or page areas are replaced: the fields
    // hold them, so the pages and fields go now; RebuildFields makes them
    // again and puts the caret back where it was before the release.
    void ReleaseFields();
    void TogglePageBreak();
    void SetAVLayout();
    void SetRadioLayout();
    void SetLinearLayout();
    void UpdateAVLayoutCommand(const QSCommandUIObject& command) const;
    void UpdateRadioLayoutCommand(const QSCommandUIObject& command) const;
    void UpdateLinearLayoutCommand(const QSCommandUIObject& command) const;
    void SetAlignment(std::int32_t alignment);
    void UpdateAlignmentCommand(const QSCommandUIObject& command, std::int32_t alignment) const;
    void UpdatePageBreakCommand(const QSCommandUIObject& command) const;
    void UpdateStyleCommand(std::uint32_t bits, const QSCommandUIObject& command);
    void ChangeCase(std::int32_t mode);
    // Page Number, Dynamic Date and Static Date go only into the page header or footer.
    void UpdateHeaderFooterInsertCommand(const QSCommandUIObject& command) const;
    void InsertEmbed(const std::string& kind);
    void InsertStaticDate();
    void UpdatePasteCommand(const QSCommandUIObject& command) const;
    // Copy, Cut and Clear: a focus with something selected.
    void UpdateSelectionCommand(const QSCommandUIObject& command) const;
    // The font of the selection, merged over its ranges; recomputed only after it was invalidated.
    const QSFontDesc& RefreshCurrentFont();
    // Whether every selected range shows all of the style bits; remembered until the font is invalidated.
    bool SelectionShowsStyles(std::uint32_t bits);
    // Bold 1, italic 2, underline 4: off everywhere when set throughout, else on everywhere (one undo step).
    void ToggleStyle(std::uint32_t bits);
    // The font dialog over the current font; what the writer chooses goes on the selection.
    void ChooseFont();

private:
    // Gives the current format's areas to the window's mediator, in place
    // of those it had; answers the detailed header's, when there is one.
    QSAVComplexAVHeaderContainerSpec* JoinSpecColleagues();

    // Where the layout shows none of the script's paragraphs (the Radio layout
    // over scene headings, once an undo, or one in another window, took away
    // the one it showed), the layout's first paragraph is added and takes the
    // caret: a change of the script, made inside the undo group the caller
    // holds open, so that Undo takes it back with the edit that needed it.
    // False when a paragraph is shown already or none could be added.
    bool AddFirstParagraphWhereNoneShown();
    bool ShowsNoParagraph() const;
    // The newest undo step takes in no later edit: the next one is a step of its own.
    void CloseUndoMerging();
    void ApplyFontToSelection(const QSFontDesc& desc);
    void SetLayoutAt(std::size_t index);
    void UpdateLayoutCommand(const QSCommandUIObject& command, std::size_t index) const;
    void SelectWholeParagraphOf(QSAVField* field, bool firstPieceWhole);
    // The word at the caret, or the words the selection touches, in the
    // paragraph's text over its pieces, selected and focused; false when the
    // selection is not within one paragraph.
    bool SelectParagraphWordAtCaret();
    // The pieces a selection within one paragraph lies on, each with its part
    // of the range, as the paragraph's pieces show them now; none for any
    // other selection.
    std::vector<std::pair<QSAVTextField*, QSGenericRange<int>>> ParagraphPartsOverPieces() const;
    void SelectAfterReformat(const QSAVDataItemHandle& last);
    void SelectStartOfFirstField();
    QSAVField* FocusedField() const;
    bool HasShownBodyRules(const std::string& element) const;
    std::unique_ptr<QSAVDocumentContainer> MakeContainer(QSAVTextMeasurer* measurer);
    QSRect AutoScrollBounds() const;
    bool IsPointerOutside() const;
    bool IsDragPointerInScrollMargin() const;
    // The scroll kinds toward the last pointer on each axis; an axis already
    // at its end in that direction gets none.
    QSPoint AutoScrollKinds() const;
    void AutoScroll();
    void AutoScrollDrag();
    void DropUntouchedClickParagraph();
    // ActivateSelectionContext over a selection whose ranges stand on the pieces that show them:
    // the focus to its first field, the scroll to it, and no other context keeps a selection.
    void FocusSelection(QSAVSelectionContext& context, bool scroll);
    // Places fields from the idle pagination cursor until its time since start is spent; under a long
    // selection, every field left.
    void PlaceIdleFields(std::int64_t start);
    // Every field the idle turns have still to place, placed now, the selection carried over once.
    void PlaceRemainingFields();
    // Whether the piece that will show the place is still to be cut: idle pagination stands in its paragraph,
    // at or before it.
    bool IsAheadOfLayout(const QSAVTextPlace& place) const;
    // Fields placed from the idle pagination cursor until the place stands in a placed piece.
    void PlaceThrough(const QSAVTextPlace& place);
    // The same, the body's selection carried over to the pieces made anew.
    void PlaceThroughKeepingSelection(const QSAVTextPlace& place);
    void FocusFollowsField();
    // The focused field was deleted by repagination (see QSAVFocusMgr): the
    // caret goes back where it stood in the paragraph's text, on whichever
    // piece shows it now, and that piece takes the focus. Called only where no
    // focus object is at work (a key's start, an idle turn's end).
    void RestoreLostFocus();
    // A caret stands on the one piece its place resolves to: a key goes to
    // that piece's text, loaded with the held selection, whatever piece of
    // the paragraph the focus was left on.
    void FocusThePieceOfTheCaret();
    void SelectScene(QSAVField* field);
    std::int64_t Now() const;
    bool DispatchToKeyHandler(QSKeyEvent& event);
    void CollapseToFirstSelected();
    QSMouseEvent TranslateFromWindow(const QSMouseEvent& event) const;
    QSAVTextFieldSelectionContext* ContextOfField(QSAVField* field);
    QSAVTextPlace DeleteParagraphRange(QSAVTextField& first, const QSAVParagraphRange& within, bool join,
                                       bool closeGap);
    QSAVTextPlace DeleteWholeFields(const QSAVParagraphSelection& selection, bool join);
    void PlaceCaretAfterDeletion(const QSAVTextPlace& target, const QSAVTextPlace& before, const QSAVTextPlace& after);
    // The end of the selection in its paragraph, kept across a rebuild of the fields.
    QSAVTextPlace CaretToKeep() const;

    QSAVDocument* mDocument;
    QSAVPlatformWindow* mPlatform;
    Clock mClock;
    QSNotificationCenter mCenter;
    QSAVFocusMgr mFocusMgr;
    QSAVWindowData mWindowData;
    QSAVIdlePaginationCursor mCursor;
    std::unique_ptr<QSAVContainerSpecMediator> mMediator;
    // Owned; deleted with the other children before the scroller goes.
    QSAVDocumentContainer* mContainer = nullptr;
    std::unique_ptr<QSAVSingleTextFieldSelectionContext> mBodyContext;
    std::unique_ptr<QSAVTextFieldSelectionContext> mDetailedHeaderContext;
    std::unique_ptr<QSAVTextFieldSelectionContext> mHeaderFooterContext;
    std::unique_ptr<QSAVWindowDragAndDrop> mDragAndDrop;
    QSMouseListener* mTracking = nullptr;
    QSPoint mLastPointer;
    // The drag's pointer was in the scroll margin at the last idle turn and
    // has not left it since: the next turn scrolls.
    bool mDragScrollArmed = false;
    QSPoint mLastMoved;
    std::int64_t mLastIdleTime = 0;
    QSFontDesc mCurrentFont;
    bool mFontValid = false;
    // Answers of SelectionShowsStyles, by style bits, since the font was last invalidated.
    std::vector<std::pair<std::uint32_t, bool>> mStylesShown;
    std::int32_t mUpdateSuspension = 0;
    // Set between ReleaseFields and the rebuild that follows it.
    std::optional<QSAVTextPlace> mHeldCaret;
    // A recorded selection names each paragraph by an identifier of its own
    // (negative, never a field's), the same for every record that names it,
    // with its range in the paragraph's stored text: the pieces that show it
    // are made anew by every repagination, the fields by an undo or redo, and
    // the text an undo or redo gives back may break at other places. A field
    // outside the body is named with its item, a page header's by its own
    // identifier too, which finds the field that shows the item when it was
    // made anew. The identifier's lowest bits keep the sides of the range's
    // ends and whether the selection is of whole fields.
    struct RecordedParagraph {
        std::int32_t itemID = -1;
        std::int32_t selectableID = -1;
    };
    QSAVSelectionRange RecordRange(const QSAVParagraphRange& range, bool wholeFields);
    // The range a recorded one names; none when it names no paragraph recorded here.
    std::optional<QSAVParagraphRange> PlaceRecordedRange(const QSAVSelectionRange& range, bool* wholeFields) const;
    // RestoreSelection's work, with drawing held back or not.
    void RestoreSelectionOnPieces(const QSAVSelectionList& selection);
    std::vector<RecordedParagraph> mRecordedParagraphs;
    std::unordered_map<std::int64_t, std::size_t> mRecordedParagraphOf;
    // The last item an undo walk brought back into the script: where the
    // caret goes when the walk's selection names nothing that is shown here.
    QSAVDataItemHandle mBroughtBack;
    // The context whose selection the undo records keep: the focused one, or
    // the one that holds a selection while nothing has the focus.
    QSAVTextFieldSelectionContext* ContextToRecord() const;
};

// Whether the key is Shift or Control by its platform code.
bool IsShiftOrControlKey(const QSKeyEvent& event);
// A copy of the event with its point converted from window coordinates by the container.
QSMouseEvent TranslateMouseEventFromWindow(const QSAVContainable& container, const QSMouseEvent& event);
// A copy with the point taken from document to the containable's window coordinates.
QSMouseEvent TranslateMouseEventToWindow(const QSAVContainable& containable, const QSMouseEvent& event);
// Splits every paragraph of the document at its line breaks, for the readers of older formats.
void SplitItemsAtLineBreaks(QSAVDocument& document);
