// What XML holds of the program's text: Windows-1252 bytes as UTF-8, the names it takes, and the order of attributes.
#pragma once

#include <string>

namespace qsxml {

// Windows-1252 bytes as the document's UTF-8, without the control
// characters XML 1.0 cannot carry, even as character references.
std::string ToDocumentText(const std::string& bytes);

// Whether the library's DOM would have taken the (UTF-8) name for an element or an attribute.
bool IsXmlName(const std::string& utf8);

// UTF-16 order of two UTF-8 strings, in which the DOM kept and wrote an
// element's attributes: code point order but for characters beyond the
// basic plane, which sort as their surrogates do.
bool Utf16Less(const std::string& a, const std::string& b);

} // namespace qsxml
