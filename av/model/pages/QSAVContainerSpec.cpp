// The stored description of one area of a page: where it lies on the first and other pages and which pages show it.
#include "QSAVContainerSpec.h"

#include "QSAVLengths.h"
#include "QSNamedValue.h"

// Keeps two rectangles and a page rule in step between the stream, the mediator and the
// subclasses. Reading bounds the rectangles and tells nobody, while the location setters pass a
// proposal through ConstrainLocation, store the result, notify the mediator and then call a change
// hook. Subclasses adjust what depends on the location in those hooks.
QSAVContainerSpec::QSAVContainerSpec() : QSTypedColleague(-1, nullptr) {}

QSAVContainerSpec::~QSAVContainerSpec() = default;

void QSAVContainerSpec::ReadFromStream(QSIStream& stream)
{
    ReadNamedRect(stream, "FirstPageLocation", mFirstPageLocation);
    ReadNamedRect(stream, "OtherPageLocation", mOtherPageLocation);
    ReadNamedInt(stream, "WhichPages", mWhichPages);
    // Stored numbers can be of any size: a width of 20000 becomes 14400 here, a left edge of
    // -20000 becomes -14400.
    mFirstPageLocation = BoundToPage(mFirstPageLocation);
    mOtherPageLocation = BoundToPage(mOtherPageLocation);
}

void QSAVContainerSpec::WriteToStream(QSOStream& stream) const
{
    WriteNamedRect(stream, "FirstPageLocation", mFirstPageLocation);
    WriteNamedRect(stream, "OtherPageLocation", mOtherPageLocation);
    WriteNamedInt(stream, "WhichPages", mWhichPages);
}

bool QSAVContainerSpec::AdmitsPage(std::int32_t pageIndex) const
{
    switch (mWhichPages) {
    case kAVAllPages:
        return true;
    case kAVFirstPageOnly:
        return pageIndex == 0;
    case kAVAllButFirstPage:
        return pageIndex != 0;
    // WhichPages is read without a range check, so an unknown stored number ends here too and
    // hides the area.
    default:
        return false;
    }
}

void QSAVContainerSpec::SetWhichPages(std::int32_t whichPages)
{
    if (whichPages == mWhichPages)
        return;
    mWhichPages = whichPages;
    NotifyMediator();
}

void QSAVContainerSpec::SetLocation(const QSRect& location)
{
    const QSRect stored = ConstrainLocation(location);
    mFirstPageLocation = stored;
    mOtherPageLocation = stored;
    NotifyMediator();
    LocationChanged();
}

void QSAVContainerSpec::SetFirstPageLocation(const QSRect& location)
{
    const QSRect stored = ConstrainLocation(location);
    // Compared after constraining, so a proposal that ConstrainLocation turns back into the
    // present rectangle does not notify.
    if (!(stored == mFirstPageLocation)) {
        mFirstPageLocation = stored;
        NotifyMediator();
    }
    FirstPageLocationChanged();
}

void QSAVContainerSpec::SetOtherPageLocation(const QSRect& location)
{
    const QSRect stored = ConstrainLocation(location);
    if (!(stored == mOtherPageLocation)) {
        mOtherPageLocation = stored;
        NotifyMediator();
    }
    OtherPageLocationChanged();
}

void QSAVContainerSpec::StoreLocations(const QSRect& first, const QSRect& other)
{
    // Taken as given, without BoundToPage or ConstrainLocation, so callers pass rectangles that
    // are already bounded.
    mFirstPageLocation = first;
    mOtherPageLocation = other;
}
