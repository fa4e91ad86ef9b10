// Measures field text with the text layer's styled text on the measuring device, the same for screen, print and PDF.
#pragma once

#include "QSAVMeasuredLayoutCache.h"
#include "QSAVTextMeasurer.h"

#include <string>

// A text is laid out at 100 per cent, whatever zoom the windows draw at, so
// the pages never depend on the screen. Its lines are kept: pagination asks
// about the same texts again and again (each pass after an edit, each break
// tried at another height), and the answer holds until the text or the width
// changes. One instance may serve every container of the thread.
class QSAVStyledTextMeasurer : public QSAVTextMeasurer {
public:
    QSAVStyledTextMeasurer() = default;

    // The measurer of the running program.
    static QSAVStyledTextMeasurer& Get();

    std::optional<std::int32_t> GetTextHeightWithin(const QSAVMeasuredText& text, std::int32_t width,
                                                    std::int32_t limit) override;
    std::optional<std::int32_t> GetBreakOffset(const QSAVMeasuredText& text, std::int32_t width,
                                               std::int32_t height) override;
    std::int32_t GetLineHeight(const QSFontSpec& font) override;

    // Forgets every kept layout: the measuring device's fonts changed, or
    // the texts laid out are gone (a cancelled paste of a whole file).
    void ClearCache() { mCache.Clear(); }

private:
    // Laid out, or kept from before, as far as the limit needs at least.
    const QSAVMeasuredLayout& LayOut(const QSAVMeasuredText& text, std::int32_t width, std::int32_t limit);

    QSAVMeasuredLayoutCache mCache;
    // The key of the text asked about, made again in the same room each time.
    std::string mKey;
};
