// A clipping and filling region built from rectangles.
#include "QSRegion.h"

#include "Region.h"

// Translates between rectangles stored as position and size and the device layer's, given by their
// edges, and gathers rectangles into one owned device region.
gdi::Rect ToGdiRect(const QSRect& rect) { return {rect.left, rect.top, rect.GetRight(), rect.GetBottom()}; }

QSRect FromGdiRect(const gdi::Rect& rect) { return QSRect(rect.left, rect.top, rect.Width(), rect.Height()); }

QSRegion::QSRegion() : mRegion(std::make_unique<gdi::Region>()) {}

QSRegion::~QSRegion() = default;

void QSRegion::AddRect(const QSRect& rect)
{
    const gdi::Region added(ToGdiRect(rect));
    if (mHasArea)
        mRegion->Combine(*mRegion, added, gdi::RGN_OR);
    else
        *mRegion = added;
    // Stays set even if SubtractRect later cuts everything out: it records that a rectangle was
    // added.
    mHasArea = true;
}

void QSRegion::SubtractRect(const QSRect& rect)
{
    if (!mHasArea)
        return;
    mRegion->Combine(*mRegion, gdi::Region(ToGdiRect(rect)), gdi::RGN_DIFF);
}
