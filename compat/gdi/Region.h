// A set of device pixels made of rectangles: clipping, filling and the areas uncovered by scrolling.
#pragma once

#include "GdiTypes.h"

#include <memory>
#include <vector>

namespace gdi {

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

struct RegionData;

// A value: copies are independent. Rectangles exclude their right column and bottom row.
class Region {
public:
    Region();
    explicit Region(const Rect& rect);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    void SetRect(const Rect& rect);
    // This region becomes a op b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY takes a).
    // Answers the kind of the result, ERROR_REGION for an unknown op (the region is unchanged).
    int Combine(const Region& a, const Region& b, int op);
    void Offset(int dx, int dy);

    bool IsEmpty() const;
    // The bounding box; answers NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int GetBox(Rect* box) const;
    Rect Bounds() const;
    bool Contains(Point p) const;
    bool Intersects(const Rect& rect) const;
    std::vector<Rect> Rects() const;

    friend bool operator==(const Region& a, const Region& b);

    RegionData& Data() { return *data_; }
    const RegionData& Data() const { return *data_; }

private:
    std::unique_ptr<RegionData> data_;
};

} // namespace gdi
