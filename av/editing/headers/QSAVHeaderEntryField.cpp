// One label or entry cell of the detailed-header grid; its place follows from its position in the grid.
#include "QSAVHeaderEntryField.h"

#include "QSAVColumnInfo.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVComplexHeaderTextFocus.h"
#include "QSAVContainerWindowInterface.h"
#include "QSAVDocumentContainer.h"
#include "QSAVDrawPrepMgr.h"
#include "QSAVEditingWindowInterface.h"
#include "QSAVFocusable.h"
#include "QSAVLengths.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"

namespace {

constexpr std::int32_t kSolid = 0;

void DrawOutline(QSGraphics& graphics, const QSRect& bounds)
{
    graphics.DrawRectangle(bounds, QSPen(QSColor::GetSystem3DLightFirst(), kSolid), HollowBrush());
}

} // namespace

QSAVHeaderEntryField::QSAVHeaderEntryField(const QSAVDataItemHandle& handle, QSAVDetailedHeaderTextFieldRules& rules,
                                           QSAVField* previous, QSAVDocumentContainer* container)
    : QSAVPageAreaTextField(handle, rules, previous, container)
{
}

// The grid is fetched before LeaveParent, because afterwards GetParent could no longer lead to it.
// A field that was never added to a grid has none to notify.
QSAVHeaderEntryField::~QSAVHeaderEntryField()
{
    auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(GetParent());
    // While the grid position can still be read, so the cell is redrawn where it was.
    LeaveParent();
    // The fields after this one move up a place once it leaves the chain.
    if (grid)
        grid->ForgetGridNumbers();
}

void QSAVHeaderEntryField::Draw(QSGraphics& graphics, const QSRect& update)
{
    QSAVTextField::Draw(graphics, update);
    // Drawn after the text, so the outline lies over it. The screen needs window coordinates,
    // while Print uses the plain bounds.
    DrawOutline(graphics, GetWindowBounds());
}

void QSAVHeaderEntryField::Print(QSGraphics& graphics)
{
    QSAVTextField::Print(graphics);
    DrawOutline(graphics, GetBounds());
}

QSAVSelectionContext* QSAVHeaderEntryField::GetSelectionContext()
{
    QSAVEditingWindowInterface* window = GetEditingWindow();
    return window ? window->GetDetailedHeaderSelectionContext() : nullptr;
}

std::unique_ptr<QSAVFocusable> QSAVHeaderEntryField::CreateFocus(QSAVFocusMgr& focusMgr)
{
    if (!GetEditingWindow())
        return nullptr;
    return std::make_unique<QSAVComplexHeaderTextFocus>(this, NewFocusPaintSurface(*this), &focusMgr);
}

QSAVPasteOutcome QSAVHeaderEntryField::PasteScrap(QSAVScrap& scrap, bool selectPasted)
{
    // The row height is the limit for the pasted text. WouldTakeWhole asks with the same height
    // and flag, so the two must change together.
    const PastedText pasted = PasteTextWithin(scrap, GetFrame().height, true);
    // When nothing was taken, the selection stays as it was and no redraw is asked for.
    if (pasted.outcome.taken == QSAVTaken::Nothing)
        return pasted.outcome;
    SelectAfterPaste(pasted, selectPasted);
    InvalidateAll(0);
    return pasted.outcome;
}

bool QSAVHeaderEntryField::WouldTakeWhole(QSAVScrap& scrap, std::int32_t offset)
{
    return TakesWholeWithin(scrap, offset, GetFrame().height, true);
}

QSAVField* QSAVHeaderEntryField::GetPreviousField() const
{
    // A neighbour of another kind becomes null, which ends the grid's stretch at both ends. The
    // static_casts in GetGridNumber and in the grid's numbering rely on this.
    return dynamic_cast<QSAVHeaderEntryField*>(QSAVField::GetPreviousField());
}

QSAVField* QSAVHeaderEntryField::GetNextField() const
{
    return dynamic_cast<QSAVHeaderEntryField*>(QSAVField::GetNextField());
}

// A field the grid is still adding has no parent yet: it counts on from the
// nearest field before it that the grid holds.
std::int32_t QSAVHeaderEntryField::GetGridNumber() const
{
    // Counts the steps back to a field with a grid: a new cell right after number 5 takes one step
    // and gets 1 + 5 = 6.
    std::int32_t back = 0;
    for (const QSAVHeaderEntryField* field = this; field;
         field = static_cast<const QSAVHeaderEntryField*>(field->GetPreviousField()), ++back) {
        if (const auto* grid = dynamic_cast<const QSAVComplexAVHeaderContainer*>(field->GetParent()))
            return back + grid->GetGridNumber(*field);
    }
    // No field of the stretch is in a grid: the fields before this one.
    return back - 1;
}

// A label and its entry share one pair, numbers 14 and 15 both giving pair 7. With 3 columns that
// is column 7 % 3 = 1 and row 7 / 3 = 2, so at a row height of 20 the top is 40.
QSRect QSAVHeaderEntryField::GetFrame() const
{
    if (!mSpec)
        return QSRect();
    const std::int32_t columns = mSpec->GetNumberOfColumns();
    const std::int32_t pair = GetGridNumber() / 2;
    const QSAVColumnInfo info = mSpec->GetColumnInfo(pair % columns);
    const QSGenericRange<int> range = GetFieldId() == kAVFieldHeaderLabel ? info.label : info.entry;
    // A column with a default range for this kind of cell gives it an empty frame.
    if (range == QSGenericRange<int>())
        return QSRect();
    const std::int32_t rowHeight = mSpec->GetRowHeight();
    // The product and the difference are taken in 64 bits and then clamped, so extreme values
    // cannot overflow.
    return QSRect(range.start, SaturateToInt32(std::int64_t{pair / columns} * rowHeight),
                  SaturateToInt32(std::int64_t{range.end} - range.start), rowHeight);
}

void QSAVHeaderEntryField::RemoveIfEmpty()
{
    if (!IsRemovableWhenEmpty())
        return;
    // The grid's RemoveRow deletes the fields of the row, so nothing may use this field after the
    // call.
    if (QSAVDocumentContainer* container = GetDocumentContainer())
        container->RemoveDetailedHeaderRow(GetHandle().GetIndex());
}

// A cell at 0, 0 that is 100 wide gets text from 3, 1 with width 96, leaving 1 free at the right.
QSRect QSAVHeaderEntryField::AdjustTextRect(const QSRect& rect)
{
    return QSRect(rect.left + 3, rect.top + 1, rect.width - 4, rect.height);
}

// True just for the cell at the left edge of a complete, wholly empty row below the first; the
// other cells of that row answer false.
bool QSAVHeaderEntryField::CanRemoveWhenEmpty()
{
    const auto* grid = dynamic_cast<const QSAVComplexAVHeaderContainer*>(GetParent());
    return grid && grid->IsRowEmpty(*this);
}

std::string QSAVHeaderEntryField::GetStatusBarLabel() const
{
    return GetElementId() == kAVElementHeaderLabel ? "Header Label" : "Header Entry";
}
