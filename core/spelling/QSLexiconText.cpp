// Conversions of words for the linguistic engine, cut to the engine's word limit.
#include "QSLexiconText.h"

#include "QSStringUtils.h"

namespace {

// Prepares words for the engine and brings its words back, through one converter shared by the
// whole program. Both directions end in the same cut to the limit. The pointer does not own the
// converter, whose destructor clears it.
QSLexiconCharsetConverter* gConverter = nullptr;

std::string CutToLimit(std::string text)
{
    // Counts bytes: 300 become 255, while 255 or fewer stay whole.
    if (text.size() > kLexiconTextLimit)
        text.resize(kLexiconTextLimit);
    return text;
}

} // namespace

QSLexiconCharsetConverter::~QSLexiconCharsetConverter()
{
    // Only the installed converter clears the pointer, so destroying an older one leaves its
    // replacement in place.
    if (gConverter == this)
        gConverter = nullptr;
}

QSLexiconCharsetConverter* QSLexiconCharsetConverter::GetInstalled() { return gConverter; }

void QSLexiconCharsetConverter::Install(QSLexiconCharsetConverter* converter) { gConverter = converter; }

std::string ConvertToLexiconText(const std::string& text, std::int32_t language)
{
    if (text.empty())
        return text;
    std::string straight = text;
    StraightenQuotes(straight);
    // The cut comes last because a conversion may change the length.
    return CutToLimit(gConverter ? gConverter->ToLexicon(straight, language) : straight);
}

std::string ConvertFromLexiconText(const std::string& text, std::int32_t language)
{
    return CutToLimit(gConverter ? gConverter->FromLexicon(text, language) : text);
}
