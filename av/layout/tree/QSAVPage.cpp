// One page of an editing window's layout: the sheet of paper with its printable area, holding the page's areas.
#include "QSAVPage.h"

#include "QSAVColumnContainer.h"
#include "QSAVConstants.h"
#include "QSAVContainerSpecMediator.h"
#include "QSAVDetailedHeaderGridInterface.h"
#include "QSAVLayoutField.h"
#include "QSAVMultiColumnContainer.h"
#include "QSAVPageBody.h"
#include "QSAVPageContainerSpec.h"
#include "QSAVPageOwnerInterface.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"

#include <algorithm>

namespace {

// Builds and draws one page, answers queries about it and takes it apart. The page is itself a
// container: headers, grids and the multi-column body hang in its child list, while a separately
// owned page body leads to the columns and the script's fields. Drawing paints the sheet first and
// then the children. Column and field queries go through the page body, so MakePageBody must run
// before MakeMultiColumnBody, and without a body they give neutral answers. Header and grid
// lookups walk the child list instead.
constexpr std::int32_t kSolid = 0;
// The holes of a three-ring binder: 1, 5 and 9.5 inches below the top of the sheet.
constexpr std::int32_t kHoleTops[] = {72, 360, 684};
constexpr std::int32_t kHoleSize = kAVHolePunchOffset;

// Needed because the comparisons in Overlaps alone would accept an empty rectangle lying inside
// another: left 5, width 0 against 0 to 10 passes both horizontal tests.
bool HasExtent(const QSRect& r) { return r.width > 0 && r.height > 0; }

// Half-open on both axes, as the layout's hit tests are.
bool Overlaps(const QSRect& a, const QSRect& b)
{
    // The sums are made in 64 bits, so a rectangle near the 32-bit limit can't wrap round.
    // Rectangles that only touch don't overlap: with a from 0 to 72 and b starting at 72, the test
    // 72 < 0 + 72 fails.
    return HasExtent(a) && HasExtent(b) && std::int64_t{a.left} < std::int64_t{b.left} + b.width &&
           std::int64_t{b.left} < std::int64_t{a.left} + a.width && std::int64_t{a.top} < std::int64_t{b.top} + b.height &&
           std::int64_t{b.top} < std::int64_t{a.top} + a.height;
}

using ParagraphStep = QSAVLayoutField* (QSAVLayoutField::*)() const;

// From the start field along the script: the first field of the page whose
// bounds meet the rectangle; a field of another page ends the search.
QSAVLayoutField* FindFieldInRect(const QSAVPage& page, QSAVLayoutField* start, QSRect rect, ParagraphStep step)
{
    // A caret-like rectangle of no width or height is widened to one point; otherwise HasExtent
    // would reject it and nothing could be found.
    rect.width = std::max(rect.width, 1);
    rect.height = std::max(rect.height, 1);
    QSAVLayoutField* field = start;
    while (field) {
        if (field->GetPage() != &page)
            return nullptr;
        if (Overlaps(field->GetDocumentBounds(), rect))
            return field;
        QSAVLayoutField* next = (field->*step)();
        field = next ? next->GetFirstPiece() : nullptr;
    }
    return nullptr;
}

} // namespace

QSAVPage::QSAVPage(QSAVPageOwnerInterface* owner, std::int32_t pageNumber, const QSRect& paper,
                   const QSRect& pageArea)
    : QSAVContainer(nullptr), mOwner(owner), mPageNumber(pageNumber), mPaper(paper), mPageArea(pageArea)
{
    SetFrameAndInvalidate(paper);
}

QSAVPage::~QSAVPage()
{
    // The page body owns the multi-column body, which is also a child: it
    // goes first so the child list never holds a deleted node. All of it
    // while the frame is still here, so the areas are redrawn where they were.
    mPageBody.reset();
    QSAVSceneSeparatorInterface::ReleaseSceneParts(*this);
    // The base destructor deletes children too, but by then this class's frame is gone; emptying
    // the list here leaves it nothing to do.
    DeleteChildren();
    // Comes last because the children's invalidations travel up through the parent to the root.
    LeaveParent();
}

void QSAVPage::Draw(QSGraphics& graphics, const QSRect& update)
{
    const QSRect sheet = GetWindowBounds();
    // The fill covers the whole sheet whatever the update rectangle is, so it has to come before
    // the marks, the outline and the children.
    graphics.DrawRectangle(sheet, QSPen(QSColor::GetSystemWindowText(), kSolid),
                           QSBrush(QSColor::GetSystemWindow(), kSolid));
    QSRect outline(sheet.left + mPageArea.left, sheet.top + mPageArea.top, mPageArea.width, mPageArea.height);
    const QSAVPageContainerSpec* spec = mOwner ? mOwner->GetPageContainerSpec() : nullptr;
    if (spec && spec->GetOffsetForHolePunch()) {
        DrawHolePunchMarks(graphics, sheet);
        // Left grows and width shrinks by the same amount, so the right edge stays: left 54 and
        // width 500 end at 554 with or without the offset. The mediator shifts the areas in the
        // same way.
        outline.left += kAVHolePunchOffset;
        outline.width -= kAVHolePunchOffset;
    }
    graphics.DrawRectangle(outline, QSPen(QSColor::GetSystem3DLightSecond(), kSolid), HollowBrush());
    QSAVContainer::Draw(graphics, update);
}

void QSAVPage::DrawHolePunchMarks(QSGraphics& graphics, const QSRect& sheet)
{
    const QSPen pen(QSColor::GetSystemWindowText(), kSolid);
    const QSBrush brush(QSColor::GetSystemAppWorkspace(), kSolid);
    // Each mark starts one offset in from the sheet's left edge and is one offset wide, so it ends
    // two offsets in.
    for (std::int32_t top : kHoleTops)
        graphics.DrawEllipse(QSRect(sheet.left + kAVHolePunchOffset, sheet.top + top, kHoleSize, kHoleSize), pen,
                             brush);
}

void QSAVPage::MakePageBody() { SetPageBody(std::make_unique<QSAVPageBody>(this)); }

void QSAVPage::MakeMultiColumnBody(QSAVMultiColumnContainerSpec& spec)
{
    if (!mPageBody)
        return;
    // The page is passed as parent, so the container is reachable both as a child of the page and
    // through the page body, which owns it.
    mPageBody->SetMultiColumnContainer(std::make_unique<QSAVMultiColumnContainer>(this, spec));
}

// The owner creates the field and gets this page to place it on; a page without an owner gets
// none.
void QSAVPage::MakeHeaderFooterField(QSAVHeaderFooterContainerSpec& spec, std::int32_t fieldID)
{
    if (mOwner)
        mOwner->MakeHeaderFooterField(*this, spec, fieldID);
}

void QSAVPage::MakeDetailedHeader(QSAVComplexAVHeaderContainerSpec& spec)
{
    if (mOwner)
        mOwner->MakeDetailedHeader(*this, spec);
}

// Page numbers count from 0, so page 0 reads "1". Widening before the addition keeps the largest
// 32-bit number from overflowing.
std::string QSAVPage::GetPageNumberText() const { return std::to_string(std::int64_t{mPageNumber} + 1); }

void QSAVPage::SetPageBody(std::unique_ptr<QSAVPageBody> body)
{
    // The move deletes the previous body; passing null leaves the page without one.
    if (body.get() != mPageBody.get())
        mPageBody = std::move(body);
}

void QSAVPage::AddField(QSAVLayoutField* field)
{
    AddChild(field);
    field->SetPage(this);
}

// The point is handed on unconverted; -1 means the page has no multi-column body.
std::int32_t QSAVPage::GetColumnAtPoint(const QSPoint& point) const
{
    const QSAVMultiColumnContainer* body = mPageBody ? mPageBody->GetMultiColumnContainer() : nullptr;
    return body ? body->GetColumnAtPoint(point) : -1;
}

QSPoint QSAVPage::ColumnPointAt(const QSPoint& point) const
{
    const QSAVMultiColumnContainer* body = mPageBody ? mPageBody->GetMultiColumnContainer() : nullptr;
    return body ? body->ColumnPointAt(point) : point;
}

// Returns a fresh list in child order, holding borrowed pointers. Callers loop over this copy, so
// a grid may change the page's child list meanwhile.
std::vector<QSAVDetailedHeaderGridInterface*> QSAVPage::DetailedHeaders() const
{
    std::vector<QSAVDetailedHeaderGridInterface*> grids;
    for (QSAVContainable* child : GetChildList()) {
        if (auto* grid = dynamic_cast<QSAVDetailedHeaderGridInterface*>(child))
            grids.push_back(grid);
    }
    return grids;
}

QSAVDetailedHeaderGridInterface* QSAVPage::FindComplexAVHeaderContainer() const
{
    const auto grids = DetailedHeaders();
    return grids.empty() ? nullptr : grids.front();
}

void QSAVPage::InsertDetailedHeaderRow(std::int32_t listPosition)
{
    for (QSAVDetailedHeaderGridInterface* grid : DetailedHeaders())
        grid->InsertRow(listPosition);
}

void QSAVPage::RemoveDetailedHeaderRow(std::int32_t listPosition)
{
    for (QSAVDetailedHeaderGridInterface* grid : DetailedHeaders())
        grid->RemoveRow(listPosition);
}

void QSAVPage::RemoveDetailedHeaderEntry(std::int32_t listPosition)
{
    for (QSAVDetailedHeaderGridInterface* grid : DetailedHeaders())
        grid->RemoveEntryField(listPosition);
}

// Looks at direct children only, and the first one with a matching identifier wins; null when
// there is none.
QSAVLayoutField* QSAVPage::FindFieldOfElement(const std::string& element) const
{
    for (QSAVContainable* child : GetChildList()) {
        auto* field = dynamic_cast<QSAVLayoutField*>(child);
        if (field && field->GetElementId() == element)
            return field;
    }
    return nullptr;
}

QSAVLayoutField* QSAVPage::FindHeaderField() const { return FindFieldOfElement(kAVElementHeader); }

QSAVLayoutField* QSAVPage::FindFooterField() const { return FindFieldOfElement(kAVElementFooter); }

// The rectangle is in document coordinates, since it is compared with each field's document
// bounds.
QSAVLayoutField* QSAVPage::FindFirstFieldInRect(const QSRect& rect) const
{
    QSAVLayoutField* start = mPageBody ? mPageBody->FindFirstField() : nullptr;
    return FindFieldInRect(*this, start, rect, &QSAVLayoutField::GetNextParagraphField);
}

QSAVLayoutField* QSAVPage::FindLastFieldInRect(const QSRect& rect) const
{
    // Starts at the end and steps backwards, so the first hit is the last matching field in script
    // order.
    QSAVLayoutField* start = mPageBody ? mPageBody->FindLastField() : nullptr;
    return FindFieldInRect(*this, start, rect, &QSAVLayoutField::GetPreviousParagraphField);
}

std::vector<QSPoint> QSAVPage::GetBodyTopEdge() const
{
    return mPageBody ? mPageBody->GetTopEdge() : std::vector<QSPoint>();
}
