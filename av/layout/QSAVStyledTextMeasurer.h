// Measures field text with the text layer's styled text on the measuring device, the same for screen, print and PDF.
#pragma once

#include "QSAVTextMeasurer.h"

// Each question loads the text into a leased calculating facet at 100 per
// cent, whatever zoom the windows draw at, so the pages never depend on the
// screen. Holds no state: one instance may serve every container.
class QSAVStyledTextMeasurer : public QSAVTextMeasurer {
public:
    // The measurer of the running program.
    static QSAVStyledTextMeasurer& Get();

    std::int32_t GetTextHeight(const QSAVMeasuredText& text, std::int32_t width) override;
    std::int32_t GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width, std::int32_t height) override;
    std::int32_t GetLineHeight(const QSFontSpec& font) override;
};
