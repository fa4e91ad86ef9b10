// The root of an editing window's page layout: the pages, the chain of fields, their building and repagination.
#include "QSAVDocumentContainer.h"

#include "QSAVBodyTextFieldRules.h"
#include "QSAVClosableUndoInterface.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVDocument.h"
#include "QSAVDocumentMessenger.h"
#include "QSAVDragWindowInterface.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVField.h"
#include "QSAVFocusMgr.h"
#include "QSAVFocusable.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVHeaderFooterTextFieldRules.h"
#include "QSAVHeaderItemIndex.h"
#include "QSAVIdlePaginationNextFieldMessage.h"
#include "QSAVInsertFieldAtPointMessage.h"
#include "QSAVBlankBesideRow.h"
#include "QSAVInserter.h"
#include "QSAVInsertionSelectionMotionListener.h"
#include "QSAVMessageNames.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPage.h"
#include "QSAVPageBody.h"
#include "QSAVReadProgress.h"
#include "QSAVRepaginationBatch.h"
#include "QSAVRepaginationPass.h"
#include "QSAVScrapElements.h"
#include "Saturate.h"
#include "QSAVSelectionContext.h"
#include "QSAVSingleTextField.h"
#include "QSAVTextFieldSelectionContext.h"
#include "QSAVUndoGroupGuard.h"
#include "QSAVUndoObject.h"
#include "QSClockTicks.h"
#include "QSException.h"
#include "QSGraphics.h"
#include "QSMessage.h"
#include "QSMessageDispatcher.h"
#include "QSRangeSpec.h"
#include "QSRectOperations.h"
#include "QSUserLiason.h"
#include "QSWaitCursor.h"

#include <algorithm>
#include <optional>

namespace {

// A page stands a quarter inch below and right of the one before it.
constexpr std::int32_t kPageGap = kAVQuarterInch;
// The container's idle pass looks at most once a second.
constexpr std::int64_t kIdleInterval = 1000;


template <class Rules>
Rules* FindRules(const QSAVFieldRulesMgr* rules, std::int32_t fieldID)
{
    return rules ? dynamic_cast<Rules*>(rules->FindRulesByFieldID(fieldID)) : nullptr;
}

} // namespace

QSAVDocumentContainer* FindEnclosingDocumentContainer(const QSAVContainable* node)
{
    for (QSAVContainer* parent = node ? node->GetParent() : nullptr; parent; parent = parent->GetParent()) {
        if (auto* container = dynamic_cast<QSAVDocumentContainer*>(parent))
            return container;
    }
    return nullptr;
}

QSAVDocumentContainer::QSAVDocumentContainer(QSAVDocument* document, QSAVContainerWindowInterface* window,
                                             QSAVTextMeasurer* measurer)
    : QSAVContainer(nullptr), mDocument(document), mWindow(window), mMeasurer(measurer)
{
    if (const QSAVFormat* format = document ? document->FindFormat("") : nullptr)
        mFormatName = format->GetName();
    QSNotificationCenter& center = QSAVDocumentMessenger::CurrentNotificationCenter();
    center.AddObserver(this, kAVInsertFieldAtPointName, nullptr);
    center.AddObserver(this, kAVDocumentChangedName, nullptr);
    mCenter = &center;
    MakeSpeller();
}

QSAVDocumentContainer::~QSAVDocumentContainer()
{
    mCenter->RemoveObserver(this, "");
    mFirstField = nullptr;
    DeletePagesFrom(0);
    DeleteUnplacedFields();
    DeleteChildren();
}

void QSAVDocumentContainer::AddField(QSAVField* field)
{
    const std::int32_t id = field->GetHandle().GetUniqueID();
    mFieldsByItem[id].push_back(field);
    mFieldsBySelectable[field->GetSelectableID()] = field;
    field->SetRegisteredItemID(id);
    NotePiecesChanged();
}

void QSAVDocumentContainer::RemoveField(QSAVField* field)
{
    const std::optional<std::int32_t> registered = field->GetRegisteredItemID();
    if (!registered)
        return;
    field->SetRegisteredItemID(std::nullopt);
    if (const auto item = mFieldsByItem.find(*registered); item != mFieldsByItem.end()) {
        std::vector<QSAVField*>& fields = item->second;
        if (const auto at = std::find(fields.begin(), fields.end(), field); at != fields.end())
            fields.erase(at);
        if (fields.empty())
            mFieldsByItem.erase(item);
    }
    mFieldsBySelectable.erase(field->GetSelectableID());
    // Out of the chain already; the field after it is where the stale part begins now.
    if (field == mIdleFrom)
        mIdleFrom = field->GetNextField();
    if (const QSAVPage* page = field->IsBodyField() ? field->GetPage() : nullptr)
        mRemovedFieldPage = std::max(mRemovedFieldPage, page->GetPageNumber());
}

QSAVField* QSAVDocumentContainer::GetFirstField() const { return mFirstField; }

void QSAVDocumentContainer::SetFirstField(QSAVField* field) { mFirstField = field; }

QSAVDocument* QSAVDocumentContainer::GetDocument() const { return mDocument; }

QSAVFormat* QSAVDocumentContainer::GetFormat() const
{
    return mDocument ? mDocument->FindFormat(mFormatName) : nullptr;
}

QSAVFieldRulesMgr* QSAVDocumentContainer::GetFieldRulesMgr() const
{
    QSAVFormat* format = GetFormat();
    return format ? &format->GetFieldRulesMgr() : nullptr;
}

QSAVPageContainerSpec* QSAVDocumentContainer::GetPageContainerSpec() const
{
    QSAVFormat* format = GetFormat();
    return format ? &format->GetPageContainerSpec() : nullptr;
}

QSAVComplexAVHeaderContainerSpec* QSAVDocumentContainer::GetDetailedHeaderSpec() const
{
    const QSAVPageContainerSpec* spec = GetPageContainerSpec();
    return spec ? spec->GetDetailedHeaderSpec() : nullptr;
}

QSAVPage* QSAVDocumentContainer::GetPage(std::int32_t index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return mPages[static_cast<std::size_t>(index)];
}

QSAVPage* QSAVDocumentContainer::GetPageAfter(const QSAVPage* page) const
{
    if (!page)
        return nullptr;
    const std::int32_t number = page->GetPageNumber();
    if (GetPage(number) != page)
        return nullptr;
    return GetPage(number + 1);
}

QSAVPage* QSAVDocumentContainer::GetNextPage(const QSAVPage* page)
{
    if (QSAVPage* next = GetPageAfter(page))
        return next;
    return AppendPage();
}

QSAVField* QSAVDocumentContainer::FindFieldBySelectableId(std::int32_t id) const
{
    const auto found = mFieldsBySelectable.find(id);
    return found == mFieldsBySelectable.end() ? nullptr : found->second;
}

// Every field pagination places is one of this container's editing fields.
QSAVPaginatedField* QSAVDocumentContainer::MakeBodyPiece(QSAVBodyTextFieldRules& rules, QSAVPaginatedField& previous)
{
    auto* field = dynamic_cast<QSAVField*>(&previous);
    return field ? rules.CreateField(previous.GetHandle(), field, *this) : nullptr;
}

QSAVField* QSAVDocumentContainer::FindFirstPieceOfItem(std::int32_t uniqueID) const
{
    const auto found = mFieldsByItem.find(uniqueID);
    return found == mFieldsByItem.end() ? nullptr : found->second.front()->GetFirstPiece();
}

QSAVField* QSAVDocumentContainer::FindFieldForItem(const QSAVDataItemHandle& handle) const
{
    const auto found = mFieldsByItem.find(handle.GetUniqueID());
    if (found == mFieldsByItem.end())
        return nullptr;
    const std::vector<QSAVField*>& fields = found->second;
    if (fields.size() > 1) {
        for (QSAVField* field : fields) {
            const QSAVDataItemHandle shown = field->GetHandle();
            if (shown.IsSameItem(handle) && shown.GetRange() == handle.GetRange())
                return field;
        }
    }
    return fields.front()->GetFirstPiece();
}

QSAVPage* QSAVDocumentContainer::GetPageAtY(std::int32_t y) const
{
    for (QSAVPage* page : mPages) {
        const QSRect frame = page->GetFrame();
        if (frame.top <= y && y <= frame.GetBottom())
            return page;
    }
    QSAVPage* first = GetFirstPage();
    QSAVPage* last = GetLastPage();
    if (!first)
        return nullptr;
    if (y <= first->GetFrame().top)
        return first;
    if (y >= last->GetFrame().GetBottom())
        return last;
    return nullptr;
}

QSAVField* QSAVDocumentContainer::FindFieldAt(const QSPoint& point) const
{
    bool besideIt = false;
    return FindFieldAt(point, besideIt);
}

// The field whose bounds hold the point, as its page's layout finds it. The
// chain cannot tell: a shot broken over pages has its later pieces in the
// chain before the speech beside its first piece, so the first field whose
// height spans the point may stand in the other column.
QSAVField* QSAVDocumentContainer::FindFieldUnder(const QSPoint& point) const
{
    QSAVPage* page = GetPageAtY(point.y);
    auto* field = page ? dynamic_cast<QSAVField*>(page->FindContainableAt(page->PointFromDocument(point))) : nullptr;
    return field && ContainsPoint(field->GetDocumentBounds(), point) ? field : nullptr;
}

QSAVField* QSAVDocumentContainer::FindFieldAt(const QSPoint& point, bool& besideIt) const
{
    besideIt = false;
    QSAVField* under = FindFieldUnder(point);
    if (under && !IsInBlankBesideRow(*under, point))
        return under;
    for (QSAVField* field = mFirstField; field; field = field->GetNextField()) {
        if (!field->GetNextField()) {
            return GetPageAtY(point.y) == field->GetPage() ? field : nullptr;
        }
        // The bottom edge is the next field's top: a point there (the first
        // row below a one-line shot) belongs to what stands below it, and so
        // does the space after a field's text beside a paragraph of its row.
        const QSRect bounds = field->GetDocumentBounds();
        if (point.y < bounds.top || point.y >= bounds.GetBottom() || field == under)
            continue;
        // Fields side by side: move right while the next one starts above the
        // point and left of it.
        QSAVField* found = field;
        while (QSAVField* next = found->GetNextField()) {
            const QSRect nextBounds = next->GetDocumentBounds();
            if (nextBounds.top < point.y && nextBounds.left < point.x)
                found = next;
            else
                break;
        }
        if (point.x < found->GetDocumentBounds().left && found->GetPreviousField()) {
            besideIt = true;
            return found->GetPreviousField();
        }
        return found;
    }
    return nullptr;
}

// Empty space beside a paragraph of another column (the Video column beside a
// speech, the Radio layout's cue column beside a speech) belongs to the row
// that paragraph stands in: what a click adds there follows the whole row,
// the shot or the cue's speech, up to the next paragraph that starts in the
// clicked column (in a column that holds no element, the next of the inserted
// element). It never comes between a cue, its parenthetical and its speech,
// nor between the pieces of one paragraph.
QSAVField* QSAVDocumentContainer::FindInsertionFieldAt(const QSPoint& point, const std::string& element) const
{
    bool besideIt = false;
    QSAVField* field = FindFieldAt(point, besideIt);
    QSAVField* last = besideIt && field ? field->GetNextField() : nullptr;
    if (!last)
        return field;
    std::vector<std::string> clicked = GetElementsInColumnAt(point);
    if (clicked.empty())
        clicked.push_back(element);
    const auto startsInClickedColumn = [&clicked](QSAVField* next) {
        return next->GetFirstPiece() == next &&
               std::find(clicked.begin(), clicked.end(), next->GetElementId()) != clicked.end();
    };
    while (QSAVField* next = last->GetNextField()) {
        if (!next->IsBodyField() || startsInClickedColumn(next))
            break;
        last = next;
    }
    return last;
}

bool QSAVDocumentContainer::IsPointInColumn(const QSPoint& point) const
{
    const QSAVPage* page = GetPageAtY(point.y);
    return page && page->GetColumnAtPoint(point) != -1;
}

std::vector<QSPoint> QSAVDocumentContainer::GetBodyTopEdgeAt(const QSPoint& point) const
{
    const QSAVPage* page = GetPageAtY(point.y);
    return page ? page->GetBodyTopEdge() : std::vector<QSPoint>();
}

std::vector<std::string> QSAVDocumentContainer::GetElementsInColumn(std::int32_t column) const
{
    const QSAVFormat* format = GetFormat();
    return format ? format->GetChildElements(column) : std::vector<std::string>();
}

std::vector<std::string> QSAVDocumentContainer::GetElementsInColumnAt(const QSPoint& point) const
{
    const QSAVPage* page = GetPageAtY(point.y);
    return GetElementsInColumn(page ? page->GetColumnAtPoint(point) : -1);
}

bool QSAVDocumentContainer::HasRulesForElement(const std::string& element) const
{
    const QSAVFieldRulesMgr* rules = GetFieldRulesMgr();
    return rules && rules->FindRulesForElement(element);
}

void QSAVDocumentContainer::InsertElementAtPoint(const QSPoint& point, const std::string& element,
                                                 std::int32_t newScene, bool takeFocus)
{
    if (element.empty())
        return;
    const QSAVPage* page = GetPageAtY(point.y);
    if (!page || page->GetColumnAtPoint(point) == -1)
        return;
    QSAVFocusMgr* focusMgr = mWindow ? mWindow->GetFocusMgr() : nullptr;
    QSAVField* focused = focusMgr && focusMgr->GetFocusObject() ? focusMgr->GetFocusObject()->GetField() : nullptr;
    if (focusMgr)
        focusMgr->ClearFocus();
    QSAVField* field = FindInsertionFieldAt(point, element);
    // The caret leaves a paragraph an earlier click added and the writer left
    // untouched for another one this click adds: that one goes first, as it
    // would once the caret is in another field, and the point finds its place
    // without it. A click that finds it again only puts the caret there. The
    // removal lays the script out again: the field that had the focus is not
    // held across it.
    const bool findsAdded = field && mClickAdded && field->GetHandle().GetUniqueID() == mClickAdded->itemID &&
                            field->GetElementId() == element && field->IsEmpty();
    if (mClickAdded && !findsAdded && DropClickParagraph()) {
        focused = nullptr;
        field = FindInsertionFieldAt(point, element);
    }
    if (!field && !mFirstField && HasRulesForElement(element)) {
        // The layout shows none of the script's paragraphs: the click's
        // element becomes the first one it shows, as one undo step. Every
        // field is made anew, the one that had the focus too.
        QSAVUndoGroupGuard group(mDocument ? mDocument->GetUndoRecordMgr() : nullptr, kAVUndoInsert);
        focused = nullptr;
        field = AppendParagraphShownFirst(element);
    }
    if (!field)
        return;
    if (field->GetElementId() != element || !field->IsEmpty()) {
        const std::size_t steps = mDocument ? mDocument->GetUndoCount() : 0;
        std::int32_t added = -1;
        {
            // The inserter puts the caret into the new paragraph.
            QSAVUndoGroupGuard group(mDocument ? mDocument->GetUndoRecordMgr() : nullptr, kAVUndoInsert);
            field = QSAVInserter(*this).InsertParagraph(element, field, newScene, "");
            if (!field)
                return;
            added = field->GetHandle().GetUniqueID();
        }
        // Only a step of its own can go with the paragraph; until the writer
        // takes it up, the script counts as it was.
        mClickAdded.reset();
        if (takeFocus && mDocument && mDocument->GetUndoCount() == steps + 1) {
            mClickAdded = ClickAddedParagraph{added, mDocument->GetTopUndoObject()};
            mDocument->MarkNewestProvisional(mClickAdded->record);
        }
    } else if (QSAVSelectionContext* context = field->GetSelectionContext()) {
        const auto end = static_cast<std::int32_t>(field->GetText().size());
        context->SelectRangeInField(field, QSRangeSpec(end, end));
    }
    if (!focusMgr)
        return;
    if (takeFocus) {
        field->TakeFocus(*focusMgr, true);
    } else if (focused) {
        focused->TakeFocus(*focusMgr, false);
    }
}

bool QSAVDocumentContainer::DropUntouchedClickParagraph(const QSAVField& focused)
{
    if (!mClickAdded || focused.GetHandle().GetUniqueID() == mClickAdded->itemID)
        return false;
    return DropClickParagraph();
}

bool QSAVDocumentContainer::DropClickParagraph()
{
    if (!mClickAdded || !mDocument)
        return false;
    const ClickAddedParagraph added = *mClickAdded;
    mClickAdded.reset();
    // Typed into, or any later step: the writer's paragraph stays.
    auto* field = dynamic_cast<QSAVSingleTextField*>(FindFirstPieceOfItem(added.itemID));
    if (!field || !field->IsEmpty() || !field->IsRemovableWhenEmpty() || mDocument->GetTopUndoObject() != added.record)
        return false;
    if (!mDocument->DiscardNewestUndo(added.record))
        return false;
    // No group is open: the removal records nothing.
    field->RemoveIfEmpty();
    return true;
}

void QSAVDocumentContainer::InsertColumnElementAtPoint(const QSPoint& point, bool takeFocus)
{
    const std::vector<std::string> elements = GetElementsInColumnAt(point);
    if (!elements.empty())
        InsertElementAtPoint(point, elements.front(), 0, takeFocus);
}

void QSAVDocumentContainer::BuildFields()
{
    const QSAVFieldRulesMgr* rulesMgr = GetFieldRulesMgr();
    if (!mDocument || !rulesMgr)
        return;
    QSAVField* last = nullptr;
    bool anyParagraph = false;
    QSAVDataMgr& data = mDocument->GetDataMgr();
    // A long script's fields take seconds to make (400,000 paragraphs: about
    // four): a progress dialog shown meanwhile moves with them.
    QSAVReadProgress progress(data.GetItemCount());
    std::int64_t made = 0;
    for (QSAVDataItemHandle item = data.GetItemAt(0); item.IsValid(); item = item.Next()) {
        progress.Reached(++made);
        const std::string type = item.GetType();
        anyParagraph = anyParagraph || !IsHeaderElementId(type);
        for (const auto& rules : rulesMgr->GetRulesList()) {
            auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(rules.get());
            if (!body || !body->MapsElement(type))
                continue;
            QSAVField* field = body->CreateField(item, last, *this);
            if (field) {
                if (!last)
                    mFirstField = field;
                last = field;
            }
            break;
        }
    }
    // A script without a paragraph (a new one) gets the layout's first one
    // to type in. A script whose paragraphs this layout hides (Radio over
    // scene headings) is left as it is: a paragraph added while the window is
    // built would enter the script outside the undo history. The window adds
    // one when the writer types there.
    if (!last && !anyParagraph)
        AddFirstBodyItem();
}

QSAVField* QSAVDocumentContainer::AddFirstBodyItem()
{
    const QSAVFormat* format = GetFormat();
    if (!format || !mDocument)
        return nullptr;
    const QSAVMultiColumnContainerSpec* body = format->GetPageContainerSpec().GetMultiColumnSpec();
    // Without a body the columns named by the rules are asked, up to the
    // highest container id any rules have.
    std::int32_t columns = 0;
    if (body) {
        columns = body->GetNumberOfColumns();
    } else {
        for (const auto& rules : format->GetFieldRulesMgr().GetRulesList())
            columns = std::max(columns, rules->GetContainerID() + 1);
    }
    for (std::int32_t column = 0; column < columns; ++column) {
        const std::string element = format->GetFirstChildElement(column);
        if (!element.empty())
            return AppendParagraphShownFirst(element);
    }
    return nullptr;
}

QSAVField* QSAVDocumentContainer::AppendParagraphShownFirst(const std::string& element)
{
    if (!mDocument)
        return nullptr;
    const bool sceneStart = element == kAVElementVideo;
    mDocument->GetDataMgr().AppendItem(QSAVDataItem(element, "", sceneStart));
    RebuildFields();
    return mFirstField;
}

void QSAVDocumentContainer::RebuildFields()
{
    // The grid is made of the document's rows, and its height follows them,
    // not the rows the format was last fitted to: an import replaces the rows
    // while no window shows the document, and fourteen rows' height over the
    // one row it keeps left an empty band.
    if (mDocument)
        ApplyHeaderEntries(GetHeaderLabelTexts());
    DeleteAllPages();
    AppendPage();
    BuildFields();
    SelectStartOfFirstField();
    RepaginateAll();
    if (mWindow)
        CenterPages(mWindow->GetWindowFrame().width);
}

void QSAVDocumentContainer::SelectStartOfFirstField()
{
    if (!mFirstField)
        return;
    if (QSAVSelectionContext* context = mFirstField->GetSelectionContext())
        context->SelectRangeInField(mFirstField, QSRangeSpec(0, 0));
}

void QSAVDocumentContainer::RebuildAfterFormatSwitch()
{
    if (mWindow)
        mWindow->RegisterSpecColleagues();
    RebuildFields();
}

// The format shown is taken as it is stored: its detailed header follows
// the script's rows already (ApplyHeaderEntries), and its columns are its own.
void QSAVDocumentContainer::SetFormatName(const std::string& name)
{
    mFormatName = name;
    if (mWindow)
        mWindow->RegisterSpecColleagues();
}

QSAVPage* QSAVDocumentContainer::AppendPage()
{
    QSAVPageContainerSpec* spec = GetPageContainerSpec();
    if (!spec)
        return nullptr;
    const std::int32_t number = GetPageCount();
    auto* page = new QSAVPage(this, number, spec->GetPaperDimensions(), spec->GetPageDimensions());
    spec->CreateContainers(number, *page);
    QSRect frame = page->GetFrame();
    frame.left += kPageGap;
    frame.top += kPageGap;
    if (const QSAVPage* last = GetLastPage()) {
        frame.top = SaturatingAdd(frame.top, last->GetFrame().GetBottom());
        frame.left = last->GetFrame().left;
    }
    page->SetFrame(frame);
    AddChild(page);
    // Only once it has a parent does the page reach the window: a page that
    // pagination adds while the view shows its place (an undo that lays the
    // script out again) is painted whole, not only the text placed on it.
    page->InvalidateAll(0);
    mPages.push_back(page);
    UpdateBounds();
    return page;
}

void QSAVDocumentContainer::DeleteAllPages()
{
    if (QSAVFocusMgr* focusMgr = mWindow ? mWindow->GetFocusMgr() : nullptr)
        focusMgr->DiscardFocus();
    mFirstField = nullptr;
    DeletePagesFrom(0);
    DeleteUnplacedFields();
}

// Pages go last first, so no page outlives the pages before it in the list.
void QSAVDocumentContainer::DeletePagesFrom(std::int32_t index)
{
    while (GetPageCount() > std::max(index, 0)) {
        QSAVPage* page = mPages.back();
        mPages.pop_back();
        delete page;
    }
}

// A field that no page holds belongs to nobody else.
void QSAVDocumentContainer::DeleteUnplacedFields()
{
    std::vector<QSAVField*> unplaced;
    for (const auto& [id, field] : mFieldsBySelectable) {
        if (!field->GetParent())
            unplaced.push_back(field);
    }
    for (QSAVField* field : unplaced)
        delete field;
}

void QSAVDocumentContainer::CenterPages(std::int32_t width)
{
    const QSAVPage* first = GetFirstPage();
    if (!first)
        return;
    const std::int32_t pageWidth = first->GetFrame().width;
    const std::int32_t left = width > pageWidth ? (width - pageWidth) / 2 : 0;
    for (QSAVPage* page : mPages) {
        QSRect frame = page->GetFrame();
        frame.left = left;
        page->SetFrameAndInvalidate(frame);
    }
}

void QSAVDocumentContainer::UpdateBounds()
{
    const QSRect window = mWindow ? mWindow->GetWindowFrame() : QSRect();
    const QSAVPage* last = GetLastPage();
    const QSRect page = last ? last->GetFrame() : QSRect();
    const std::int32_t width = std::max(last ? page.GetRight() : 0, window.width);
    const std::int32_t height = std::max(last ? page.GetBottom() : 0, window.GetBottom());
    SetFrame(QSRect(0, 0, width, height));
    if (mWindow)
        mWindow->UpdateScrollBars();
}

QSAVRepaginationPass::End QSAVDocumentContainer::RepaginateFrom(QSAVPaginatedField* field, std::int32_t mode)
{
    if (!field)
        return {};
    QSAVPaginatedField* first = field->GetFirstPiece();
    if (IsBatchOpen()) {
        QueueRepagination(first, mode);
        return {};
    }
    // The window's idle pagination stops; the pass tells it where to go on.
    if (QSMessageDispatcher* dispatcher = first->GetMessageDispatcher())
        dispatcher->Dispatch(QSAVIdlePaginationNextFieldMessage(nullptr));
    std::optional<QSAVSelectionPreserver> keep;
    if (QSAVTextFieldSelectionContext* body = GetBodySelection(); body && QSAVSelectionPreserver::IsNeeded(*body))
        keep.emplace(*body);
    return QSAVRepaginationPass(*this, mode).Run(first);
}

QSAVTextFieldSelectionContext* QSAVDocumentContainer::GetBodySelection() const
{
    auto* window = dynamic_cast<QSAVEditingWindowInterface*>(mWindow);
    return window ? dynamic_cast<QSAVTextFieldSelectionContext*>(window->GetBodySelectionContext()) : nullptr;
}

void QSAVDocumentContainer::QueueRepagination(QSAVPaginatedField* field, std::int32_t mode)
{
    if (field && !mBatches.empty())
        mBatches.back()->Record(field->GetSelectableID(), mode);
}

void QSAVDocumentContainer::RepaginateAll()
{
    QSWaitCursor wait;
    const std::int32_t items = mDocument ? mDocument->GetDataMgr().GetItemCount() : 0;
    QSProgressMessages::QSStartProgressMessage start("Paginating", {0, items});
    QSNotification started{&start, nullptr};
    QSNotificationCenter::GetCenter().Post(started);
    if (QSAVPage* first = GetFirstPage()) {
        // Header and footer first: their heights move the body.
        if (auto* header = dynamic_cast<QSAVField*>(first->FindHeaderField()))
            header->Paginate();
        if (auto* footer = dynamic_cast<QSAVField*>(first->FindFooterField()))
            footer->Paginate();
    }
    if (mFirstField)
        mFirstField->RepaginateFrom(kAVRepaginateRebuilt);
    QSNotificationCenter::GetCenter().PostByName(QSProgressMessages::kStopProgress, nullptr);
}

// Every pass ends here, so a walk of the whole chain made every key that
// repaginated cost as much as the script is long. A body field lies in a column
// of its page, and a page goes with the fields in its columns: looking back
// from the last page for one whose body holds a field asks only the pages the
// script no longer fills, which the pass then deletes.
std::int32_t QSAVDocumentContainer::LastBodyPageNumber() const
{
    for (std::int32_t number = GetPageCount() - 1; number >= 0; --number) {
        const QSAVPageBody* body = mPages[static_cast<std::size_t>(number)]->GetPageBody();
        if (body && body->FindFirstField())
            return number;
    }
    return -1;
}

void QSAVDocumentContainer::RemoveEmptyPages()
{
    if (!mFirstField)
        return;
    const std::int32_t before = GetPageCount();
    // The first page stays even when no body field is on it: it holds the header.
    DeletePagesFrom(std::max(LastBodyPageNumber() + 1, 1));
    if (GetPageCount() != before)
        UpdateBounds();
}

std::int32_t QSAVDocumentContainer::LastPageInView() const
{
    if (!mWindow)
        return -1;
    const QSRect visible = mWindow->GetVisibleContentRect();
    const QSAVPage* last = GetLastPage();
    if (!last || visible.GetBottom() > last->GetFrame().GetBottom())
        return INT32_MAX;
    std::int32_t shown = -1;
    for (const QSAVPage* page : mPages) {
        if (page->GetFrame().top >= visible.GetBottom())
            break;
        shown = page->GetPageNumber();
    }
    return shown;
}

void QSAVDocumentContainer::OnIdle() { OnIdleAt(GetClockTicks()); }

void QSAVDocumentContainer::OnIdleAt(std::int64_t now)
{
    if (now - mLastIdleTime <= kIdleInterval) {
        // With the writer doing nothing no event starts the pass it is due on:
        // the pages would keep the old layout until the next key.
        if (!mLayoutCurrent && mFirstField)
            RequestPassIn(mLastIdleTime + kIdleInterval + 1 - now);
        return;
    }
    mLastIdleTime = now;
    if (!mLayoutCurrent && mFirstField)
        mFirstField->RepaginateFrom(kAVRepaginateIdle);
    mLayoutCurrent = true;
}

void QSAVDocumentContainer::RemoveDetailedHeaderItem(const QSAVDataItemHandle& handle)
{
    if (QSAVComplexAVHeaderContainerSpec* spec = GetDetailedHeaderSpec(); spec && handle.GetType() == kAVElementHeaderLabel)
        spec->RemoveHeaderEntry(handle.GetOrdinalOfType());
    const std::int32_t position = handle.GetIndex();
    for (QSAVPage* page : mPages)
        page->RemoveDetailedHeaderEntry(position);
    if (mDocument) {
        mDocument->GetHeaderItemIndex().Rebuild();
        ApplyHeaderEntries(GetHeaderLabelTexts());
    }
}

bool QSAVDocumentContainer::InsertDetailedHeaderRow(std::int32_t listPosition)
{
    QSAVComplexAVHeaderContainerSpec* spec = GetDetailedHeaderSpec();
    if (!spec || !mDocument)
        return false;
    const std::int32_t columns = spec->GetNumberOfColumns();
    const auto rows = static_cast<std::int32_t>(spec->GetHeaderEntries().size()) / columns;
    QSAVDataItemHandle after = mDocument->GetDataMgr().GetItemAt(listPosition);
    if (rows >= kAVMaxDetailedHeaderRows || !after.IsValid()) {
        if (QSUserLiason* liaison = QSUserLiason::GetUserLiason())
            liaison->Beep();
        return false;
    }
    for (std::int32_t k = 0; k < columns; ++k) {
        QSAVDataItemHandle label = after.InsertAfter(QSAVDataItem(kAVElementHeaderLabel, ""));
        label.InsertAfter(QSAVDataItem(kAVElementHeaderValue, ""));
    }
    mDocument->GetHeaderItemIndex().Rebuild();
    for (QSAVPage* page : mPages)
        page->InsertDetailedHeaderRow(listPosition);
    spec->InsertHeaderRow(listPosition);
    ApplyHeaderEntries(GetHeaderLabelTexts());
    return true;
}

void QSAVDocumentContainer::RemoveDetailedHeaderRow(std::int32_t listPosition)
{
    QSAVComplexAVHeaderContainerSpec* spec = GetDetailedHeaderSpec();
    if (!spec || !mDocument)
        return;
    QSAVDataMgr& data = mDocument->GetDataMgr();
    const QSAVDataItemHandle first = data.GetItemAt(listPosition);
    if (!first.IsValid())
        return;
    spec->RemoveHeaderRow(first.GetOrdinalOfType());
    for (QSAVPage* page : mPages)
        page->RemoveDetailedHeaderRow(listPosition);
    for (std::int32_t k = 0; k < 2 * spec->GetNumberOfColumns(); ++k) {
        QSAVDataItemHandle item = data.GetItemAt(listPosition);
        if (!item.IsValid())
            break;
        item.DeleteItem();
    }
    mDocument->GetHeaderItemIndex().Rebuild();
    ApplyHeaderEntries(GetHeaderLabelTexts());
}

std::vector<std::string> QSAVDocumentContainer::GetHeaderEntries() const
{
    const QSAVComplexAVHeaderContainerSpec* spec = GetDetailedHeaderSpec();
    return spec ? spec->GetHeaderEntries() : std::vector<std::string>();
}

std::vector<std::string> QSAVDocumentContainer::GetHeaderLabelTexts() const
{
    std::vector<std::string> labels;
    if (!mDocument)
        return labels;
    QSAVHeaderItemIndex& index = mDocument->GetHeaderItemIndex();
    for (std::int32_t row = 0; row < index.GetPairCount(); ++row)
        labels.push_back(index.GetLabel(row).GetText());
    return labels;
}

// The height follows the rows the entries fill, NumberOfColumns of them a
// row. Only a height that changes moves the areas below (and marks the
// script changed): a rebuild over the same rows leaves the format's stored
// areas where they are, the body's own gap below the header included.
// The grid shows the document's own label paragraphs; of the entries the
// layout uses only their number. A format over as many entries keeps those
// it stores, also after the writer renamed labels.
//
// Every format of the script follows its rows here, not only the one shown:
// showing another layout (a switch, whose undo gives nothing back) then finds
// its format fitted already and changes nothing the script stores. Fitting
// the shown one alone left the others to be fitted when first shown, after
// the script had been saved or had its undo history. The formats not shown
// have no areas stacked on theirs (their colleagues join when shown), and
// each keeps its columns, which a new height would compute afresh.
void QSAVDocumentContainer::ApplyHeaderEntries(const std::vector<std::string>& entries)
{
    std::vector<QSAVComplexAVHeaderContainerSpec*> specs;
    if (mDocument) {
        for (QSAVFormat* format : mDocument->GetFormats())
            specs.push_back(format->GetPageContainerSpec().GetDetailedHeaderSpec());
    } else {
        specs.push_back(GetDetailedHeaderSpec());
    }
    for (QSAVComplexAVHeaderContainerSpec* spec : specs) {
        if (!spec || spec->GetHeaderEntries().size() == entries.size())
            continue;
        const std::vector<QSAVColumnInfo> infos = spec->GetColumnInfos();
        spec->SetHeaderEntries(entries);
        spec->SetColumnInfos(infos);
    }
}

void QSAVDocumentContainer::PrintPage(QSGraphics& graphics, std::int32_t index)
{
    QSAVPage* page = GetPage(index);
    if (!page)
        throw QSException("There is no page " + std::to_string(index) + " to print.", 0);
    page->Print(graphics);
}

void QSAVDocumentContainer::Notify(QSNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kAVInsertFieldAtPointName) {
        // A click in the strip beside a column inserts as one in the column beside it does.
        if (const auto* message = dynamic_cast<const QSAVInsertFieldAtPointMessage*>(notification.message)) {
            const QSAVPage* page = GetPageAtY(message->GetPoint().y);
            InsertColumnElementAtPoint(page ? page->ColumnPointAt(message->GetPoint()) : message->GetPoint(), true);
        }
    } else if (name == kAVDocumentChangedName && mDocument) {
        mDocument->SetModified(true);
    }
}

QSMouseListener* QSAVDocumentContainer::CreateBodyMouseListener()
{
    auto* window = dynamic_cast<QSAVDragWindowInterface*>(mWindow);
    return window ? new QSAVInsertionSelectionMotionListener(*window) : nullptr;
}

QSAVField* QSAVDocumentContainer::MakeBodyField(QSAVBodyTextFieldRules& rules, const QSAVDataItemHandle& handle,
                                                 QSAVField* previous)
{
    return new QSAVSingleTextField(handle, rules, previous, this);
}

QSAVField* QSAVDocumentContainer::MakeHeaderFooterField(QSAVHeaderFooterTextFieldRules& rules,
                                                         const QSAVDataItemHandle& handle, QSAVField* previous)
{
    return new QSAVHeaderFooterField(handle, rules, previous, this);
}

QSAVField* QSAVDocumentContainer::MakeHeaderEntryField(QSAVDetailedHeaderTextFieldRules& rules,
                                                        const QSAVDataItemHandle& handle, QSAVField* previous)
{
    return new QSAVHeaderEntryField(handle, rules, previous, this);
}

// Every page shows the same header (footer) item, which an imported script may hold after all its
// paragraphs: the last page made shows it already, so only the first page searches the script data
// for it (a search for every new page went through the whole script each time).
QSAVDataItemHandle QSAVDocumentContainer::FindHeaderFooterItem(const std::string& element) const
{
    if (const QSAVPage* last = GetLastPage()) {
        const QSAVLayoutField* shown =
            element == kAVElementHeader ? last->FindHeaderField() : last->FindFooterField();
        if (shown) {
            QSAVDataItemHandle item = shown->GetHandle();
            if (item.IsValid() && item.GetType() == element)
                return item;
        }
    }
    return mDocument->GetDataMgr().FindFirstItemOfType(element);
}

void QSAVDocumentContainer::MakeHeaderFooterField(QSAVPage& page, QSAVHeaderFooterContainerSpec& spec,
                                                  std::int32_t fieldID)
{
    auto* rules = FindRules<QSAVHeaderFooterTextFieldRules>(GetFieldRulesMgr(), fieldID);
    if (!rules || !mDocument)
        return;
    const QSAVDataItemHandle item = FindHeaderFooterItem(spec.GetID());
    if (!item.IsValid())
        return;
    auto* field = dynamic_cast<QSAVHeaderFooterField*>(rules->CreateField(item, nullptr, *this));
    if (!field)
        return;
    field->SetSpec(&spec);
    page.AddField(field);
}

void QSAVDocumentContainer::MakeDetailedHeader(QSAVPage& page, QSAVComplexAVHeaderContainerSpec& spec)
{
    if (!mDocument)
        return;
    page.AddContainable(new QSAVComplexAVHeaderContainer(&page, spec, mDocument->GetHeaderItemIndex()));
}
