// Walks the style runs of one text from its start to its end.
#include "QSTextStyleRunIterator.h"

#include "QSStyleRunSource.h"

#include <cstdint>

QSTextStyleRunIterator QSTextStyleRunIterator::Begin(QSStyleRunSource& source)
{
    QSTextStyleRunIterator it;
    it.mRun = source.GetStyleRunAt(0);
    it.mSource = &source;
    return it;
}

const QSTextStyleRunIterator& QSTextStyleRunIterator::End()
{
    static const QSTextStyleRunIterator end;
    return end;
}

QSTextStyleRunIterator& QSTextStyleRunIterator::operator++()
{
    if (!mSource)
        return *this;
    const QSTextStyleRun next = mSource->GetStyleRunAt(mRun.GetEnd());
    const QSGenericRange<int> range = next.GetRange();
    // Computed in 64 bits: a run without value has the largest start.
    if (std::int64_t{range.end} - range.start <= 0)
        *this = End();
    else
        mRun = next;
    return *this;
}

bool QSTextStyleRunIterator::operator!=(const QSTextStyleRunIterator& other) const
{
    return !mRun.IsEqual(other.mRun) || mSource != other.mSource;
}
