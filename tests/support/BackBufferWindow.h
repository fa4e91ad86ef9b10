// A host window that only holds the back buffer the text engine draws on. Header only, for the
// fuzz targets and benchmarks that link compat/gdi.
#pragma once

#include "Bitmap.h"
#include "WindowHost.h"

namespace testsupport {

class BackBufferWindow : public gdi::WindowHost {
public:
    BackBufferWindow(int width, int height) : buffer_(gdi::Bitmap::Create(width, height)) {}
    gdi::Bitmap BackBuffer() override { return buffer_; }
    void BackBufferChanged(const gdi::Rect&) override {}
    void CaretChanged() override {}

private:
    gdi::Bitmap buffer_;
};

} // namespace testsupport
