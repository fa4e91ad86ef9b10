// What the page layout asks of a field: its column, spacing and cached text height, its page and its paragraph neighbours.
#include "QSAVLayoutField.h"

#include "QSAVLengths.h"

QSAVLayoutField::QSAVLayoutField(const QSAVDataItemHandle& handle) : QSAVDataItemContainable(handle) {}

QSAVLayoutField::~QSAVLayoutField() = default;

void QSAVLayoutField::SetRange(const QSGenericRange<int>& range)
{
    QSAVDataItemContainable::SetRange(range);
    DropCachedHeight();
}

std::string QSAVLayoutField::GetElementId() const { return Handle().GetType(); }

bool QSAVLayoutField::IsPartial() const { return Handle().HasRange(); }

bool QSAVLayoutField::IsFirstPiece() const { return !IsPartial() || Handle().GetRange().start == 0; }

std::int32_t QSAVLayoutField::GetHeight(std::int32_t width, bool withSpaceBefore)
{
    if (!mHeightValid) {
        mTextHeight = ComputeTextHeight(width);
        mHeightValid = true;
    }
    return SaturateToInt32(std::int64_t{mTextHeight} + (withSpaceBefore ? GetSpaceBefore() : 0));
}

void QSAVLayoutField::InvalidateLayout(bool dropHeight)
{
    if (dropHeight)
        DropCachedHeight();
}
