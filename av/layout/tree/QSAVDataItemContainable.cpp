// A layout node that shows one data item, or one range of its text, through a handle.
#include "QSAVDataItemContainable.h"

QSAVDataItemContainable::QSAVDataItemContainable(const QSAVDataItemHandle& handle)
    : QSAVContainable(nullptr), mHandle(handle)
{
}

QSAVDataItemContainable::~QSAVDataItemContainable() = default;

void QSAVDataItemContainable::SetRange(const QSGenericRange<int>& range) { mHandle.SetRange(range.start, range.end); }
