// A clipping and filling region built from rectangles, over the device layer's region.
#pragma once

#include "GdiTypes.h"
#include "QSGenericRect.h"

#include <memory>

namespace gdi {
class Region;
}

// The core's rectangle as the device layer's and back: the one conversion the
// region and the graphics classes share.
gdi::Rect ToGdiRect(const QSRect& rect);
QSRect FromGdiRect(const gdi::Rect& rect);

class QSRegion {
public:
    // An empty region of its own.
    QSRegion();
    QSRegion(const QSRegion&) = delete;
    QSRegion& operator=(const QSRegion&) = delete;
    virtual ~QSRegion();

    // The first rectangle makes the region; later ones are joined to it.
    void AddRect(const QSRect& rect);
    // Cuts the rectangle out; a region without area stays without area.
    void SubtractRect(const QSRect& rect);
    bool HasArea() const { return mHasArea; }
    // The device layer's region, for the graphics to fill, frame, invert or clip.
    const gdi::Region& GetPlatformRegion() const { return *mRegion; }

private:
    std::unique_ptr<gdi::Region> mRegion;
    bool mHasArea = false;
};
