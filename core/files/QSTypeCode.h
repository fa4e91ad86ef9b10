// A four-character type code, as written into interchange files and used for clipboard formats.
#pragma once

#include <cstdint>
#include <string>

class QSTypeCode {
public:
    QSTypeCode() = default;
    // A code given by its number; the text stays empty.
    explicit QSTypeCode(std::int32_t number);
    // A code given by its text; only the first four characters count.
    explicit QSTypeCode(const std::string& text);

    const std::string& GetText() const { return mText; }
    // The number, or the text padded with blanks to four characters and
    // packed with the first character most significant.
    std::int32_t GetCode() const { return mNumber; }
    bool Equals(const QSTypeCode& other) const;

    bool operator==(const QSTypeCode& other) const { return Equals(other); }
    // Maps keyed by type codes order them by number.
    bool operator<(const QSTypeCode& other) const { return mNumber < other.mNumber; }

private:
    std::string mText;
    std::int32_t mNumber = 0;
};
