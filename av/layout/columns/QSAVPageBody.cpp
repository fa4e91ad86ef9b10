// The page's handle on its multi-column body: how much room a column has, and placing fields in it.
#include "QSAVPageBody.h"

#include "QSAVLayoutField.h"
#include "QSAVMultiColumnContainer.h"

// Passes pagination's questions on to the owned multi-column body and gives a fallback answer when
// there is none. Placing a field takes two steps: the body positions it in its column, then the
// field is told its page.
QSAVPageBody::QSAVPageBody(QSAVPage* page) : mPage(page) {}

QSAVPageBody::~QSAVPageBody() = default;

void QSAVPageBody::SetMultiColumnContainer(std::unique_ptr<QSAVMultiColumnContainer> container)
{
    if (container.get() != mContainer.get())
        mContainer = std::move(container);
}

bool QSAVPageBody::HasColumnFor(const QSAVLayoutField& field) const
{
    return mContainer && mContainer->HasColumn(field.GetColumnIndex());
}

bool QSAVPageBody::IsColumnWithinColumn(std::int32_t a, std::int32_t b) const
{
    if (a == b)
        return true;
    return mContainer && mContainer->IsColumnWithinColumn(a, b);
}

QSSize QSAVPageBody::GetAvailableSpace(QSAVLayoutField& field, std::int32_t y) const
{
    return mContainer ? mContainer->GetAvailableSpace(field, y) : QSSize();
}

bool QSAVPageBody::PlaceField(QSAVLayoutField& field, std::int32_t y)
{
    // HasColumnFor comes first because it is also the null check for mContainer. The page is set
    // only after a successful fit, so a refused field keeps the page it had.
    if (!HasColumnFor(field) || !mContainer->FitField(field, y))
        return false;
    field.SetPage(mPage);
    return true;
}

bool QSAVPageBody::PlaceFieldClipped(QSAVLayoutField& field, std::int32_t y)
{
    if (!HasColumnFor(field))
        return false;
    // PutField reports nothing and returns quietly when the column is missing, so the check above
    // is what lets true mean placed.
    mContainer->PutField(field, y);
    field.SetPage(mPage);
    return true;
}

QSAVLayoutField* QSAVPageBody::FindFirstField() const { return mContainer ? mContainer->FindFirstField() : nullptr; }

QSAVLayoutField* QSAVPageBody::FindLastField() const { return mContainer ? mContainer->FindLastField() : nullptr; }

std::vector<QSPoint> QSAVPageBody::GetTopEdge() const
{
    return mContainer ? mContainer->GetTopEdge() : std::vector<QSPoint>();
}
