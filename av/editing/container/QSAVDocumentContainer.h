// The root of an editing window's page layout: the pages, the chain of fields, their building and repagination.
#pragma once

#include "QSAVBodyMouseListenerFactory.h"
#include "QSAVContainer.h"
#include "QSAVDocumentSpeller.h"
#include "QSAVDocumentSpellerSite.h"
#include "QSAVField.h"
#include "QSAVFieldMakerInterface.h"
#include "QSAVPageOwnerInterface.h"
#include "QSAVPaginatedScriptInterface.h"
#include "QSAVPrintableScriptInterface.h"
#include "QSIdleHandler.h"
#include "QSNotificationCenter.h"
#include "QSSpellCheckDocData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QSAVComplexAVHeaderContainerSpec;
class QSAVContainerWindowInterface;
class QSAVDataItemHandle;
class QSAVDocument;
class QSAVFieldRulesMgr;
class QSAVFormat;
class QSAVPage;
class QSAVRepaginationBatch;
class QSAVTextFieldSelectionContext;
class QSAVTextMeasurer;
class QSUndoObject;

// The pages are its children, stacked one above the other. The fields are
// owned by the pages that show them (a page deletes its fields); a field no
// page holds (one pagination could not place) is deleted by the container
// with the pages.
//
// Body fields (single text fields), header, footer and detailed-header fields
// are all made here.
class QSAVDocumentContainer : public QSAVContainer,
                              public QSIdleHandler,
                              public QSObserver,
                              public QSAVPageOwnerInterface,
                              public QSAVFieldMakerInterface,
                              public QSAVPrintableScriptInterface,
                              public QSAVPaginatedScriptInterface,
                              public QSAVBodyMouseListenerFactory,
                              public QSAVDocumentSpellerSite {
public:
    // Any of the three may be none (tests build fields without them). The
    // format shown is the one the document names first. The container
    // observes "Insert field at point" and "Document Changed" on the current
    // window's notification centre, which must outlive it.
    QSAVDocumentContainer(QSAVDocument* document, QSAVContainerWindowInterface* window, QSAVTextMeasurer* measurer);
    ~QSAVDocumentContainer() override;

    // Every field registers at construction and leaves in its destructor.
    virtual void AddField(QSAVField* field);
    virtual void RemoveField(QSAVField* field);
    // The head of the body chain in display order, or none.
    QSAVField* GetFirstField() const override;
    virtual void SetFirstField(QSAVField* field);
    QSAVDocument* GetDocument() const override;

    QSAVContainerWindowInterface* GetWindow() const { return mWindow; }
    // None without one; pagination then measures nothing and places nothing.
    QSAVTextMeasurer* GetTextMeasurer() const override { return mMeasurer; }
    std::string GetFormatName() const { return mFormatName; }
    // None without a document or formats.
    QSAVFormat* GetFormat() const;
    QSAVFieldRulesMgr* GetFieldRulesMgr() const override;
    QSAVPageContainerSpec* GetPageContainerSpec() const override;
    QSSpellCheckDocData& GetSpellCheckDocData() { return mSpellCheckDocData; }
    QSRect GetFrame() const override { return mFrame; }
    void SetFrame(const QSRect& frame) override { mFrame = frame; }

    std::int32_t GetPageCount() const override { return static_cast<std::int32_t>(mPages.size()); }
    QSAVPage* GetPage(std::int32_t index) const;
    QSAVPage* GetFirstPage() const override { return GetPage(0); }
    QSAVPage* GetLastPage() const { return GetPage(GetPageCount() - 1); }
    // None after the last page and for a page not in the list.
    QSAVPage* GetPageAfter(const QSAVPage* page) const;
    // The page after, appended when there is none.
    QSAVPage* GetNextPage(const QSAVPage* page) override;
    QSAVField* FindFieldBySelectableId(std::int32_t id) const override;
    // The fields the container holds now, body and header: a field made or gone changes it.
    std::size_t GetFieldCount() const { return mFieldsBySelectable.size(); }
    // Counts the changes of which pieces show what: a field made, or a piece given another range of
    // its item. What was read from the pieces at one count may be stale at another.
    std::uint64_t GetPieceChanges() const { return mPieceChanges; }
    void NotePiecesChanged() { ++mPieceChanges; }
    QSAVPaginatedField* MakeBodyPiece(QSAVBodyTextFieldRules& rules, QSAVPaginatedField& previous) override;
    // The field of the handle's item and range; the first piece of the item when no range matches.
    QSAVField* FindFieldForItem(const QSAVDataItemHandle& handle) const;
    // The first piece of the item with that UniqueID; none when it has no field here.
    QSAVField* FindFirstPieceOfItem(std::int32_t uniqueID) const;

    // Hit tests take document points.
    // The page whose extent holds y; above all pages the first, below all the last, between pages none.
    QSAVPage* GetPageAtY(std::int32_t y) const;
    // The field under the point: the one whose bounds hold it, else, in the space
    // between, the field a walk of the chain meets there.
    QSAVField* FindFieldAt(const QSPoint& point) const;
    bool IsPointInColumn(const QSPoint& point) const;
    std::vector<QSPoint> GetBodyTopEdgeAt(const QSPoint& point) const;
    std::vector<std::string> GetElementsInColumn(std::int32_t column) const override;
    // The elements of the column under the point; none where there is no column.
    std::vector<std::string> GetElementsInColumnAt(const QSPoint& point) const;
    // Whether the format shown has rules for the element: the Radio layout has none for Video.
    bool HasRulesForElement(const std::string& element) const;
    void InsertElementAtPoint(const QSPoint& point, const std::string& element, std::int32_t newScene,
                              bool takeFocus) override;
    void InsertColumnElementAtPoint(const QSPoint& point, bool takeFocus);
    // A paragraph a click added into empty column space, left empty by the
    // writer, goes once the caret is in another field, with the history
    // step that added it, as if never made (also as another click adds a
    // paragraph elsewhere). Until then the script counts as unmodified by it.
    // Answers whether it went; the focused field may then have been made anew.
    bool DropUntouchedClickParagraph(const QSAVField& focused);

    // A body field for every item a body rule of the format maps; a first
    // paragraph when the script has none.
    void BuildFields();
    // The format's first element that a column names, as a new empty
    // paragraph at the script's end, shown first; answers its field.
    QSAVField* AddFirstBodyItem();
    // Where the layout shows none of the script's paragraphs: a new empty one
    // of the element at the script's end, which the fields, made anew, show
    // first; answers its field. Changes the script: the caller holds an
    // undo group open, unless the script had no paragraph at all.
    QSAVField* AppendParagraphShownFirst(const std::string& element);
    // Every page and field anew for the current format, paginated.
    void RebuildFields();
    void RebuildAfterFormatSwitch();
    // Carries the detailed header's columns and entries to the named format.
    void SetFormatName(const std::string& name);
    QSAVPage* AppendPage();
    void DeleteAllPages();
    void CenterPages(std::int32_t width);
    void UpdateBounds();

    // Repaginates from the first piece of the field's paragraph, or queues the
    // request while a batch is open. The pass makes the later pieces of the
    // paragraphs it breaks anew: the window's body selection goes over to
    // the pieces that show its text afterwards.
    QSAVRepaginationPass::End RepaginateFrom(QSAVPaginatedField* field, std::int32_t mode) override;
    // The window's body selection context; none without an editing window.
    QSAVTextFieldSelectionContext* GetBodySelection() const;
    void QueueRepagination(QSAVPaginatedField* field, std::int32_t mode);
    std::deque<QSAVRepaginationBatch*>& GetRepaginationBatches() override { return mBatches; }
    std::int32_t TakeRemovedFieldPage() override { return std::exchange(mRemovedFieldPage, -1); }
    QSAVPaginatedField* GetIdleFrom() const override { return mIdleFrom; }
    void SetIdleFrom(QSAVPaginatedField* field) override { mIdleFrom = field; }
    // The whole document: the first page's header and footer, then the body.
    void RepaginateAll() override;
    void RemoveEmptyPages() override;
    std::int32_t LastPageInView() const override;
    // The next idle turn lays out the whole script again.
    void RequestIdleRepagination() { mLayoutCurrent = false; }
    bool IsLayoutCurrent() const { return mLayoutCurrent; }
    void OnIdle() override;
    // The idle turn at a time of the process clock.
    void OnIdleAt(std::int64_t now);

    // The detailed header kept in step with the document's header items.
    void RemoveDetailedHeaderItem(const QSAVDataItemHandle& handle);
    // Refused, with a beep, when the header already has its fifteen rows.
    bool InsertDetailedHeaderRow(std::int32_t listPosition);
    void RemoveDetailedHeaderRow(std::int32_t listPosition);
    std::vector<std::string> GetHeaderEntries() const;
    // The texts of the document's header labels, a label and its entry a row.
    std::vector<std::string> GetHeaderLabelTexts() const;
    void ApplyHeaderEntries(const std::vector<std::string>& entries);

    // Throws QSException for an index outside the pages.
    void PrintPage(QSGraphics& graphics, std::int32_t index) override;
    void Notify(QSNotification& notification) override;
    // The rubber-band and click-to-insert gesture, for a window that offers
    // what it needs (QSAVDragWindowInterface); none otherwise.
    QSMouseListener* CreateBodyMouseListener() override;
    bool ShowsNoParagraph() const override { return !mFirstField; }

    // Made by the body field class; this one has none and throws QSUnimplementedException.
    QSAVField* MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                             QSAVField* previous) override;
    QSAVField* MakeHeaderFooterField(QSAVHeaderFooterTextFieldRules& rules, const QSAVDataItemHandle& handle,
                                     QSAVField* previous) override;
    QSAVField* MakeHeaderEntryField(QSAVDetailedHeaderTextFieldRules& rules, const QSAVDataItemHandle& handle,
                                    QSAVField* previous) override;
    void MakeHeaderFooterField(QSAVPage& page, QSAVHeaderFooterContainerSpec& spec, std::int32_t fieldID) override;
    void MakeDetailedHeader(QSAVPage& page, QSAVComplexAVHeaderContainerSpec& spec) override;

    // What the idle speller asks, answered from the window; a container
    // without a window has no speller and answers with nothing.
    bool IsTrackingMouse() override;
    QSAVField* GetFocusedBodyField() override;
    QSGenericRange<int> GetFocusedSelection() override;
    QSRect GetVisibleContentRect() override;
    QSAVField* GetFirstField() override;
    QSAVField* GetFirstVisibleField() override;
    QSSpellCheckDocData* GetSpellingData() override;
    // None without a window.
    QSAVDocumentSpeller* GetSpeller() const { return mSpeller.get(); }

private:
    // FindFieldAt, and whether the point lies left of the field it went by
    // (in an earlier column, beside it), for which the field before is answered.
    QSAVField* FindFieldAt(const QSPoint& point, bool& besideIt) const;
    // The field whose bounds hold the point; none in the space between fields.
    QSAVField* FindFieldUnder(const QSPoint& point) const;
    // The field a paragraph of the element added at the point follows.
    QSAVField* FindInsertionFieldAt(const QSPoint& point, const std::string& element) const;
    // The paragraph a click added, when the writer left it untouched, goes with its history step.
    bool DropClickParagraph();
    void MakeSpeller();
    QSAVDataItemHandle FindHeaderFooterItem(const std::string& element) const;

    QSAVComplexAVHeaderContainerSpec* GetDetailedHeaderSpec() const;
    void DeleteUnplacedFields();
    void DeletePagesFrom(std::int32_t index);
    void SelectStartOfFirstField();
    std::int32_t LastBodyPageNumber() const;

    // Looked up and erased once for every field made or deleted (a cut of the whole script deletes
    // tens of thousands): hashed, and an item's fields in the order they were registered.
    std::unordered_map<std::int32_t, std::vector<QSAVField*>> mFieldsByItem;
    std::unordered_map<std::int32_t, QSAVField*> mFieldsBySelectable;
    std::uint64_t mPieceChanges = 0;
    QSAVDocument* mDocument;
    QSAVContainerWindowInterface* mWindow;
    QSAVTextMeasurer* mMeasurer;
    QSNotificationCenter* mCenter = nullptr;
    QSAVField* mFirstField = nullptr;
    // The paragraph a click added and the history step that added it, until
    // the caret leaves it.
    struct ClickAddedParagraph {
        std::int32_t itemID;
        const QSUndoObject* record;
    };
    std::optional<ClickAddedParagraph> mClickAdded;
    std::string mFormatName;
    bool mLayoutCurrent = true;
    std::deque<QSAVRepaginationBatch*> mBatches;
    std::int64_t mLastIdleTime = 0;
    // A deleted field's page counts as touched by the next repagination pass.
    std::int32_t mRemovedFieldPage = -1;
    QSAVPaginatedField* mIdleFrom = nullptr;
    QSRect mFrame;
    std::vector<QSAVPage*> mPages;
    QSSpellCheckDocData mSpellCheckDocData;
    std::unique_ptr<QSAVDocumentSpeller> mSpeller;
};

// The document container above a layout node; none when it lies in none.
QSAVDocumentContainer* FindEnclosingDocumentContainer(const QSAVContainable* node);
