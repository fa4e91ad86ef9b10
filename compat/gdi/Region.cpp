// Regions over QRegion.
#include "Region.h"

#include "GdiQt.h"

namespace gdi {
namespace {

// Implements Region as a value around a heap-held QRegion, which keeps Qt types out of the class's
// own header. Edits change that QRegion in place, queries convert its rectangles back to Rect, and
// the kind codes are worked out afresh from its rectangle count. Every constructor allocates the
// data and moves swap it, so the pointer is never null and no method tests for it.
int KindOf(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

Region::Region() : data_(std::make_unique<RegionData>()) {}
Region::Region(const Rect& rect) : Region() { SetRect(rect); }
Region::Region(const Region& other) : data_(std::make_unique<RegionData>(*other.data_)) {}
Region::Region(Region&& other) noexcept : data_(std::make_unique<RegionData>())
{
    // The source is left with the new empty region and stays usable.
    data_.swap(other.data_);
}
Region& Region::operator=(const Region& other)
{
    if (this != &other)
        *data_ = *other.data_;
    return *this;
}
Region& Region::operator=(Region&& other) noexcept
{
    // The source receives this region's old pixels rather than becoming empty; moving a region
    // onto itself changes nothing.
    data_.swap(other.data_);
    return *this;
}
Region::~Region() = default;

void Region::SetRect(const Rect& rect)
{
    data_->region = rect.IsEmpty() ? QRegion() : QRegion(ToQRect(rect));
}

int Region::Combine(const Region& a, const Region& b, int op)
{
    // These may refer to this region's own data, as in r.Combine(r, b, RGN_DIFF). That works
    // because each operation builds its result before assigning it.
    const QRegion& ra = a.data_->region;
    const QRegion& rb = b.data_->region;
    switch (op) {
    case RGN_AND: data_->region = ra.intersected(rb); break;
    case RGN_OR: data_->region = ra.united(rb); break;
    case RGN_XOR: data_->region = ra.xored(rb); break;
    case RGN_DIFF: data_->region = ra.subtracted(rb); break;
    case RGN_COPY: data_->region = ra; break;
    default: return ERROR_REGION;
    }
    return KindOf(data_->region);
}

void Region::Offset(int dx, int dy)
{
    data_->region.translate(dx, dy);
}

bool Region::IsEmpty() const
{
    return data_->region.isEmpty();
}

int Region::GetBox(Rect* box) const
{
    if (box)
        *box = Bounds();
    return KindOf(data_->region);
}

Rect Region::Bounds() const
{
    // An empty region answers the all-zero Rect, so it compares equal to Rect{}.
    return data_->region.isEmpty() ? Rect{} : FromQRect(data_->region.boundingRect());
}

bool Region::Contains(Point p) const
{
    return data_->region.contains(QPoint(p.x, p.y));
}

bool Region::Intersects(const Rect& rect) const
{
    // The test is on the region's actual rectangles, so a rectangle lying in a gap inside the
    // bounding box does not intersect.
    return !rect.IsEmpty() && data_->region.intersects(ToQRect(rect));
}

std::vector<Rect> Region::Rects() const
{
    std::vector<Rect> rects;
    rects.reserve(static_cast<std::size_t>(data_->region.rectCount()));
    for (const QRect& r : data_->region)
        rects.push_back(FromQRect(r));
    return rects;
}

bool operator==(const Region& a, const Region& b)
{
    return a.data_->region == b.data_->region;
}

QRegion ToQRegion(const Region& region)
{
    return region.Data().region;
}

Region FromQRegion(const QRegion& qregion)
{
    Region region;
    region.Data().region = qregion;
    return region;
}

} // namespace gdi
