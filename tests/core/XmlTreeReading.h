// What a reader learns of an XML tree through its cursor, as one text: the tests and the fuzz target compare the compact tree with the DOM tree by it.
#pragma once

#include "QSXML.h"

#include <initializer_list>
#include <string>

namespace xmltest {

// From the cursor: the element count and text, then for each name what a
// search below, among the siblings and among the children finds.
inline std::string DescribeReading(QSXML& xml, std::initializer_list<const char*> names, const char* attribute)
{
    std::string out = std::to_string(xml.CountElements()) + "|" + xml.GetText() + "|";
    for (const char* name : names) {
        QSXMLNode* start = xml.GetCurrentNode();
        out += name;
        out += xml.FindDescendant(name) ? "+" + xml.GetText() + "/" + xml.GetAttribute(attribute) + "/" +
                                              std::to_string(xml.CountChildElements())
                                        : "-";
        out += xml.FindSibling(name) ? "s" + xml.GetText() : "-";
        xml.SetCurrentNode(start);
        out += xml.FindChild(name) ? "c" + xml.GetText() : "-";
        xml.SetCurrentNode(start);
        out += ";";
    }
    return out;
}

} // namespace xmltest
