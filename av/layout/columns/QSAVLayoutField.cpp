// What the page layout asks of a field: its column, spacing and cached text height, its page and its paragraph neighbours.
#include "QSAVLayoutField.h"

#include "QSAVLengths.h"

#include <limits>

// Answers layout questions from the field's data item handle and keeps one text height between
// calls. GetHeight goes through GetHeightWithin, which calls the derived class's ComputeTextHeight
// only while no height is cached; SetRange and InvalidateLayout(true) force the next call to
// compute.
QSAVLayoutField::QSAVLayoutField(const QSAVDataItemHandle& handle) : QSAVDataItemContainable(handle) {}

QSAVLayoutField::~QSAVLayoutField() = default;

void QSAVLayoutField::SetRange(const QSGenericRange<int>& range)
{
    QSAVDataItemContainable::SetRange(range);
    DropCachedHeight();
}

std::string QSAVLayoutField::GetElementId() const { return Handle().GetType(); }

bool QSAVLayoutField::IsPartial() const { return Handle().HasRange(); }

bool QSAVLayoutField::IsFirstPiece() const { return !IsPartial() || !GetPreviousPiece(); }

std::int32_t QSAVLayoutField::GetSpaceAboveText() { return GetFrame().top != 0 ? GetSpaceBefore() : 0; }

std::int32_t QSAVLayoutField::GetHeight(std::int32_t width, bool withSpaceBefore)
{
    const std::int32_t height = GetHeightWithin(width, std::numeric_limits<std::int32_t>::max());
    return SaturateToInt32(std::int64_t{height} + (withSpaceBefore ? GetSpaceBefore() : 0));
}

std::int32_t QSAVLayoutField::GetHeightWithin(std::int32_t width, std::int32_t limit)
{
    // The cached height ignores the limit as well as the width, so it can exceed the limit and
    // callers must compare it themselves.
    if (mHeightValid)
        return mTextHeight;
    const std::int32_t height = ComputeTextHeight(width, limit);
    // Above the limit the height may cover only part of the text: 112 against a limit of 100 is
    // returned but not kept.
    if (height <= limit) {
        mTextHeight = height;
        mHeightValid = true;
    }
    return height;
}

void QSAVLayoutField::InvalidateLayout(bool dropHeight)
{
    if (dropHeight)
        DropCachedHeight();
}
