// The text measurements the built-in formats are computed from, supplied by the layer that lays out text.
#pragma once

#include <cstdint>
#include <string>

class QSFontSpec;

class QSAVTextMetricsProvider {
public:
    virtual ~QSAVTextMetricsProvider() = default;

    // The height of one empty line in the default font of a pooled text.
    virtual std::int32_t GetLineHeight() = 0;
    // The width of a one-line text in a font on the display.
    virtual std::int32_t GetTextWidth(const std::string& text, const QSFontSpec& font) = 0;
};
