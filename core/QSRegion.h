// A clipping and filling region built from rectangles, over the device layer's region.
#pragma once

#include "QSGenericRect.h"

#include <memory>

namespace gdi {
class Region;
}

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
