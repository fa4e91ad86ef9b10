// Text on its way to and from the linguistic engine's character set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The linguistic layer installs the engine's character-set conversion; tests
// install a double. Without one the program's bytes pass unchanged.
class QSLexiconCharsetConverter {
public:
    virtual ~QSLexiconCharsetConverter();
    virtual std::string ToLexicon(const std::string& text, std::int32_t language) const = 0;
    virtual std::string FromLexicon(const std::string& text, std::int32_t language) const = 0;

    // The installed converter, or null. The caller keeps ownership.
    static QSLexiconCharsetConverter* GetInstalled();
    static void Install(QSLexiconCharsetConverter* converter);
};

// The engine takes words of at most this many characters; longer results are cut.
inline constexpr std::size_t kLexiconTextLimit = 255;

// Curly quotes straightened, then converted for the language; empty stays empty.
std::string ConvertToLexiconText(const std::string& text, std::int32_t language);
// Converted back to the program's code page.
std::string ConvertFromLexiconText(const std::string& text, std::int32_t language);
