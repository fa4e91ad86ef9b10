// What XML holds of the program's text: Windows-1252 bytes as UTF-8, the names it takes, and the order of attributes.
#include "QSXMLText.h"

#include "Cp1252.h"

#include <xercesc/util/XMLChar.hpp>

#include <algorithm>
#include <iterator>

namespace qsxml {

namespace {

bool IsForbiddenInXml(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

} // namespace

std::string ToDocumentText(const std::string& bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return IsForbiddenInXml(static_cast<unsigned char>(c)); }))
        return cp1252::ToUtf8(bytes);
    std::string kept;
    std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(kept),
                 [](char c) { return !IsForbiddenInXml(static_cast<unsigned char>(c)); });
    return cp1252::ToUtf8(kept);
}

bool IsXmlName(const std::string& utf8)
{
    // Names come from Windows-1252, all in the basic plane.
    std::u16string name;
    for (const char c : cp1252::FromUtf8(utf8))
        name.push_back(static_cast<char16_t>(cp1252::ToUnicode(static_cast<unsigned char>(c))));
    return !name.empty() && xercesc::XMLChar1_1::isValidName(reinterpret_cast<const XMLCh*>(name.c_str()));
}

bool Utf16Less(const std::string& a, const std::string& b)
{
    auto key = [](unsigned char lead) { return lead >= 0xF0 ? 0xEE : lead == 0xEE || lead == 0xEF ? lead + 1 : lead; };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            return (x >= 0xEE && y >= 0xEE) ? key(x) < key(y) : x < y;
        }
    }
    return a.size() < b.size();
}

} // namespace qsxml
