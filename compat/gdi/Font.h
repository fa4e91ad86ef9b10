// Logical fonts: the record a font is made from, its metrics, and the shared font handle.
#pragma once

#include <memory>
#include <string>

namespace gdi {

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int ANSI_CHARSET = 0;

// What a font is made from. Heights are logical units of the device the font is used
// on: a negative height is the em height, a positive one the cell height (ascent plus
// descent), 0 a default. The face name is Windows-1252 text.
struct LogFont {
    int height = 0;
    int width = 0;  // average character width; 0 keeps the face's own proportions
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = DEFAULT_CHARSET;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string faceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Metrics of a font as realised on a device, in logical units of that device.
struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // height less the em height
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    int overhang = 0;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    unsigned char firstChar = 0;
    unsigned char lastChar = 255;
    unsigned char defaultChar = '?';
    unsigned char breakChar = ' ';
    int pitchAndFamily = 0;
    int charSet = ANSI_CHARSET;
};

struct FontData;

// A logical font. Copies share it; a default-made font is null, and selecting a null
// font into a device leaves the device's font as it was.
class Font {
public:
    Font() = default;
    static Font Create(const LogFont& logFont);

    bool IsNull() const { return !data_; }
    const LogFont& Describe() const;

    friend bool operator==(const Font& a, const Font& b) { return a.data_ == b.data_; }

    FontData* Data() const { return data_.get(); }

private:
    std::shared_ptr<FontData> data_;
};

// Whether fontconfig resolves the family name (Windows-1252) to that family itself or
// to its metric twin (Arial to Liberation Sans, Times New Roman to Liberation Serif,
// Courier New to Liberation Mono).
bool IsFontFamilyInstalled(const std::string& familyName);

} // namespace gdi
