// The stored description of one area of a page: where it lies on the first and other pages and which pages show it.
#pragma once

#include "QSDynamicStreamObject.h"
#include "QSGenericRect.h"
#include "QSTypedMediator.h"

#include <cstdint>

class QSAVPageAreaMakerInterface;

// WhichPages, tested on the page index counted from 0.
inline constexpr std::int32_t kAVFirstPageOnly = 0;
inline constexpr std::int32_t kAVAllButFirstPage = 1;
inline constexpr std::int32_t kAVAllPages = 2;
// What the Layout dialog writes for an area that is not shown; any other value means the same.
inline constexpr std::int32_t kAVNoPages = 3;

// A colleague of the editing window's specification mediator: every change
// of a location or of WhichPages tells it, and it moves the neighbouring areas.
class QSAVContainerSpec : public QSDynamicStreamObject, public QSTypedColleague {
public:
    // Empty locations, every page, no mediator.
    QSAVContainerSpec();
    ~QSAVContainerSpec() override;

    // "FirstPageLocation", "OtherPageLocation", "WhichPages".
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Gives the page with this index the area's containers, when it is admitted.
    virtual void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker) = 0;
    // The rectangle a proposed location is stored as.
    virtual QSRect ConstrainLocation(const QSRect& proposed) const { return proposed; }
    virtual void LocationChanged() {}
    virtual void FirstPageLocationChanged() {}
    virtual void OtherPageLocationChanged() {}

    // The first-page location for 0, else the other-page location.
    QSRect GetLocation(std::int32_t pageIndex) const
    {
        return pageIndex == 0 ? mFirstPageLocation : mOtherPageLocation;
    }
    QSRect GetFirstPageLocation() const { return mFirstPageLocation; }
    QSRect GetOtherPageLocation() const { return mOtherPageLocation; }
    std::int32_t GetWhichPages() const { return mWhichPages; }
    bool AdmitsPage(std::int32_t pageIndex) const;

    // Tells the mediator when the value changes.
    void SetWhichPages(std::int32_t whichPages);
    // Both locations; always tells the mediator, then LocationChanged.
    void SetLocation(const QSRect& location);
    // Tells the mediator only when the location changes; FirstPageLocationChanged follows in any case.
    void SetFirstPageLocation(const QSRect& location);
    void SetOtherPageLocation(const QSRect& location);

protected:
    // For readers that correct stored values: no mediator, no change hooks.
    void StoreLocations(const QSRect& first, const QSRect& other);

private:
    QSRect mFirstPageLocation;
    QSRect mOtherPageLocation;
    std::int32_t mWhichPages = kAVAllPages;
};
