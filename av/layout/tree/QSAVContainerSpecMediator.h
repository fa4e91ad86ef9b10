// Keeps the areas of a page stacked when one of them changes: header, detailed header, body and footer stay adjacent.
#pragma once

#include "QSAVConstants.h"
#include "QSTypedMediator.h"

#include <cstdint>

class QSAVComplexAVHeaderContainerSpec;
class QSAVContainerSpecMediatorOwnerInterface;
class QSAVHeaderFooterContainerSpec;
class QSAVPageContainerSpec;

// The colleague types the owner gives the specifications of its format.
inline constexpr std::int32_t kAVPaginationContextColleague = 1;
inline constexpr std::int32_t kAVPageHeaderColleague = 2;
inline constexpr std::int32_t kAVPageFooterColleague = 3;
inline constexpr std::int32_t kAVDetailedHeaderColleague = 4;
inline constexpr std::int32_t kAVPageSpecColleague = 5;
inline constexpr std::int32_t kAVBodyColleague = 6;

// How far the areas move right, and narrow, when a format offsets for the hole punch.
inline constexpr std::int32_t kAVHolePunchOffset = kAVQuarterInch;

// The least height the body keeps, whatever header, footer and detailed
// header ask: its half-inch top margin and room for a few lines below it. A
// body squeezed shut would leave pagination nowhere to put the script.
inline constexpr std::int32_t kAVMinimumBodyHeight = 108;

// Areas stacked vertically leave one point between them: the body ends one
// point above the footer, the footer one point above the page area's bottom.
//
// Locations change only through the specifications' setters, which tell the
// mediator again when a value really changed; an adjustment therefore runs
// nested, once for each area that moved, and every run (nested or not) ends by
// telling the owner. The nesting ends because a location set to its current
// value tells no one.
class QSAVContainerSpecMediator : public QSTypedMediator {
public:
    explicit QSAVContainerSpecMediator(QSAVContainerSpecMediatorOwnerInterface* owner);
    ~QSAVContainerSpecMediator() override;

    void ColleagueChanged(QSTypedColleague* colleague) override;

private:
    void Adjust(QSTypedColleague& colleague);
    void HeaderChanged(QSAVHeaderFooterContainerSpec& header);
    void FooterChanged(QSAVHeaderFooterContainerSpec& footer);
    void DetailedHeaderChanged(QSAVComplexAVHeaderContainerSpec& detailedHeader);
    void PageChanged(QSAVPageContainerSpec& page);

    // The first colleague of the type when it is of class T.
    template <class T>
    T* Find(std::int32_t type) const;

    QSAVContainerSpecMediatorOwnerInterface* mOwner;
};
