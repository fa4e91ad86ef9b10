// The stored objects that an engine embed item carries: the plain embedded reference and the string embed (text, page number, date).
#pragma once

#include "QSFontDesc.h"
#include "QSGenericRect.h"
#include "QSStreamObject.h"
#include "TeMemory.h"

#include <cstdint>
#include <string>

class QSGraphics;
struct TeEmbedItem;

// The type the program gives every embed it makes.
inline constexpr std::int32_t kStringEmbedType = 8;

// Stored as its type, first value and (for types 7 and up) second value, all 32-bit.
class QSEmbeddedRef : public QSStreamObject {
public:
    QSEmbeddedRef(std::int32_t type, std::int32_t firstValue, std::int32_t secondValue);
    // Read from the item's data when it has any; unreadable data leaves the defaults.
    explicit QSEmbeddedRef(const TeEmbedItem* item);
    // Keeps the handle and reads from the item's data.
    explicit QSEmbeddedRef(TeMemHandle item);
    ~QSEmbeddedRef() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    virtual QSSize MeasureEmbed(QSGraphics& graphics);
    virtual void DrawEmbed(QSGraphics& graphics, const QSRect& rect);
    // A fifth of the measured height.
    virtual std::int32_t GetEmbedDescent(QSGraphics& graphics);

    // Reads the object again from the item it was made from (nothing without one).
    void ReloadFromItem();
    std::int32_t GetType() const { return mType; }
    std::int32_t GetFirstValue() const { return mFirstValue; }
    std::int32_t GetSecondValue() const { return mSecondValue; }

protected:
    // Reads this object (the whole of it, members of a derived class included) from the item's data.
    void ReadFromItem(const TeEmbedItem* item);

private:
    TeMemHandle mItem = kTeNullHandle;
    std::int32_t mType = 0;
    std::int32_t mFirstValue = 0;
    std::int32_t mSecondValue = 0;
};

// A text drawn inside the text as if it were characters: "Data" shown in "FontDesc";
// "SubType" names it ("Core String Embed", "Core Page Embed" or "Core Date Embed").
class QSStyledTextStringEmbed : public QSEmbeddedRef {
public:
    QSStyledTextStringEmbed(const std::string& data, const std::string& subType, const QSFontDesc& font);
    explicit QSStyledTextStringEmbed(const TeEmbedItem* item);
    explicit QSStyledTextStringEmbed(TeMemHandle item);
    ~QSStyledTextStringEmbed() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;
    // The data in the font, 3 wider and 1 taller.
    QSSize MeasureEmbed(QSGraphics& graphics) override;
    std::int32_t GetEmbedDescent(QSGraphics& graphics) override;

    const std::string& GetData() const { return mData; }
    const std::string& GetSubType() const { return mSubType; }
    const QSFontDesc& GetFontDesc() const { return mFontDesc; }
    // What the embed shows: today's date for a date embed, else its data.
    std::string GetShownText() const;

private:
    std::string mData;
    std::string mSubType;
    QSFontDesc mFontDesc;
};
