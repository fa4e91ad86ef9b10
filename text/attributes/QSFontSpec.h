// The complete character attributes of a piece of text: font name, size, style bits, colours, custom and adornment style.
#pragma once

#include "QSColor.h"
#include "QSStoredFields.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <string>

// Style bits; bit n reaches the engine as style entry n.
inline constexpr std::uint32_t kStyleBold = 0x1;
inline constexpr std::uint32_t kStyleItalic = 0x2;
inline constexpr std::uint32_t kStyleUnderline = 0x4;
inline constexpr std::uint32_t kStyleStrikeOut = 0x800;
inline constexpr std::uint32_t kStyleAllCaps = 0x8000;
inline constexpr std::uint32_t kStyleAllLower = 0x10000;
// Bits 0 to 27: what a complete description declares meaningful.
inline constexpr std::uint32_t kAllStyleBits = 0x0FFFFFFF;

// The largest point size the program gives a font (the inline style tags take up to it); stored sizes are bounded
// to it either way when read.
inline constexpr std::int32_t kLargestFontSize = 1638;

// Adornment style of a word the spell checker flagged.
inline constexpr std::int32_t kAdornmentFlagged = -1;

class QSFontSpec : public QSStreamObject {
public:
    QSFontSpec(const std::string& name, std::int32_t size, std::uint32_t style, const QSColor& textColor,
               const QSColor& backgroundColor, std::int32_t customStyle, std::int32_t adornmentStyle);
    QSFontSpec(const QSFontSpec&) = default;
    QSFontSpec& operator=(const QSFontSpec&) = default;
    ~QSFontSpec() override;

    // "Name", "Size", "Style", "TextColor", "BackgroundColor", "CustomStyle",
    // "AdornmentStyle"; an absent value leaves its member unchanged.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    virtual void SetName(const std::string& name);
    virtual void SetSize(std::int32_t size);
    virtual void SetStyle(std::uint32_t style);
    virtual void SetTextColor(const QSColor& color);
    virtual void SetBackgroundColor(const QSColor& color);
    virtual void SetCustomStyle(std::int32_t value);
    virtual void SetAdornmentStyle(std::int32_t value);

    std::string GetName() const { return mName; }
    std::int32_t GetSize() const { return mSize; }
    std::uint32_t GetStyle() const { return mStyle; }
    QSColor GetTextColor() const { return mTextColor; }
    QSColor GetBackgroundColor() const { return mBackgroundColor; }
    std::int32_t GetCustomStyle() const { return mCustomStyle; }
    std::int32_t GetAdornmentStyle() const { return mAdornmentStyle; }
    // Every bit of bits is set; 0 always is.
    bool HasStyle(std::uint32_t bits) const { return (mStyle & bits) == bits; }

    // The marker spec: any spec with its name asks the platform for the
    // desktop's default GUI font; its other values are not used.
    static const QSFontSpec& GetDefaultGuiFont();

private:
    // The stored values in their stored order: the one list reading and writing follow.
    static const QSStoredFields<QSFontSpec>& StoredFields();

    std::string mName;
    std::int32_t mSize;
    std::uint32_t mStyle;
    QSColor mTextColor;
    QSColor mBackgroundColor;
    std::int32_t mCustomStyle;
    std::int32_t mAdornmentStyle;
};

// A font spec has no default constructor: an item of a stored vector of font specs
// starts from the default font, the values of a default font description.
template <>
struct QSStreamItemDefault<QSFontSpec> {
    static QSFontSpec Make();
};

// "Arial 12, Bold, Italic": the font spec's name, size and style words, as the
// core's string utilities describe a font.
std::string DescribeFontSpec(const QSFontSpec& font);
