// A four-character type code, as written into interchange files and used for clipboard formats.
#include "QSTypeCode.h"

namespace {

std::int32_t PackPadded(const std::string& text) {
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        packed = (packed << 8) | c;
    }
    return static_cast<std::int32_t>(packed);
}

} // namespace

QSTypeCode::QSTypeCode(std::int32_t number) : mNumber(number) {}

// Packed once here: GetCode answers it, and the order of a map keyed by type
// codes agrees with the codes written to files.
QSTypeCode::QSTypeCode(const std::string& text)
    : mText(text.substr(0, 4)), mNumber(PackPadded(mText)) {}

bool QSTypeCode::Equals(const QSTypeCode& other) const {
    return mText == other.mText && mNumber == other.mNumber;
}
