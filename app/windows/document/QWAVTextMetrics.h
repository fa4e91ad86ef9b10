// The text metrics the AV document asks for, measured by the text layer on the display.
#pragma once

#include "QSAVTextMetricsProvider.h"

class QWAVTextMetrics : public QSAVTextMetricsProvider {
public:
    // The one instance of the running program.
    static QWAVTextMetrics& Get();

    std::int32_t GetLineHeight() override;
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec& font) override;
};
