// Shapes of XML no writer of ours makes, for the tests and the seeds of the XML readers: elements put among a document's own, and deep nesting.
#pragma once

#include <cstddef>
#include <string>

// The XML with what is given put in before the first place of the text at; unchanged without it.
inline std::string InsertedBefore(std::string xml, const std::string& at, const std::string& inserted)
{
    const std::size_t place = xml.find(at);
    return place == std::string::npos ? xml : xml.insert(place, inserted);
}

// Elements nested that many levels deep, each with an attribute, the text inside the deepest.
inline std::string NestedElements(int levels, const std::string& inside)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<Deep level=\"" + std::to_string(i) + "\">";
    text += inside;
    for (int i = 0; i < levels; ++i)
        text += "</Deep>";
    return text;
}

// Attributes for one start tag, each of a name of its own and empty, at least that many bytes of them.
inline std::string ManyAttributes(std::size_t bytes)
{
    std::string attributes;
    for (int i = 0; attributes.size() < bytes; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    return attributes;
}
