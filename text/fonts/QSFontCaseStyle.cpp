// Case-aware measuring.
#include "QSFontCaseStyle.h"

#include "QSFontSpec.h"
#include "QSGraphicsFactory.h"
#include "QSStringUtils.h"

std::string ApplyFontCaseStyle(const std::string& text, const QSFontSpec& font)
{
    std::string styled = text;
    if (font.HasStyle(kStyleAllCaps))
        MakeUpper(styled);
    else if (font.HasStyle(kStyleAllLower))
        MakeLower(styled);
    return styled;
}

QSSize MeasureStyledTextOnScreen(const std::string& text, const QSFontSpec& font)
{
    QSGraphicsFactory* factory = QSGraphicsFactory::GetInstance();
    // Without a graphics factory there is nothing to measure with, so the answer is the same as
    // for an empty text.
    if (text.empty() || !factory)
        return QSSize();
    // Case changes widths: "ab" in an all-capitals font is measured as "AB".
    return factory->MeasureTextOnScreen(ApplyFontCaseStyle(text, font), font);
}
