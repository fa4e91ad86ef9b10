// The drawing interface every graphics implementation offers.
#include "QSGraphicsImp.h"

#include "QSFontCaseStyle.h"
#include "QSFontSpec.h"

// Measures text in the form it is drawn in, by applying the font's case style before handing it to
// the platform's own measuring.
QSGraphicsImp::~QSGraphicsImp() = default;

QSSize QSGraphicsImp::MeasureTextWithCase(const std::string& text, const QSFontSpec& font)
{
    if (text.empty())
        return QSSize();
    // The styled text is what gets measured, since capitals and small letters usually differ in
    // width.
    return MeasureText(ApplyFontCaseStyle(text, font), font);
}

QSSize QSGraphicsImp::MeasureTextInWidthWithCase(const std::string& text, const QSFontSpec& font, const QSRect& rect)
{
    if (text.empty())
        return QSSize();
    return MeasureTextInWidth(ApplyFontCaseStyle(text, font), font, rect);
}
