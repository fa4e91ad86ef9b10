// The body of a page: its columns, the fit test that pagination relies on, and the column frame, labels and lines.
#include "QSAVMultiColumnContainer.h"

#include "QSAVBodyMouseListenerFactory.h"
#include "QSAVColumnContainer.h"
#include "QSAVDocument.h"
#include "QSAVElement.h"
#include "QSAVLayoutField.h"
#include "QSAVLengths.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPage.h"
#include "QSAVPageOwnerInterface.h"
#include "QSAVSceneMarkerContainable.h"
#include "QSAVSceneMessage.h"
#include "QSAVSceneSeparatorContainable.h"
#include "QSColor.h"
#include "QSContextMenu.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"
#include "QSMessageDispatcher.h"
#include "QSRectOperations.h"
#include "Saturate.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int32_t kSolid = 0;
constexpr std::int32_t kCentred = 1;

// A horizontal or vertical line from a to b (a the smaller end) cut to the clip, so that a
// small repaint does not stroke a page-long line; nothing when it misses the clip. A line the
// other way round (a top margin below the body) is drawn whole, as it always was.
void DrawAxisLine(QSGraphics& graphics, QSPoint a, QSPoint b, const QSPen& pen, const QSRect* clip)
{
    if (clip && a.x <= b.x && a.y <= b.y) {
        const std::int32_t right = clip->GetRight();
        const std::int32_t bottom = clip->GetBottom();
        if (a.y == b.y) {
            if (a.y < clip->top || a.y >= bottom)
                return;
            a.x = std::max(a.x, clip->left);
            b.x = std::min(b.x, right);
        } else {
            if (a.x < clip->left || a.x >= right)
                return;
            a.y = std::max(a.y, clip->top);
            b.y = std::min(b.y, bottom);
        }
        if (a.x > b.x || a.y > b.y)
            return;
    }
    graphics.DrawLine(a, b, pen);
}

// The point moved sideways, at its height, to the nearest point of the frame's width.
QSPoint SidewaysInto(const QSRect& frame, const QSPoint& point)
{
    return QSPoint(std::clamp(point.x, frame.left, SaturatingSub(frame.GetRight(), 1)), point.y);
}

// Text drawn black on white in a label shows in the desktop's own colours.
QSFontSpec OnDesktopColours(QSFontSpec font)
{
    if (font.GetTextColor() == QSColor(0, 0, 0))
        font.SetTextColor(QSColor::GetSystemWindowText());
    if (font.GetBackgroundColor() == QSColor(65535, 65535, 65535))
        font.SetBackgroundColor(QSColor::GetSystemWindow());
    return font;
}

// Of the fields each column finds, the one whose list index beats all the
// others; the earlier column wins ties.
template <class Beats>
QSAVLayoutField* FindExtremeField(const std::vector<QSAVColumnContainer*>& columns,
                                  QSAVLayoutField* (QSAVColumnContainer::*find)() const, Beats beats)
{
    QSAVLayoutField* best = nullptr;
    std::int32_t bestIndex = 0;
    for (const QSAVColumnContainer* column : columns) {
        QSAVLayoutField* field = (column->*find)();
        if (!field)
            continue;
        const std::int32_t index = field->GetHandle().GetIndex();
        if (!best || beats(index, bestIndex)) {
            best = field;
            bestIndex = index;
        }
    }
    return best;
}

} // namespace

QSAVMultiColumnContainer::QSAVMultiColumnContainer(QSAVPage* page, QSAVMultiColumnContainerSpec& spec)
    : QSAVContainer(page), mFirstContainerID(spec.GetFirstContainerID()), mSpec(spec), mPage(page)
{
    const auto rects = static_cast<std::int32_t>(spec.GetColumnRects().size());
    const std::int32_t count = std::clamp(spec.GetNumberOfColumns(), 0, rects);
    for (std::int32_t k = 0; k < count; ++k)
        mColumns.push_back(new QSAVColumnContainer(this, spec, k));
    QSAVPageOwnerInterface* owner = page ? page->GetOwner() : nullptr;
    QSAVDocument* document = owner ? owner->GetDocument() : nullptr;
    if (QSMessageDispatcher* dispatcher = document ? document->GetMessageDispatcher() : nullptr) {
        AddHandledMessageName(kAVSceneToggledMessageName);
        SetDispatcher(dispatcher);
    }
}

QSAVMultiColumnContainer::~QSAVMultiColumnContainer()
{
    QSAVSceneSeparatorInterface::ReleaseSceneParts(*this);
    DeleteChildren();
    LeaveParent();
}

QSRect QSAVMultiColumnContainer::GetFrame() const
{
    const QSAVPage* page = FindEnclosingPage();
    return page ? mSpec.GetLocation(page->GetPageNumber()) : QSRect();
}

bool QSAVMultiColumnContainer::HasColumn(std::int32_t columnID) const
{
    const std::int64_t k = std::int64_t{columnID} - mFirstContainerID;
    return k >= 0 && k < static_cast<std::int64_t>(mColumns.size());
}

QSAVColumnContainer* QSAVMultiColumnContainer::GetColumn(std::int32_t columnID) const
{
    return HasColumn(columnID) ? mColumns[static_cast<std::size_t>(std::int64_t{columnID} - mFirstContainerID)]
                               : nullptr;
}

bool QSAVMultiColumnContainer::IsColumnWithinColumn(std::int32_t a, std::int32_t b) const
{
    if (!HasColumn(a) || !HasColumn(b))
        return false;
    const QSRect outer = mSpec.GetColumnRect(static_cast<std::int32_t>(std::int64_t{a} - mFirstContainerID));
    const QSRect inner = mSpec.GetColumnRect(static_cast<std::int32_t>(std::int64_t{b} - mFirstContainerID));
    return outer.left <= inner.left &&
           std::int64_t{inner.left} + inner.width <= std::int64_t{outer.left} + outer.width;
}

QSSize QSAVMultiColumnContainer::GetAvailableSpace(QSAVLayoutField& field, std::int32_t y) const
{
    const QSAVColumnContainer* column = GetColumn(field.GetColumnIndex());
    if (!column)
        return QSSize();
    const QSRect frame = column->GetFrame();
    return QSSize(frame.width, SaturateToInt32(std::int64_t{frame.height} - y));
}

bool QSAVMultiColumnContainer::FitField(QSAVLayoutField& field, std::int32_t y)
{
    const QSAVColumnContainer* column = GetColumn(field.GetColumnIndex());
    if (!column)
        return false;
    const QSRect frame = column->GetFrame();
    // The space before is dropped at the top of a column.
    const std::int64_t around = std::int64_t{y != 0 ? field.GetSpaceBefore() : 0} + field.GetSpaceAfter();
    const std::int64_t room = std::int64_t{frame.height} - y - around;
    if (room < 0)
        return false;
    const std::int32_t height = field.GetHeightWithin(frame.width, SaturateToInt32(room));
    if (height > room)
        return false;
    PutField(field, y);
    return true;
}

void QSAVMultiColumnContainer::PutField(QSAVLayoutField& field, std::int32_t y)
{
    QSAVColumnContainer* column = GetColumn(field.GetColumnIndex());
    if (!column)
        return;
    const QSRect frame = column->GetFrame();
    const std::int64_t needed = std::int64_t{y != 0 ? field.GetSpaceBefore() : 0} +
                                field.GetHeight(frame.width, false) + field.GetSpaceAfter();
    column->AddChild(&field);
    const std::int32_t oldTop = field.GetFrame().top;
    field.SetFrameAndInvalidate(QSRect(0, y, frame.width, SaturateToInt32(needed)));
    AttachSceneParts(field, oldTop);
}

// The separator and marker of a scene's first field go with it to this body
// and page; they are made the first time such a field is fitted.
void QSAVMultiColumnContainer::AttachSceneParts(QSAVLayoutField& field, std::int32_t oldTop)
{
    if (!field.CanStartScene() || !field.IsFirstPiece())
        return;
    QSAVContainable* separator = field.GetSceneSeparator();
    if (auto* line = dynamic_cast<QSAVSceneSeparatorContainable*>(separator)) {
        line->SetPrintFlag(mSpec.GetPrintSceneSeparators());
        line->SetDrawFlag(mSpec.GetDrawSceneSeparators());
    }
    AddChild(separator);
    if (auto* marker = dynamic_cast<QSAVSceneMarkerContainable*>(field.GetSceneMarker()))
        marker->SetTextOffset(field.GetSpaceAboveText());
    if (mPage)
        mPage->AddContainable(field.GetSceneMarker());
    if (oldTop != field.GetFrame().top) {
        // The field's own parts are redrawn here rather than through the message: every
        // scene's parts would otherwise be asked, for every scene moved.
        separator->InvalidateAll(0);
        field.GetSceneMarker()->InvalidateAll(0);
        if (QSMessageDispatcher* dispatcher = GetDispatcher())
            dispatcher->Dispatch(QSAVSceneMovedMessage(&field));
    }
}

QSAVLayoutField* QSAVMultiColumnContainer::FindFirstField() const
{
    return FindExtremeField(mColumns, &QSAVColumnContainer::FindFirstField,
                            [](std::int32_t index, std::int32_t best) { return index < best; });
}

QSAVLayoutField* QSAVMultiColumnContainer::FindLastField() const
{
    return FindExtremeField(mColumns, &QSAVColumnContainer::FindLastField,
                            [](std::int32_t index, std::int32_t best) { return index > best; });
}

std::int32_t QSAVMultiColumnContainer::GetColumnAtPoint(const QSPoint& point) const
{
    for (const QSAVColumnContainer* column : mColumns) {
        if (ContainsPoint(column->GetDocumentBounds(), point))
            return column->GetColumnIndex();
    }
    return -1;
}

std::vector<QSPoint> QSAVMultiColumnContainer::GetTopEdge() const
{
    const QSRect bounds = GetWindowBounds();
    return {QSPoint(bounds.left, bounds.top), QSPoint(bounds.GetRight(), bounds.top)};
}

std::vector<std::string> QSAVMultiColumnContainer::GetElementsInColumnAtPoint(const QSPoint& point) const
{
    QSAVPageOwnerInterface* owner = mPage ? mPage->GetOwner() : nullptr;
    return owner ? owner->GetElementsInColumn(GetColumnAtPoint(point)) : std::vector<std::string>();
}

void QSAVMultiColumnContainer::Draw(QSGraphics& graphics, const QSRect& update)
{
    QSAVContainer::Draw(graphics, update);
    DrawColumnFrame(graphics, GetWindowBounds(), &update);
}

void QSAVMultiColumnContainer::Print(QSGraphics& graphics)
{
    QSAVContainer::Print(graphics);
    DrawColumnFrame(graphics, GetBounds());
}

void QSAVMultiColumnContainer::DrawColumnFrame(QSGraphics& graphics, const QSRect& bounds, const QSRect* clip)
{
    const bool printing = graphics.IsPrinting();
    const std::int32_t l = bounds.left;
    const std::int32_t t = bounds.top;
    const std::int32_t r = SaturatingSub(bounds.GetRight(), 1);
    const std::int32_t b = SaturatingSub(bounds.GetBottom(), 1);
    const QSPen pen(QSColor::GetSystemWindowText(), kSolid);
    DrawAxisLine(graphics, QSPoint(l, b), QSPoint(r, b), pen, clip);
    DrawAxisLine(graphics, QSPoint(l, t), QSPoint(r, t), pen, clip);
    if (printing ? mSpec.GetPrintSceneSeparators() : mSpec.GetDrawSceneSeparators()) {
        DrawAxisLine(graphics, QSPoint(l, t), QSPoint(l, b), pen, clip);
        DrawAxisLine(graphics, QSPoint(r, t), QSPoint(r, b), pen, clip);
    }
    if (mSpec.GetDrawColumnLabels())
        DrawColumnLabels(graphics, bounds);
    if (printing ? mSpec.GetPrintVerticalLines() : mSpec.GetDrawVerticalLines()) {
        for (std::int32_t x : mSpec.GetHorizontalLinePositions())
            DrawAxisLine(graphics, QSPoint(l + x, t + mSpec.GetTopMargin()), QSPoint(l + x, b), pen, clip);
    }
}

// Only labels that have a text, a rectangle and a font are drawn.
void QSAVMultiColumnContainer::DrawColumnLabels(QSGraphics& graphics, const QSRect& bounds)
{
    const std::vector<std::string> labels = mSpec.GetColumnLabels();
    const std::vector<QSRect> rects = mSpec.GetColumnLabelRects();
    const std::vector<QSFontSpec> fonts = mSpec.GetColumnLabelFontSpecs();
    const std::int32_t count = mSpec.GetColumnLabelCount();
    for (std::int32_t k = 0; k < count; ++k) {
        const QSRect& rect = rects[static_cast<std::size_t>(k)];
        graphics.DrawTextInRect(labels[static_cast<std::size_t>(k)],
                                QSRect(bounds.left + rect.left, bounds.top + rect.top, rect.width, rect.height),
                                kCentred, OnDesktopColours(fonts[static_cast<std::size_t>(k)]));
    }
}

QSAVContainable* QSAVMultiColumnContainer::FindContainableAt(const QSPoint& point)
{
    QSAVContainable* found = QSAVContainer::FindContainableAt(point);
    return found == this ? FindBesideColumns(point, &QSAVContainable::FindContainableAt) : found;
}

QSAVContainable* QSAVMultiColumnContainer::FindContainableForCursorAt(const QSPoint& point)
{
    QSAVContainable* found = QSAVContainer::FindContainableForCursorAt(point);
    return found == this ? FindBesideColumns(point, &QSAVContainable::FindContainableForCursorAt) : found;
}

// The point is moved sideways into the nearest column whose height spans it and
// searched there; a column the line between the columns separates from the
// point comes only after those on the point's side of it (the writer aims
// at what lies left or right of the line, wherever in the gap it is drawn).
// Only a field answers. Where the column has none at that height the body
// answers, and a click inserts a paragraph where it would in the column
// (ColumnPointAt): the strip is the column's own blank space, and a click
// there must not add the writer's words to a paragraph above or below.
QSAVContainable* QSAVMultiColumnContainer::FindBesideColumns(const QSPoint& point, Search search)
{
    QSAVColumnContainer* nearest = NearestColumnBeside(point);
    if (!nearest)
        return this;
    const QSRect frame = nearest->GetFrame();
    const QSPoint local = Difference(SidewaysInto(frame, point), TopLeft(frame));
    QSAVContainable* found = (nearest->*search)(local);
    return dynamic_cast<QSAVLayoutField*>(found) ? found : this;
}

// The nearest column whose height spans the point (in the body's coordinates);
// one that a line between the columns separates from the point ranks after
// those on the point's side of it.
QSAVColumnContainer* QSAVMultiColumnContainer::NearestColumnBeside(const QSPoint& point) const
{
    const std::vector<std::int32_t> lines = mSpec.GetHorizontalLinePositions();
    const auto acrossLine = [&lines, &point](std::int64_t edge) {
        return std::any_of(lines.begin(), lines.end(), [&](std::int32_t x) {
            return (point.x < x && x <= edge) || (edge <= x && x < point.x);
        });
    };
    QSAVColumnContainer* nearest = nullptr;
    std::pair<bool, std::int64_t> nearestRank;
    for (QSAVColumnContainer* column : mColumns) {
        const QSRect frame = column->GetFrame();
        if (frame.width <= 0 || point.y < frame.top || std::int64_t{point.y} >= std::int64_t{frame.top} + frame.height)
            continue;
        const std::int64_t right = std::int64_t{frame.left} + frame.width - 1;
        const std::int64_t edge = point.x < frame.left ? frame.left : right;
        const std::int64_t distance = point.x < frame.left ? frame.left - std::int64_t{point.x} : point.x - right;
        const std::pair<bool, std::int64_t> rank(acrossLine(edge), distance);
        if (!nearest || rank < nearestRank) {
            nearest = column;
            nearestRank = rank;
        }
    }
    return nearest;
}

QSPoint QSAVMultiColumnContainer::ColumnPointAt(const QSPoint& documentPoint) const
{
    const QSPoint local = ConvertFromDocument(documentPoint);
    if (GetColumnAtPoint(documentPoint) != -1 || !ContainsPoint(GetBounds(), local))
        return documentPoint;
    const QSAVColumnContainer* column = NearestColumnBeside(local);
    if (!column)
        return documentPoint;
    return ConvertToDocument(SidewaysInto(column->GetFrame(), local));
}

std::vector<std::string> QSAVMultiColumnContainer::GetHandledMessageNames() const
{
    return {kAVSceneToggledMessageName};
}

void QSAVMultiColumnContainer::HandleMessage(const QSMessage& message)
{
    const auto* toggled = dynamic_cast<const QSAVSceneToggledMessage*>(&message);
    if (!toggled || !toggled->GetField())
        return;
    QSAVContainable* separator = toggled->GetField()->FindSceneSeparator();
    if (separator && separator->GetParent() == this)
        separator->InvalidateAll(0);
}

QSMouseListener* QSAVMultiColumnContainer::HandleMouseDown(QSMouseEvent&)
{
    // The page's owner is the editing side's document container, which makes
    // the listener for its window when it offers one.
    auto* factory = mPage ? dynamic_cast<QSAVBodyMouseListenerFactory*>(mPage->GetOwner()) : nullptr;
    if (!factory || (!FindFirstField() && !factory->ShowsNoParagraph()))
        return nullptr;
    return factory->CreateBodyMouseListener();
}

void QSAVMultiColumnContainer::HandleContextMenu(QSMouseEvent& event, const QSPoint& screenPoint, QSContextMenuItem&)
{
    const QSPoint point = event.GetPoint();
    std::vector<std::string> names;
    for (const std::string& element : GetElementsInColumnAtPoint(point))
        names.push_back(GetElementDisplayName(element));
    if (names.empty())
        return;
    const std::string element = GetElementIDForDisplayName(QSContextMenu().TrackStringMenu(names, screenPoint));
    QSAVPageOwnerInterface* owner = mPage ? mPage->GetOwner() : nullptr;
    if (owner && !element.empty())
        owner->InsertElementAtPoint(point, element, 0, true);
}
