// Words converted for the linguistic engine: straightened, converted, cut to the engine's limit.
#include "QSLexiconText.h"

#include <gtest/gtest.h>

namespace {

// Marks each direction so the test sees which conversion ran and with what.
class TaggingConverter : public QSLexiconCharsetConverter {
public:
    // Constructing the object installs it, so a local in a test is active until the end of its
    // scope.
    TaggingConverter() { Install(this); }
    std::string ToLexicon(const std::string& text, std::int32_t language) const override
    {
        return "to" + std::to_string(language) + ":" + text;
    }
    std::string FromLexicon(const std::string& text, std::int32_t language) const override
    {
        return "from" + std::to_string(language) + ":" + text;
    }
};

} // namespace

TEST(LexiconText, StraightenedThenConverted)
{
    const TaggingConverter converter;
    // In Windows-1252 \x92 is a curly apostrophe and \x93 and \x94 are curly double quotes. The
    // tag stands before text that is already straight, so the converter runs second.
    EXPECT_EQ(ConvertToLexiconText("it\x92s \x93ok\x94", 3), "to3:it's \"ok\"");
    // Empty text comes back without the "to3:" tag, so nothing the converter would add appears.
    EXPECT_EQ(ConvertToLexiconText("", 3), "");
    EXPECT_EQ(ConvertFromLexiconText("x", 5), "from5:x");
}

TEST(LexiconText, ResultsAreCutTo255Characters)
{
    const TaggingConverter converter;
    const std::string longWord(400, 'a');
    const std::string to = ConvertToLexiconText(longWord, 1);
    // The converter returns 4 + 400 = 404 characters. The cut comes after conversion, so the tag
    // counts: 4 for "to1:" and 251 letters remain.
    EXPECT_EQ(to.size(), kLexiconTextLimit);
    EXPECT_EQ(to.substr(0, 4), "to1:");
    EXPECT_EQ(ConvertFromLexiconText(longWord, 1).size(), kLexiconTextLimit);
}

TEST(LexiconText, WithoutConverterBytesPassStraightened)
{
    {
        // Installs and destroys a converter, so the test also shows that destruction leaves none
        // installed.
        const TaggingConverter converter;
    }
    ASSERT_EQ(QSLexiconCharsetConverter::GetInstalled(), nullptr);
    // The literal is split after \x91 because a hex escape takes in every hex digit that follows,
    // and c, a and f are hex digits.
    EXPECT_EQ(ConvertToLexiconText("\x91" "caf\xE9\x92", 0), "'caf\xE9'");
    EXPECT_EQ(ConvertFromLexiconText("caf\xE9", 0), "caf\xE9");
}
