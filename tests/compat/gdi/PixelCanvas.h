// Test fixture: a small white memory bitmap to draw on, with ways to read back where ink landed.
#pragma once

#include "GdiCanvas.h"
#include "StockObjects.h"

#include <gtest/gtest.h>

class PixelCanvas : public ::testing::Test, protected testsupport::GdiCanvas {
protected:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    static constexpr gdi::ColorRef kWhite = gdi::Rgb(255, 255, 255);
    static constexpr gdi::ColorRef kBlack = gdi::Rgb(0, 0, 0);

    PixelCanvas() : GdiCanvas(kWidth, kHeight, kWhite) {}

    // A fresh device and bitmap; table-driven tests call it again to start each row afresh.
    void SetUp() override { static_cast<GdiCanvas&>(*this) = GdiCanvas(kWidth, kHeight, kWhite); }

    // Anisotropic mapping at percent/100, origins at zero.
    void Zoom(int percent)
    {
        dc->SetMapMode(gdi::MM_ANISOTROPIC);
        dc->SetWindowExt(100, 100);
        dc->SetViewportExt(percent, percent);
    }
};
