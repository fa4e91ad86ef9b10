// A layout node that shows one data item, or one range of its text, through a handle.
#pragma once

#include "QSAVContainable.h"
#include "QSAVDataItemHandle.h"
#include "QSGenericRange.h"

// Made without a parent; whoever places it adds it to a container.
class QSAVDataItemContainable : public QSAVContainable {
public:
    explicit QSAVDataItemContainable(const QSAVDataItemHandle& handle);
    ~QSAVDataItemContainable() override;

    // The range of the item's text shown; the range without value shows it all.
    virtual void SetRange(const QSGenericRange<int>& range);

    QSAVDataItemHandle GetHandle() const { return mHandle; }

protected:
    QSAVDataItemHandle& Handle() { return mHandle; }
    const QSAVDataItemHandle& Handle() const { return mHandle; }

private:
    QSAVDataItemHandle mHandle;
};
