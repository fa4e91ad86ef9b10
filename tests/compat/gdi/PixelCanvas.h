// Test fixture: a small white memory bitmap to draw on, with ways to read back where ink landed.
#pragma once

#include "DeviceContext.h"
#include "StockObjects.h"

#include <gtest/gtest.h>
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

class PixelCanvas : public ::testing::Test {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    static constexpr gdi::ColorRef kWhite = gdi::Rgb(255, 255, 255);
    static constexpr gdi::ColorRef kBlack = gdi::Rgb(0, 0, 0);

    void SetUp() override
    {
        dc = gdi::DeviceContext::CreateMemory();
        bitmap = gdi::Bitmap::Create(kWidth, kHeight);
        dc->SelectBitmap(bitmap);
        Clear();
    }

    void Clear() { dc->FillRect({0, 0, kWidth, kHeight}, gdi::StockBrush(gdi::WHITE_BRUSH)); }

    // Anisotropic mapping at percent/100, origins at zero.
    void Zoom(int percent)
    {
        dc->SetMapMode(gdi::MM_ANISOTROPIC);
        dc->SetWindowExt(100, 100);
        dc->SetViewportExt(percent, percent);
    }

    gdi::ColorRef At(int x, int y) const { return bitmap.PixelAt(x, y); }
    bool Inked(int x, int y) const { return At(x, y) != kWhite; }

    // The bounds of every pixel that is not white; empty when there is none.
    gdi::Rect InkBounds() const
    {
        gdi::Rect r{kWidth, kHeight, 0, 0};
        bool any = false;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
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
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += Inked(x, y) ? 1 : 0;
        return n;
    }

    // Rows of '#' and '.', for messages.
    std::string Picture() const
    {
        std::string s = "\n";
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                s += Inked(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }

    std::unique_ptr<gdi::DeviceContext> dc;
    gdi::Bitmap bitmap;
};
