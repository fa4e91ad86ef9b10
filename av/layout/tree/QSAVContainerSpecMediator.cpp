// Keeps the areas of a page stacked when one of them changes: header, detailed header, body and footer stay adjacent.
#include "QSAVContainerSpecMediator.h"

#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVContainerSpecMediatorOwnerInterface.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVLengths.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageContainerSpec.h"
#include "Saturate.h"

#include <algorithm>

namespace {

bool IsShown(const QSAVContainerSpec& spec)
{
    const std::int32_t which = spec.GetWhichPages();
    return which == kAVFirstPageOnly || which == kAVAllButFirstPage || which == kAVAllPages;
}

QSRect WithTop(QSRect r, std::int32_t top)
{
    r.top = top;
    return r;
}

// The top moves to t while the bottom stays where it is.
QSRect WithTopKeepingBottom(QSRect r, std::int32_t t)
{
    r.height = SaturateToInt32(std::int64_t{r.height} + r.top - t);
    r.top = t;
    return r;
}

QSRect WithHeight(QSRect r, std::int64_t height)
{
    r.height = SaturateToInt32(height);
    return r;
}

// Where an area below the header starts: below the header when it is
// shown, else where the header would start.
std::int32_t TopBelow(const QSAVHeaderFooterContainerSpec& header, const QSRect& location)
{
    return IsShown(header) ? location.GetBottom() : location.top;
}

// A body location as stored: never lower than the body's least height, so
// the body then reaches below the footer rather than closing.
QSRect AsBody(QSRect r)
{
    r.height = std::max(r.height, kAVMinimumBodyHeight);
    return r;
}

QSRect ShiftedForHolePunch(QSRect r, bool offset)
{
    const std::int32_t o = offset ? kAVHolePunchOffset : -kAVHolePunchOffset;
    r.left = SaturatingAdd(r.left, o);
    r.width = SaturatingSub(r.width, o);
    return r;
}

} // namespace

QSAVContainerSpecMediator::QSAVContainerSpecMediator(QSAVContainerSpecMediatorOwnerInterface* owner)
    : mOwner(owner)
{
}

QSAVContainerSpecMediator::~QSAVContainerSpecMediator() = default;

template <class T>
T* QSAVContainerSpecMediator::Find(std::int32_t type) const
{
    return dynamic_cast<T*>(FindColleague(type));
}

void QSAVContainerSpecMediator::ColleagueChanged(QSTypedColleague* colleague)
{
    if (colleague)
        Adjust(*colleague);
    if (mOwner)
        mOwner->SpecsChanged();
}

void QSAVContainerSpecMediator::Adjust(QSTypedColleague& colleague)
{
    using Handler = void (*)(QSAVContainerSpecMediator&, QSTypedColleague&);
    struct Entry {
        std::int32_t type;
        Handler handler;
    };
    // The pagination context and the body move nothing themselves.
    static const Entry kHandlers[] = {
        {kAVPageHeaderColleague,
         [](QSAVContainerSpecMediator& m, QSTypedColleague& c) {
             if (auto* header = dynamic_cast<QSAVHeaderFooterContainerSpec*>(&c))
                 m.HeaderChanged(*header);
         }},
        {kAVPageFooterColleague,
         [](QSAVContainerSpecMediator& m, QSTypedColleague& c) {
             if (auto* footer = dynamic_cast<QSAVHeaderFooterContainerSpec*>(&c))
                 m.FooterChanged(*footer);
         }},
        {kAVDetailedHeaderColleague,
         [](QSAVContainerSpecMediator& m, QSTypedColleague& c) {
             if (auto* detailed = dynamic_cast<QSAVComplexAVHeaderContainerSpec*>(&c))
                 m.DetailedHeaderChanged(*detailed);
         }},
        {kAVPageSpecColleague,
         [](QSAVContainerSpecMediator& m, QSTypedColleague& c) {
             if (auto* page = dynamic_cast<QSAVPageContainerSpec*>(&c))
                 m.PageChanged(*page);
         }},
    };
    for (const Entry& entry : kHandlers) {
        if (entry.type == colleague.GetType())
            entry.handler(*this, colleague);
    }
}

void QSAVContainerSpecMediator::HeaderChanged(QSAVHeaderFooterContainerSpec& header)
{
    QSAVComplexAVHeaderContainerSpec* detailed = Find<QSAVComplexAVHeaderContainerSpec>(kAVDetailedHeaderColleague);
    if (!detailed)
        return;
    const QSRect first = WithTop(detailed->GetFirstPageLocation(), TopBelow(header, header.GetFirstPageLocation()));
    const QSRect other = WithTop(detailed->GetOtherPageLocation(), TopBelow(header, header.GetOtherPageLocation()));
    // The body follows through the nested run of the detailed header.
    detailed->SetFirstPageLocation(first);
    detailed->SetOtherPageLocation(other);
}

void QSAVContainerSpecMediator::FooterChanged(QSAVHeaderFooterContainerSpec& footer)
{
    // The footer always ends one point above the page area's bottom, also
    // when it ended exactly at that bottom before; on the other pages too, or
    // a footer that grew would run down off the paper there.
    if (const QSAVPageContainerSpec* page = Find<QSAVPageContainerSpec>(kAVPageSpecColleague)) {
        const std::int64_t bottom = page->GetPageDimensions().GetBottom();
        const QSRect first = footer.GetFirstPageLocation();
        footer.SetFirstPageLocation(WithTop(first, SaturateToInt32(bottom - first.height - 1)));
        const QSRect other = footer.GetOtherPageLocation();
        footer.SetOtherPageLocation(WithTop(other, SaturateToInt32(bottom - other.height - 1)));
    }
    QSAVMultiColumnContainerSpec* body = Find<QSAVMultiColumnContainerSpec>(kAVBodyColleague);
    if (!body)
        return;
    // The body ends one point above a shown footer, or reaches down to where a hidden one ends.
    const bool shown = IsShown(footer);
    const QSRect footerFirst = footer.GetFirstPageLocation();
    const QSRect footerOther = footer.GetOtherPageLocation();
    const QSRect bodyFirst = body->GetFirstPageLocation();
    const QSRect bodyOther = body->GetOtherPageLocation();
    const std::int64_t firstEnd = shown ? footerFirst.top : footerFirst.GetBottom();
    const std::int64_t otherEnd = shown ? footerOther.top : footerOther.GetBottom();
    body->SetFirstPageLocation(AsBody(WithHeight(bodyFirst, firstEnd - bodyFirst.top - 1)));
    body->SetOtherPageLocation(AsBody(WithHeight(bodyOther, otherEnd - bodyOther.top - 1)));
}

void QSAVContainerSpecMediator::DetailedHeaderChanged(QSAVComplexAVHeaderContainerSpec& detailedHeader)
{
    QSAVMultiColumnContainerSpec* body = Find<QSAVMultiColumnContainerSpec>(kAVBodyColleague);
    if (!body)
        return;
    const QSAVHeaderFooterContainerSpec* header = Find<QSAVHeaderFooterContainerSpec>(kAVPageHeaderColleague);
    switch (detailedHeader.GetWhichPages()) {
    case kAVAllPages: {
        const QSRect first = AsBody(WithTopKeepingBottom(body->GetFirstPageLocation(),
                                                         detailedHeader.GetFirstPageLocation().GetBottom()));
        const QSRect other = AsBody(WithTopKeepingBottom(body->GetOtherPageLocation(),
                                                         detailedHeader.GetOtherPageLocation().GetBottom()));
        body->SetFirstPageLocation(first);
        body->SetOtherPageLocation(other);
        break;
    }
    case kAVFirstPageOnly:
        // Other pages have no detailed header: their body starts below the page header.
        body->SetFirstPageLocation(AsBody(
            WithTopKeepingBottom(body->GetFirstPageLocation(), detailedHeader.GetFirstPageLocation().GetBottom())));
        if (header)
            body->SetOtherPageLocation(AsBody(WithTopKeepingBottom(
                body->GetOtherPageLocation(), TopBelow(*header, header->GetOtherPageLocation()))));
        break;
    default: {
        // No detailed header on any page: the body follows the page header.
        if (!header)
            return;
        const QSRect first = AsBody(
            WithTopKeepingBottom(body->GetFirstPageLocation(), TopBelow(*header, header->GetFirstPageLocation())));
        const QSRect other = AsBody(
            WithTopKeepingBottom(body->GetOtherPageLocation(), TopBelow(*header, header->GetOtherPageLocation())));
        body->SetFirstPageLocation(first);
        body->SetOtherPageLocation(other);
        break;
    }
    }
}

void QSAVContainerSpecMediator::PageChanged(QSAVPageContainerSpec& page)
{
    const bool offset = page.GetOffsetForHolePunch();
    QSAVContainerSpec* const areas[] = {
        Find<QSAVHeaderFooterContainerSpec>(kAVPageHeaderColleague),
        Find<QSAVComplexAVHeaderContainerSpec>(kAVDetailedHeaderColleague),
        Find<QSAVHeaderFooterContainerSpec>(kAVPageFooterColleague),
        Find<QSAVMultiColumnContainerSpec>(kAVBodyColleague),
    };
    for (QSAVContainerSpec* area : areas) {
        if (!area)
            continue;
        // Each location is read just before it is set: the nested runs of an
        // earlier area may have moved this one's tops.
        area->SetFirstPageLocation(ShiftedForHolePunch(area->GetFirstPageLocation(), offset));
        area->SetOtherPageLocation(ShiftedForHolePunch(area->GetOtherPageLocation(), offset));
    }
}
