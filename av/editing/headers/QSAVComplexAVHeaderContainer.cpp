// The detailed-header grid of a page: a label and an entry field for every row of the document's header index.
#include "QSAVComplexAVHeaderContainer.h"

#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVConstants.h"
#include "QSAVDetailedHeaderTextFieldRules.h"
#include "QSAVDocumentContainer.h"
#include "QSAVFieldRulesMgr.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderItemIndex.h"
#include "QSAVPage.h"
#include "QSColor.h"
#include "QSGraphics.h"
#include "QSGraphicsTypes.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kSolid = 0;

void DrawOutline(QSGraphics& graphics, const QSRect& bounds)
{
    graphics.DrawRectangle(bounds, QSPen(QSColor::GetSystemButtonFace(), kSolid), HollowBrush());
}

// The field and the fields after it in the grid, as many as asked; fewer at the grid's end.
std::vector<QSAVField*> GridRun(QSAVField* from, std::int32_t count)
{
    std::vector<QSAVField*> run;
    for (QSAVField* field = from; field && static_cast<std::int32_t>(run.size()) < count; field = field->GetNextField())
        run.push_back(field);
    return run;
}

} // namespace

QSAVComplexAVHeaderContainer::QSAVComplexAVHeaderContainer(QSAVPage* page, QSAVComplexAVHeaderContainerSpec& spec,
                                                           QSAVHeaderItemIndex& index)
    : QSAVContainer(nullptr), mSpec(spec), mPage(page), mIndex(index)
{
    QSAVField* previous = nullptr;
    for (std::int32_t pair = 0; pair < mIndex.GetPairCount(); ++pair) {
        QSAVField* label = MakeField(mIndex.GetLabel(pair), previous);
        QSAVField* entry = MakeField(mIndex.GetEntry(pair), label ? label : previous);
        previous = entry ? entry : label ? label : previous;
    }
}

QSAVComplexAVHeaderContainer::~QSAVComplexAVHeaderContainer()
{
    DeleteChildren();
    LeaveParent();
}

QSAVDocumentContainer* QSAVComplexAVHeaderContainer::GetDocumentContainer() const
{
    return mPage ? dynamic_cast<QSAVDocumentContainer*>(mPage->GetOwner()) : nullptr;
}

std::int32_t QSAVComplexAVHeaderContainer::FieldsPerRow() const { return 2 * mSpec.GetNumberOfColumns(); }

QSAVHeaderEntryField* QSAVComplexAVHeaderContainer::MakeField(const QSAVDataItemHandle& item, QSAVField* previous)
{
    QSAVDocumentContainer* container = GetDocumentContainer();
    const QSAVFieldRulesMgr* rulesMgr = container ? container->GetFieldRulesMgr() : nullptr;
    if (!rulesMgr || !item.IsValid())
        return nullptr;
    const std::int32_t fieldID = item.GetType() == kAVElementHeaderLabel ? kAVFieldHeaderLabel : kAVFieldHeaderEntry;
    auto* rules = dynamic_cast<QSAVDetailedHeaderTextFieldRules*>(rulesMgr->FindRulesByFieldID(fieldID));
    if (!rules)
        return nullptr;
    QSAVField* made = rules->CreateField(item, previous, *container);
    // Linked in after the previous field: the fields after it, if any, move down a place.
    if (made && made->GetNextField())
        ForgetGridNumbers();
    auto* field = dynamic_cast<QSAVHeaderEntryField*>(made);
    if (!field) {
        delete made;
        return nullptr;
    }
    field->SetSpec(&mSpec);
    field->SetPage(mPage);
    AddChild(field);
    return field;
}

void QSAVComplexAVHeaderContainer::Draw(QSGraphics& graphics, const QSRect& update)
{
    QSAVContainer::Draw(graphics, update);
    DrawOutline(graphics, GetWindowBounds());
}

void QSAVComplexAVHeaderContainer::Print(QSGraphics& graphics)
{
    QSAVContainer::Print(graphics);
    DrawOutline(graphics, GetBounds());
}

QSRect QSAVComplexAVHeaderContainer::GetFrame() const
{
    return mPage ? mSpec.GetLocation(mPage->GetPageNumber()) : QSRect();
}

QSAVHeaderEntryField* QSAVComplexAVHeaderContainer::FindFieldAt(std::int32_t listPosition) const
{
    for (QSAVContainable* child : GetChildList()) {
        auto* field = dynamic_cast<QSAVHeaderEntryField*>(child);
        if (field && field->GetHandle().GetIndex() == listPosition)
            return field;
    }
    return nullptr;
}

void QSAVComplexAVHeaderContainer::RemoveEntryField(std::int32_t listPosition)
{
    delete FindFieldAt(listPosition);
}

void QSAVComplexAVHeaderContainer::InsertRow(std::int32_t listPosition)
{
    QSAVField* field = FindFieldAt(listPosition);
    if (!field || !GetDocumentContainer())
        return;
    std::int32_t pair = (static_cast<QSAVHeaderEntryField*>(field)->GetGridNumber() + 1) / 2;
    for (std::int32_t k = 0; k < mSpec.GetNumberOfColumns(); ++k, ++pair) {
        QSAVField* label = MakeField(mIndex.GetLabel(pair), field);
        QSAVField* entry = MakeField(mIndex.GetEntry(pair), label ? label : field);
        field = entry ? entry : label ? label : field;
    }
}

void QSAVComplexAVHeaderContainer::RemoveRow(std::int32_t listPosition)
{
    const std::vector<QSAVField*> row = GridRun(FindFieldAt(listPosition), FieldsPerRow());
    // Only a whole row goes: the grid's incomplete last stretch is left as it is.
    if (static_cast<std::int32_t>(row.size()) < FieldsPerRow())
        return;
    for (QSAVField* field : row)
        delete field;
}

bool QSAVComplexAVHeaderContainer::IsRowEmpty(const QSAVHeaderEntryField& field) const
{
    if (field.GetParent() != this || field.GetFrame().left != 0 || !field.GetPreviousField())
        return false;
    const std::vector<QSAVField*> row = GridRun(const_cast<QSAVHeaderEntryField*>(&field), FieldsPerRow());
    if (static_cast<std::int32_t>(row.size()) < FieldsPerRow())
        return false;
    return std::all_of(row.begin(), row.end(), [](QSAVField* cell) { return cell->IsEmpty(); });
}

std::int32_t QSAVComplexAVHeaderContainer::GetGridNumber(const QSAVHeaderEntryField& field) const
{
    if (field.mGridNumberStamp != mGridNumberStamp)
        NumberGridUpTo(field);
    return field.mGridNumber;
}

// Back from the field to the nearest field before it that keeps its number
// (or to the grid's first field), then forward, each field one more than the
// one before. Laying out, drawing or searching the grid in either direction
// counts each field once; deleting the grid from its first field counts none
// twice.
void QSAVComplexAVHeaderContainer::NumberGridUpTo(const QSAVHeaderEntryField& field) const
{
    const QSAVHeaderEntryField* from = &field;
    while (const auto* previous = static_cast<const QSAVHeaderEntryField*>(from->GetPreviousField())) {
        from = previous;
        if (from->mGridNumberStamp == mGridNumberStamp)
            break;
    }
    std::int32_t number = from->mGridNumberStamp == mGridNumberStamp ? from->mGridNumber : 0;
    if (from->mGridNumberStamp != mGridNumberStamp) {
        from->mGridNumber = 0;
        from->mGridNumberStamp = mGridNumberStamp;
    }
    for (const QSAVHeaderEntryField* cell = from; cell != &field;) {
        cell = static_cast<const QSAVHeaderEntryField*>(cell->GetNextField());
        cell->mGridNumber = ++number;
        cell->mGridNumberStamp = mGridNumberStamp;
    }
}
