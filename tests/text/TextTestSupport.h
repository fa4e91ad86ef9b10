// Helpers shared by the text attribute tests: binary and XML round trips of persistent objects and a started XML library.
#pragma once

#include "PersistenceTestHelpers.h"
#include "QSException.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSXMLFactory.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace texttest {

using testsupport::Bool;
using testsupport::Contents;
using testsupport::ExpectCorrupted;
using testsupport::Fill;
using testsupport::Framed;
using testsupport::Int16;
using testsupport::Int32;
using testsupport::StartXml;
using testsupport::Str;
using testsupport::ReadBinary;
using testsupport::WriteBinary;
using testsupport::WriteXmlDocument;

// The XML document of an object written under the element name inside a root "Test".
inline std::string WriteXml(const std::string& name, const QSStreamObject& object)
{
    StartXml();
    QSMemObject memory;
    QSXMLOStream out("Test", memory);
    WriteNamedObject(out, name, object);
    out.Close();
    return Contents(memory);
}

// Answers whether the element was found.
inline bool ReadXml(const std::string& document, const std::string& name, QSStreamObject& object)
{
    StartXml();
    QSMemObject memory;
    Fill(memory, document);
    QSXMLIStream in(memory);
    return ReadNamedObject(in, name, object);
}

// The document without the whitespace the writer puts between elements, so
// golden forms compare the elements, their order and their texts only.
inline std::string Compact(const std::string& xml)
{
    std::string out;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '>') {
            out.push_back('>');
            std::size_t j = i + 1;
            while (j < xml.size() && (xml[j] == ' ' || xml[j] == '\n' || xml[j] == '\r'))
                ++j;
            if (j == xml.size() || xml[j] == '<')
                i = j;
            else
                ++i;
            continue;
        }
        out.push_back(xml[i++]);
    }
    return out;
}

// A whole document from its compact body.
inline std::string XmlDocument(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Test>" + body + "</Test>\n";
}

} // namespace texttest
