// Helpers shared by the text attribute tests: binary and XML round trips of persistent objects and a started XML library.
#pragma once

#include "PersistenceTestHelpers.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSXMLFactory.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace texttest {

using testsupport::Contents;
using testsupport::ExpectCorrupted;
using testsupport::Fill;
using testsupport::StartXml;

// Big-endian byte builders for golden binary forms.
inline std::string Int32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

inline std::string Int16(std::int16_t v)
{
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<char>(u >> 8), static_cast<char>(u)};
}

inline std::string Bool(bool v) { return Int16(v ? 1 : 0); }

inline std::string Str(const std::string& s) { return Int32(static_cast<std::int32_t>(s.size())) + s; }

// An object's body framed by its length, as the binary stream writes a nested object.
inline std::string Framed(const std::string& body) { return Int32(static_cast<std::int32_t>(body.size())) + body; }

// The bytes of an object written to a binary stream (framed).
inline std::string WriteBinary(const QSStreamObject& object)
{
    QSMemObject memory;
    {
        QSOStream out(memory);
        out.WriteObject(object);
    }
    return Contents(memory);
}

inline void ReadBinary(const std::string& bytes, QSStreamObject& object)
{
    QSMemObject memory;
    Fill(memory, bytes);
    QSIStream in(memory);
    in.ReadObject(object);
}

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
