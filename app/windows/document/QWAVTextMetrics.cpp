// Text metrics of the AV document over the styled-text measurer and the screen.
#include "QWAVTextMetrics.h"

#include "QSAVConstants.h"
#include "QSAVStyledTextMeasurer.h"
#include "QSColor.h"
#include "QSFontSpec.h"
#include "QSGraphicsFactory.h"

QWAVTextMetrics& QWAVTextMetrics::Get()
{
    // Constructed on the first call and kept until the program exits, so the returned reference
    // stays valid between calls.
    static QWAVTextMetrics metrics;
    return metrics;
}

std::int32_t QWAVTextMetrics::GetLineHeight()
{
    // The spec is fixed, so the height follows the default font and takes no account of an
    // element's own font.
    const QSFontSpec font(kAVDefaultFontName, 12, 0, QSColor(), QSColor(), 0, 0);
    return QSAVStyledTextMeasurer::Get().GetLineHeight(font);
}

std::int32_t QWAVTextMetrics::GetTextWidth(const std::string& text, const QSFontSpec& font)
{
    QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance();
    // Without a graphics factory every text measures 0 wide, so a caller must not divide by the
    // width unchecked.
    return factory ? factory->MeasureTextOnScreen(text, font).width : 0;
}
