// The ordered items of the script data: places that stay valid while others come and go, and the position of a place (or the place of a position) without walking the whole list.
#include "QSAVItemSequence.h"

#include <algorithm>
#include <iterator>
#include <utility>

QSAVItemSequence::QSAVItemSequence(QSAVItemSequence&& other) noexcept
    : mList(std::move(other.mList)), mRuns(std::move(other.mRuns))
{
    other.clear();
}

QSAVItemSequence& QSAVItemSequence::operator=(QSAVItemSequence&& other) noexcept
{
    if (this != &other) {
        mList = std::move(other.mList);
        mRuns = std::move(other.mRuns);
        mKnown = 0;
        other.clear();
    }
    return *this;
}

QSAVItemSequence::~QSAVItemSequence() = default;

QSAVItemSequence::iterator QSAVItemSequence::insert(iterator before, std::shared_ptr<QSAVDataItem> item)
{
    if (mList.empty()) {
        const iterator made = mList.insert(before, Entry{std::move(item), nullptr});
        AddRun(0, made, 1);
        return made;
    }
    // The new place joins the run of the place it goes before (the last run at the end),
    // which stays consecutive either way.
    Run* run = before == mList.end() ? std::prev(mList.end())->run : before->run;
    const iterator made = mList.insert(before, Entry{std::move(item), run});
    if (run->first == before)
        run->first = made;
    run->sized = false;
    Forget(run->index);
    if (++run->count > 2 * kRunLength)
        Split(run);
    return made;
}

QSAVItemSequence::iterator QSAVItemSequence::erase(iterator position)
{
    Run* run = position->run;
    if (run->first == position)
        run->first = std::next(position);
    const iterator after = mList.erase(position);
    run->sized = false;
    Forget(run->index);
    if (--run->count == 0) {
        RemoveRun(run);
    } else if (run->count < kRunLength / 4) {
        // Runs that deletions left short are joined, so that their number stays near the count over the length.
        if (run->index + 1 < mRuns.size() && run->count + mRuns[run->index + 1]->count <= 2 * kRunLength)
            JoinNext(run);
        else if (run->index > 0 && mRuns[run->index - 1]->count + run->count <= 2 * kRunLength)
            JoinNext(mRuns[run->index - 1].get());
    }
    return after;
}

void QSAVItemSequence::clear()
{
    mList.clear();
    mRuns.clear();
    mKnown = 0;
}

std::int32_t QSAVItemSequence::PositionOf(const_iterator place) const
{
    if (place == mList.end())
        return static_cast<std::int32_t>(mList.size());
    const Run* run = place->run;
    // Walked from both ends of the run at once: an item just put in at the run's end (each paragraph of a
    // paste after the one before) is found in a step, not after the whole run.
    const_iterator forward = run->first;
    const_iterator backward = run->index + 1 < mRuns.size() ? const_iterator(mRuns[run->index + 1]->first) : mList.end();
    std::int32_t offset = 0;
    for (std::int32_t last = run->count - 1; forward != place; ++forward, ++offset) {
        if (--backward == place) {
            offset = last - offset;
            break;
        }
    }
    return static_cast<std::int32_t>(RunsBefore(run->index)) + offset;
}

QSAVItemSequence::iterator QSAVItemSequence::At(std::int32_t position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= mList.size())
        return mList.end();
    const auto at = static_cast<std::size_t>(position);
    RunsBefore(0);
    std::size_t index = mKnown - 1;
    if (at < mBefore[index]) {
        // Among the runs whose counts before are known: the last that starts at or before the position.
        const auto after = std::upper_bound(mBefore.begin(), mBefore.begin() + static_cast<std::ptrdiff_t>(index), at);
        index = static_cast<std::size_t>(after - mBefore.begin()) - 1;
    } else {
        // Further on: the counts are added up only as far as the run that holds it.
        while (at >= RunsBefore(index) + static_cast<std::size_t>(mRuns[index]->count))
            ++index;
    }
    // From the nearer end of the run, as a position is found.
    const Run& run = *mRuns[index];
    const std::int32_t offset = position - static_cast<std::int32_t>(mBefore[index]);
    if (offset <= run.count / 2)
        return std::next(run.first, offset);
    const iterator end = index + 1 < mRuns.size() ? mRuns[index + 1]->first : mList.end();
    return std::prev(end, run.count - offset);
}

void QSAVItemSequence::Changed(iterator place)
{
    if (place == mList.end())
        return;
    place->storedBytes = -1;
    place->run->sized = false;
}

QSAVItemSequence::StoredSize QSAVItemSequence::GetStoredSize(const Measure& measure) const
{
    StoredSize size;
    for (const std::unique_ptr<Run>& run : mRuns) {
        if (!run->sized) {
            run->storedBytes = 0;
            run->largest = 0;
            iterator place = run->first;
            for (std::int32_t left = run->count; left > 0; --left, ++place) {
                if (place->storedBytes < 0)
                    place->storedBytes = measure(*place->item);
                run->storedBytes += place->storedBytes;
                run->largest = std::max(run->largest, place->storedBytes);
            }
            run->sized = true;
        }
        size.bytes += run->storedBytes;
        size.largest = std::max(size.largest, run->largest);
    }
    return size;
}

// A paste or an undo of many paragraphs asks again and again near one place:
// the counts before each run are kept, and only those after a change are
// added up again.
std::size_t QSAVItemSequence::RunsBefore(std::size_t index) const
{
    if (mBefore.size() < mRuns.size())
        mBefore.resize(mRuns.size());
    if (mKnown == 0) {
        mBefore[0] = 0;
        mKnown = 1;
    }
    for (; mKnown <= index; ++mKnown)
        mBefore[mKnown] = mBefore[mKnown - 1] + static_cast<std::size_t>(mRuns[mKnown - 1]->count);
    return mBefore[index];
}

// Never past the runs: the last run removed leaves no count before it known.
void QSAVItemSequence::Forget(std::size_t index) { mKnown = std::min({mKnown, index + 1, mRuns.size()}); }

void QSAVItemSequence::AddRun(std::size_t index, iterator first, std::int32_t count)
{
    auto run = std::make_unique<Run>();
    run->first = first;
    run->count = count;
    Run* added = run.get();
    mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(index), std::move(run));
    Forget(index);
    Renumber(index);
    for (iterator place = first; count > 0; ++place, --count)
        place->run = added;
}

void QSAVItemSequence::RemoveRun(Run* run)
{
    const std::size_t index = run->index;
    mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(index));
    Forget(index);
    Renumber(index);
}

void QSAVItemSequence::Renumber(std::size_t from)
{
    for (std::size_t k = from; k < mRuns.size(); ++k)
        mRuns[k]->index = k;
}

void QSAVItemSequence::Split(Run* run)
{
    const std::int32_t kept = run->count / 2;
    const iterator second = std::next(run->first, kept);
    const std::int32_t moved = run->count - kept;
    run->count = kept;
    run->sized = false;
    Forget(run->index);
    AddRun(run->index + 1, second, moved);
}

void QSAVItemSequence::JoinNext(Run* run)
{
    Run* next = mRuns[run->index + 1].get();
    std::int32_t count = next->count;
    for (iterator place = next->first; count > 0; ++place, --count)
        place->run = run;
    run->count += next->count;
    run->sized = false;
    Forget(run->index);
    RemoveRun(next);
}
