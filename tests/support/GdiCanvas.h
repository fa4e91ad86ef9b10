// A memory bitmap of one ground colour with a device drawing on it, and ways to read back where ink landed.
// Header only, for test executables that link the GDI layer.
#pragma once

#include "DeviceContext.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace gdi {
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
} // namespace gdi

namespace testsupport {

class GdiCanvas {
public:
    GdiCanvas(int width, int height, gdi::ColorRef ground = gdi::Rgb(255, 255, 255))
        : dc(gdi::DeviceContext::CreateMemory()), bitmap(gdi::Bitmap::Create(width, height)), mGround(ground)
    {
        dc->SelectBitmap(bitmap);
        Clear();
    }

    // Fills the bitmap's size in logical units, under whatever mapping is set.
    void Clear() { dc->FillRect({0, 0, bitmap.Width(), bitmap.Height()}, gdi::SolidBrush(mGround)); }

    gdi::ColorRef At(int x, int y) const { return bitmap.PixelAt(x, y); }
    bool Inked(int x, int y) const { return At(x, y) != mGround; }

    // The bounds of every pixel not of the ground colour; empty when there is none.
    gdi::Rect InkBounds() const
    {
        gdi::Rect r{bitmap.Width(), bitmap.Height(), 0, 0};
        bool any = false;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (Inked(x, y)) {
                    any = true;
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return any ? r : gdi::Rect{};
    }

    int InkCount() const
    {
        int n = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                n += Inked(x, y) ? 1 : 0;
        return n;
    }

    // Rows of '#' and '.', for messages.
    std::string Picture() const
    {
        std::string s = "\n";
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x)
                s += Inked(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }

    std::unique_ptr<gdi::DeviceContext> dc;
    gdi::Bitmap bitmap;

private:
    gdi::ColorRef mGround;
};

} // namespace testsupport
