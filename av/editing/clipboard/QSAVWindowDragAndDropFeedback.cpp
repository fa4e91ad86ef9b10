// The outline an editing window shows under a drag: a caret line where text will land, or the split and the place a whole paragraph will take.
#include "QSAVWindowDragAndDrop.h"

#include "QSAVConstants.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDropFeedback.h"
#include "QSAVField.h"
#include "QSAVFieldChain.h"
#include "QSAVFieldPaste.h"
#include "QSAVScrapText.h"
#include "QSAVTextField.h"
#include "QSAVWindow.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"

#include <algorithm>

namespace {

void AppendHorizontal(std::vector<QSPoint>& outline, const QSRect& bounds, std::int32_t y)
{
    outline.emplace_back(bounds.left, y);
    outline.emplace_back(bounds.GetRight(), y);
}

std::int32_t ItemCount(const QSAVScrapText& scrap) { return scrap.GetDataMgr().GetItemCount(); }

constexpr std::int32_t kOutlinePenWidth = 2;

// The bounding rectangle of the points, grown by the pen's width on every
// side: the pen hangs below and right of each point, and the square ends of a
// slanted piece reach past the points' box on the other sides too.
QSRect OutlineArea(const std::vector<QSPoint>& outline)
{
    QSPoint low = outline.front();
    QSPoint high = low;
    for (const QSPoint& p : outline) {
        low = QSPoint(std::min(low.x, p.x), std::min(low.y, p.y));
        high = QSPoint(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    const std::int32_t grow = kOutlinePenWidth;
    return QSRect(low.x - grow, low.y - grow, high.x - low.x + 3 * grow, high.y - low.y + 3 * grow);
}

} // namespace

// The old outline's area is repainted at once even when no new one replaces it.
void QSAVWindowDragAndDrop::UpdateFeedback(const QSPoint& point)
{
    const std::vector<QSPoint> old = std::move(mOutline);
    mOutline.clear();
    InvalidateArea(old, false);
    std::unique_ptr<QSAVScrapText> scrap = IsDragging() && !IsPointInDraggedSelection(point) ? GetDraggedScrap() : nullptr;
    if (!scrap)
        return InvalidateArea(old, true);
    auto* field = dynamic_cast<QSAVTextField*>(mWindow.FindFieldForCursorAt(point));
    if (UsesParagraphFeedback(*scrap, field, point))
        mOutline = MakeParagraphDropFeedback(*scrap, field, point);
    else
        mOutline = MakeTextDropFeedback(GetDropCaretRect(field, *scrap, point));
    InvalidateArea(mOutline, true);
}

// Text lands in the field's own paragraph; anything else splits it or goes between paragraphs.
bool QSAVWindowDragAndDrop::UsesParagraphFeedback(const QSAVScrapText& scrap, QSAVTextField* field,
                                                  const QSPoint& point) const
{
    QSAVDocumentContainer* container = mWindow.GetDocumentContainer();
    const QSDragAndDropSingleton* drag = QSDragAndDropSingleton::GetInstance();
    if (IsTextOnlyLayout() || !container || !container->IsPointInColumn(ContentPoint(point)) || !drag ||
        !drag->HasFlavor(GetScrapDragFlavorName()))
        return false;
    if (ItemCount(scrap) == 0)
        return false;
    return !field || ScrapNeedsWholeParagraphs(scrap, field->GetElementId());
}

QSRect QSAVWindowDragAndDrop::GetDropCaretRect(QSAVTextField* field, const QSAVScrapText& scrap, const QSPoint& point)
{
    if (!field)
        return QSRect();
    std::int32_t offset = mWindow.GetOffsetAtPoint(*field, point);
    if (ScrapNeedsWholeParagraphs(scrap, field->GetElementId()))
        offset = FindDropWordStart(*field, offset);
    return mWindow.RectFromWindow(field->GetCaretRect(offset));
}

std::vector<QSPoint> QSAVWindowDragAndDrop::MakeTextDropFeedback(const QSRect& caret) const
{
    if (caret.height <= 0)
        return {};
    return {QSPoint(caret.left, caret.GetBottom()), QSPoint(caret.left, caret.top)};
}

std::vector<QSPoint> QSAVWindowDragAndDrop::MakeParagraphDropFeedback(const QSAVScrapText& scrap, QSAVTextField* field,
                                                                      const QSPoint& point)
{
    const std::string element = scrap.GetFirstElement();
    if (!field) {
        // Where the drop makes a paragraph of the column's element, its outline.
        QSAVDocumentContainer* container = mWindow.GetDocumentContainer();
        const std::string columns =
            container ? FindColumnElementForDroppedText(*container, scrap, ContentPoint(point)) : std::string();
        return MakeParagraphDropFeedbackBetween(columns.empty() ? element : columns, point);
    }
    return MakeParagraphDropFeedbackInField(*field, element, GetDropCaretRect(field, scrap, point), point);
}

// The line the split will follow: under the text before the caret, up the
// caret, along the top of the text after it; joined to the edge the new
// paragraph will sit under or above.
std::vector<QSPoint> QSAVWindowDragAndDrop::MakeParagraphDropFeedbackInField(QSAVTextField& field,
                                                                             const std::string& element,
                                                                             const QSRect& caret, const QSPoint& point)
{
    std::vector<QSPoint> outline;
    if (IsVideoDropOnShot(&field, element)) {
        QSAVField* head = FindShotStart(&field);
        const QSRect bounds = ContentBounds(head ? *head : *FindSceneStart(&field));
        AppendHorizontal(outline, bounds, bounds.GetBottom());
    } else if (PreviousFieldOfElementLiesLeft(&field, element)) {
        const QSRect bounds = ContentBounds(*field.GetPreviousField());
        AppendHorizontal(outline, bounds, bounds.GetBottom());
    }

    const QSRect bounds = ContentBounds(field);
    outline.emplace_back(bounds.left, caret.GetBottom());
    outline.emplace_back(caret.left, caret.GetBottom());
    outline.emplace_back(caret.left, caret.top);
    outline.emplace_back(bounds.GetRight(), caret.top);

    if (IsVideoField(&field)) {
        const std::vector<QSAVField*> shot = CollectShotFields(&field);
        const std::vector<QSPoint> column = GetColumnOutlineAt(point);
        if (shot.size() > 1) {
            const QSRect last = ContentBounds(*shot.back());
            AppendHorizontal(outline, last, last.GetBottom());
        } else if (!column.empty()) {
            outline.emplace_back(column.back().x, caret.top);
        }
    } else if (NextFieldReachesFurtherRight(&field)) {
        const QSRect next = ContentBounds(*field.GetNextField());
        AppendHorizontal(outline, next, next.top);
    }
    return outline;
}

// Below the paragraph before the point; beside a Video paragraph, across the
// audio column at the top of its shot, where a paragraph of another element
// goes. A paragraph broken over pages is shown by the piece that ends it,
// after which the drop lands, whichever of its pieces the point lies beside.
std::vector<QSPoint> QSAVWindowDragAndDrop::MakeParagraphDropFeedbackBetween(const std::string& element,
                                                                             const QSPoint& point)
{
    QSAVField* near = mWindow.FindFieldNearDocumentPoint(ContentPoint(point));
    QSAVField* before = near ? near->GetLastPiece() : nullptr;
    if (!before)
        return {};
    const QSRect bounds = ContentBounds(*before);
    std::vector<QSPoint> outline;
    if (!IsVideoField(before)) {
        // A shot goes below the whole shot before it, in the Video column.
        const QSAVField* head = element == kAVElementVideo ? FindShotOrSceneStart(before) : nullptr;
        const QSRect shot = head ? ContentBounds(*head) : bounds;
        AppendHorizontal(outline, shot, std::max(bounds.GetBottom(), shot.GetBottom()));
        return outline;
    }
    const std::vector<QSPoint> column = GetColumnOutlineAt(point);
    if (column.empty())
        return outline;
    if (element == before->GetElementId()) {
        AppendHorizontal(outline, bounds, bounds.GetBottom());
        return outline;
    }
    auto* text = dynamic_cast<QSAVTextField*>(before);
    const std::int32_t firstLine = text ? mWindow.RectFromWindow(text->GetCaretRect(0)).height : 0;
    outline.emplace_back(bounds.GetRight(), bounds.top + firstLine);
    outline.emplace_back(bounds.GetRight(), bounds.top);
    outline.emplace_back(column.back().x, bounds.top);
    return outline;
}

std::vector<QSPoint> QSAVWindowDragAndDrop::GetColumnOutlineAt(const QSPoint& point) const
{
    QSAVDocumentContainer* container = mWindow.GetDocumentContainer();
    std::vector<QSPoint> edge = container ? container->GetBodyTopEdgeAt(ContentPoint(point)) : std::vector<QSPoint>();
    for (QSPoint& p : edge)
        p = mWindow.ConvertFromWindow(p);
    return edge;
}

QSRect QSAVWindowDragAndDrop::ContentBounds(const QSAVField& field) const
{
    return mWindow.RectFromWindow(field.GetWindowBounds());
}

// The outline is forgotten before its area is repainted: the repaint comes at
// once, still inside the drag, and would draw it again.
void QSAVWindowDragAndDrop::ClearFeedback()
{
    const std::vector<QSPoint> old = std::move(mOutline);
    mOutline.clear();
    InvalidateArea(old, true);
}

void QSAVWindowDragAndDrop::InvalidateArea(const std::vector<QSPoint>& outline, bool repaintNow)
{
    if (!outline.empty())
        mWindow.InvalidateRect(OutlineArea(outline), repaintNow);
}

void QSAVWindowDragAndDrop::DrawFeedback(QSGraphics& graphics)
{
    if (!IsDragging() || mOutline.size() < 2)
        return;
    const QSPen pen(kOutlinePenWidth, kOutlinePenWidth, QSColor(0, 0, 65535), 0);
    for (std::size_t k = 1; k < mOutline.size(); ++k)
        graphics.DrawLine(mWindow.ConvertToWindow(mOutline[k - 1]), mWindow.ConvertToWindow(mOutline[k]), pen);
}
