// The ordered items of the script data: places that stay valid while others come and go, the position of a place (or the place of a position) without walking the whole list, and the bytes the items take in a file.
#pragma once

#include "QSAVDataItem.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

// The undo records keep positions, so every inserted or deleted paragraph asks
// where an item stands and every undo asks for the item at a position. A list
// answers in a walk over the script, and a table of positions must be made
// anew after each insertion; a paste or an undo of thousands of paragraphs in
// a long script paid that walk thousands of times. Here the items lie in runs
// of consecutive places, each run knowing its length: a position is found by
// adding the lengths of the runs before it and walking inside one run.
//
// Every paste asks how many bytes the script's file would take: each item's
// are kept from when it last came or changed, and each run keeps their sum,
// so the question costs a look at the runs and at what changed since.
class QSAVItemSequence {
    struct Run;

public:
    struct Entry {
        std::shared_ptr<QSAVDataItem> item;
        Run* run = nullptr;
        // The item's bytes as measured; below 0 until measured since it came or changed.
        std::int64_t storedBytes = -1;
    };
    using List = std::list<Entry>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;

    QSAVItemSequence() = default;
    QSAVItemSequence(const QSAVItemSequence&) = delete;
    QSAVItemSequence& operator=(const QSAVItemSequence&) = delete;
    QSAVItemSequence(QSAVItemSequence&& other) noexcept;
    QSAVItemSequence& operator=(QSAVItemSequence&& other) noexcept;
    ~QSAVItemSequence();

    iterator begin() { return mList.begin(); }
    iterator end() { return mList.end(); }
    const_iterator begin() const { return mList.begin(); }
    const_iterator end() const { return mList.end(); }
    std::size_t size() const { return mList.size(); }
    bool empty() const { return mList.empty(); }

    iterator insert(iterator before, std::shared_ptr<QSAVDataItem> item);
    void push_back(std::shared_ptr<QSAVDataItem> item) { insert(mList.end(), std::move(item)); }
    iterator erase(iterator position);
    void clear();

    // Items before the place; the count for the end.
    std::int32_t PositionOf(const_iterator place) const;
    // The place of the position; the end for the count or beyond.
    iterator At(std::int32_t position);

    // The item at the place changed: it is measured again when its bytes are next asked for.
    void Changed(iterator place);
    struct StoredSize {
        // All items' bytes, and those of the largest item.
        std::int64_t bytes = 0;
        std::int64_t largest = 0;
    };
    using Measure = std::function<std::int64_t(const QSAVDataItem&)>;
    // What the items take, each measured once after it came or changed.
    StoredSize GetStoredSize(const Measure& measure) const;

private:
    // Consecutive places of the list; a run is never empty.
    struct Run {
        iterator first;
        std::int32_t count = 0;
        // Its place in the runs.
        std::size_t index = 0;
        // What its items take, valid while sized; any change of its items or of its extent clears it.
        bool sized = false;
        std::int64_t storedBytes = 0;
        std::int64_t largest = 0;
    };

    // Long enough that few runs are added up, short enough that a walk inside one is short.
    static constexpr std::int32_t kRunLength = 64;

    // Items in the runs before the run at index.
    std::size_t RunsBefore(std::size_t index) const;
    // The run at index changed its count, or a run came or went there: the counts after it are added up anew.
    void Forget(std::size_t index);
    void AddRun(std::size_t index, iterator first, std::int32_t count);
    void RemoveRun(Run* run);
    void Renumber(std::size_t from);
    void Split(Run* run);
    void JoinNext(Run* run);

    List mList;
    std::vector<std::unique_ptr<Run>> mRuns;
    // Items before each run, known for the first mKnown runs.
    mutable std::vector<std::size_t> mBefore;
    mutable std::size_t mKnown = 0;
};
