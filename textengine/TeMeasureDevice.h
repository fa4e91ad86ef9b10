// What the engine asks of a drawing device for measuring, and a fixed-metrics device for headless use.
#pragma once

#include <cstdint>

struct TeFontMetrics {
    std::int32_t ascent;
    std::int32_t descent;
    std::int32_t leading;
    std::int32_t overhang;
};

// The face is the font entry's reported name (NUL-terminated); pixel height is the em height.
class TeMeasureDevice {
public:
    virtual ~TeMeasureDevice() = default;
    virtual std::int32_t resolution() const = 0;
    virtual const char* defaultFace() const = 0;
    virtual bool isTrueTypeFamily(const char* face) const = 0;
    virtual TeFontMetrics metrics(const char* face, std::int32_t pixelHeight, bool bold) const = 0;
    virtual std::int32_t charWidth(const char* face, std::int32_t pixelHeight, bool bold, unsigned char c) const = 0;
};

// Every family is installed; ascent is four fifths of the height, each character half of it.
// Until a real device layer is joined, documents measure with this, so results never depend on
// the fonts of the machine.
class TeFixedMetricsDevice final : public TeMeasureDevice {
public:
    std::int32_t resolution() const override { return 96; }
    const char* defaultFace() const override { return "Arial"; }
    bool isTrueTypeFamily(const char* face) const override { return face && *face; }
    TeFontMetrics metrics(const char* face, std::int32_t pixelHeight, bool bold) const override;
    std::int32_t charWidth(const char* face, std::int32_t pixelHeight, bool bold, unsigned char c) const override;
};

TeMeasureDevice& te_fixed_metrics_device();
