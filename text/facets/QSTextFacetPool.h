// The process-wide pools of text facets that the layers above lease for an operation or a focus, and the leases.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// A pool grows on demand and never shrinks while facets are leased: a lease
// takes the first free facet (or a new one appended), BeginUse is called on
// it, and EndUse when the lease ends. Facet is default-constructible and has
// BeginUse() and EndUse().
template <class Facet>
class QSTextFacetPool {
public:
    QSTextFacetPool() = default;
    QSTextFacetPool(const QSTextFacetPool&) = delete;
    QSTextFacetPool& operator=(const QSTextFacetPool&) = delete;

    // One pool per facet class for the whole run. Never destroyed: a pool first
    // used before the text engine's own storage was made would be destroyed
    // after it at exit, and its facets would touch freed memory. The program's
    // shut-down deletes the free facets while the engine is still there.
    static QSTextFacetPool& GetPool()
    {
        static QSTextFacetPool* pool = new QSTextFacetPool;
        return *pool;
    }

    // Index of the facet taken; BeginUse has run on it.
    std::size_t Acquire()
    {
        std::size_t index = 0;
        while (index < mSlots.size() && mSlots[index].inUse)
            ++index;
        if (index == mSlots.size())
            mSlots.push_back(Slot{});
        Slot& slot = mSlots[index];
        if (!slot.facet)
            slot.facet = std::make_unique<Facet>();
        slot.inUse = true;
        try {
            slot.facet->BeginUse();
        } catch (...) {
            slot.inUse = false;
            throw;
        }
        return index;
    }

    void Release(std::size_t index)
    {
        Slot& slot = mSlots.at(index);
        if (!slot.inUse)
            return;
        // The flag is cleared even when EndUse fails, so that the facet is not lost to the pool.
        struct ClearFlag {
            Slot& slot;
            ~ClearFlag() { slot.inUse = false; }
        } clear{slot};
        slot.facet->EndUse();
    }

    Facet& GetFacet(std::size_t index) { return *mSlots.at(index).facet; }
    std::size_t GetSize() const { return mSlots.size(); }
    bool IsInUse(std::size_t index) const { return mSlots.at(index).inUse; }

    // At the application's shut-down: the facets not in use are deleted. Leased
    // ones stay, and every slot keeps its place, so that an index a lease still
    // holds names the same facet.
    void DeleteUnused()
    {
        for (Slot& slot : mSlots)
            if (!slot.inUse)
                slot.facet.reset();
    }
    // The facets that exist (leased or free).
    std::size_t GetFacetCount() const
    {
        std::size_t n = 0;
        for (const Slot& slot : mSlots)
            n += slot.facet ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::unique_ptr<Facet> facet;
        bool inUse = false;
    };
    std::vector<Slot> mSlots;
};

// A facet of the pool for the lease's lifetime, or between Acquire and Release.
template <class Facet>
class QSTextFacetLease {
public:
    // Leased at once.
    QSTextFacetLease() { Acquire(); }
    // Leased by a later Acquire.
    struct Deferred {};
    explicit QSTextFacetLease(Deferred) {}
    QSTextFacetLease(const QSTextFacetLease&) = delete;
    QSTextFacetLease& operator=(const QSTextFacetLease&) = delete;
    ~QSTextFacetLease()
    {
        try {
            Release();
        } catch (...) {
            // The facet went back to the pool; a failure to clear it must not end the program.
        }
    }

    void Acquire()
    {
        if (!mHeld) {
            mIndex = QSTextFacetPool<Facet>::GetPool().Acquire();
            mHeld = true;
        }
    }
    void Release()
    {
        if (mHeld) {
            mHeld = false;
            QSTextFacetPool<Facet>::GetPool().Release(mIndex);
        }
    }
    bool IsHeld() const { return mHeld; }
    Facet& Get() { return QSTextFacetPool<Facet>::GetPool().GetFacet(mIndex); }
    Facet* operator->() { return &Get(); }

private:
    std::size_t mIndex = 0;
    bool mHeld = false;
};
