// The base of every field of an editing window: one piece of one data item on one page, linked into the window's field chain.
#pragma once

#include "QSAVDataItem.h"
#include "QSAVPaginatedField.h"
#include "QSAVPasteOutcome.h"
#include "QSAVSelectable.h"
#include "QSAVStatusBarLabelInterface.h"
#include "QSNotificationCenter.h"

#include <cstdint>
#include <optional>
#include <string>

class QSAVDocument;
class QSAVDocumentContainer;
class QSAVEditTarget;
class QSAVFocusMgr;
class QSAVScrap;
class QSAVSingleTextField;

// All fields of a window form one doubly linked chain in display order. A
// paragraph broken across columns or pages is shown by consecutive fields,
// its pieces, whose handles carry ascending ranges of the item's text; a
// field that shows its whole paragraph has the range without value. Pieces
// are told apart by their links, never by their ranges: an edit may leave
// several of them starting at the same offset.
//
// The walks end at the ends of the chain with none.
class QSAVField : public QSAVPaginatedField,
                  public QSAVSelectable,
                  public QSAVStatusBarLabelInterface,
                  public QSSubject {
public:
    // Linked in right after the previous field when there is one, and
    // registered with the container when there is one.
    QSAVField(const QSAVDataItemHandle& handle, QSAVField* previous, QSAVDocumentContainer* container);
    // Unlinks the field, leaves the container (handing on the head of the
    // chain) and announces "Field will go away." on the global centre.
    ~QSAVField() override;

    QSPoint GetSceneSeparatorPosition(const QSAVContainable* ancestor) const override;
    // A Video field that shows the beginning of its paragraph.
    bool CanStartScene() const override;
    bool IsSceneStart() const override;
    // Announced for undo when it changes.
    void SetSceneStart(bool sceneStart) override;
    // None when the container has no document.
    QSMessageDispatcher* GetMessageDispatcher() const override;
    QSAVUndoRecordMgrInterface* GetUndoRecordMgr() const override;

    // This field as a body text field; none for another kind. The chain walks ask it of every
    // field they pass, where a cross-cast through the many bases of a text field costs more than
    // the step itself.
    virtual QSAVSingleTextField* AsSingleTextField() { return nullptr; }

    QSAVField* GetPreviousField() const override;
    // From the field before the start field backwards: the first field of exactly that element.
    virtual QSAVField* FindPreviousFieldOfElement(const std::string& element, const QSAVField* start) const;
    // The nearest field before this one that shows another data item.
    QSAVField* GetPreviousParagraphField() const override;
    // The previous field when it shows the same data item.
    QSAVField* GetPreviousPiece() const override;
    QSAVField* GetNextField() const override;
    virtual QSAVField* FindNextFieldOfElement(const std::string& element, const QSAVField* start) const;
    QSAVField* GetNextParagraphField() const override;
    QSAVField* GetNextPiece() const override;
    QSAVField* GetLastPiece() override;
    virtual void RemoveIfEmpty();
    virtual QSAVDataItem CopyDataItem(const QSGenericRange<int>& range) = 0;
    // With selectPasted set the pasted material ends selected, else the caret
    // follows it. Answers how much of the scrap went in; the field shows no
    // alert itself: the command that pasted tells of a cut (ShowCutAlert).
    virtual QSAVPasteOutcome PasteScrap(QSAVScrap& scrap, bool selectPasted) = 0;
    // Whether a paste of the scrap at the offset would take all of it; the
    // field is left as it is. A paragraph takes all it is given.
    virtual bool WouldTakeWhole(QSAVScrap&, std::int32_t) { return true; }
    virtual void PasteFromClipboard();
    // The container id of the field's rules; -1 for no column.
    std::int32_t GetColumnIndex() const override;
    // Whether the other field stands in this field's column: the same column
    // of the rules, or, where either has none, this field's left edge within
    // the other's width.
    bool IsInColumnOf(const QSAVField& other) const;
    std::int32_t GetFieldId() const override;
    bool IsBodyField() const override;
    virtual QSAVField* SplitAt(std::int32_t offset);
    virtual QSAVField* FindPreviousSameElement();
    virtual QSAVField* InsertItemTextAtCaret(const QSAVDataItemHandle& item, bool splitFirst, bool addBlanks);
    virtual QSRect AdjustTextRect(const QSRect& rect) = 0;
    virtual QSRect GetTextRect(const QSRect& rect) = 0;
    virtual bool IsEmpty() = 0;
    virtual QSRect GetSelectionBounds() = 0;
    virtual void DeleteWithItem() = 0;
    virtual void DeleteText(const QSGenericRange<int>& range) = 0;
    virtual bool CanJoinWithPreviousScene() = 0;
    // Appends the other paragraph's text; answers success.
    virtual bool AppendParagraph(QSAVField* field) = 0;
    virtual void RestoreAfterEdit(const QSAVEditTarget& target, QSAVFocusMgr& focusMgr) = 0;
    virtual bool CanRemoveWhenEmpty() = 0;
    // By default the piece of the item's text, no more than atMost of its
    // characters, with its style runs; a body paragraph adds its prefix (and
    // its suffix when the text is whole) and its element's font and
    // paragraph settings.
    QSAVMeasuredText GetMeasuredTextStart(std::int32_t atMost) const override;
    std::int32_t GetSelectableID() const override { return QSAVSelectable::GetSelectableID(); }
    QSAVPaginatedScriptInterface* GetPaginatedScript() const override;

    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }
    // The container counts it as a change of its pieces.
    void SetRange(const QSGenericRange<int>& range) override;
    // Reaching the field's top edge also redraws its scene or shot marker and
    // its separator (when it can start a scene).
    void Invalidate(const QSRect& rect, std::int32_t flag) override;
    // The display name of the field's element in the document's list.
    std::string GetStatusBarLabel() const override;

    QSAVDocumentContainer* GetDocumentContainer() const { return mContainer; }
    // The container's document; none without a container or a document.
    QSAVDocument* GetDocument() const;
    void SetNextField(QSAVField* field) { mNext = field; }
    // Links a field that has no neighbours in front of the given one (inserting at the head of the chain).
    void LinkInFrontOf(QSAVField* next);
    // The item's whole text; setting it is announced for undo.
    std::string GetText() const;
    void SetText(const std::string& text);
    QSAVField* GetFirstPiece() override;
    bool IsFirstInChain();
    bool IsLastPiece();
    bool IsRemovableWhenEmpty();
    // Deletes the field's data item (announced for undo); the field stays until its owner deletes it.
    void DeleteDataItem();
    // The document's newest undo record takes no later action, so the next one starts its own.
    void CloseUndoMerging();
    // Takes the focus back after a key's edit laid the paragraph out again.
    // The writer has not moved, so typing goes on merging into the same undo
    // record instead of starting one per line wrap.
    void TakeFocusAfterEdit(QSAVFocusMgr& focusMgr, bool scroll);
    // Whether the field's context holds a selection of several ranges that takes in the field.
    bool IsInSeveralFieldSelection();

    // The item id its container registered the field under, kept for the container: by the time
    // the field leaves, its item may have another id or be gone. None while unregistered.
    std::optional<std::int32_t> GetRegisteredItemID() const { return mRegisteredItemID; }
    void SetRegisteredItemID(std::optional<std::int32_t> id) { mRegisteredItemID = id; }

private:
    using Step = QSAVField* (QSAVField::*)() const;
    // The first field from `from` on, stepping along the chain, that passes the test.
    template <class Test>
    static QSAVField* FirstAlong(QSAVField* from, Step step, Test test);

    bool ShowsSameItem(const QSAVField* other) const;

    QSAVField* mPrevious = nullptr;
    QSAVField* mNext = nullptr;
    std::optional<std::int32_t> mRegisteredItemID;
    QSAVDocumentContainer* mContainer;
    QSRect mFrame;
    bool mKeepsUndoMerging = false;
};
