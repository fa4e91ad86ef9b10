// Helpers shared by the stream tests: byte strings, a started XML library and small persistent objects.
#pragma once

#include "PersistenceTestHelpers.h"
#include "QSException.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSXMLFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace streamtest {

using testsupport::Contents;
using testsupport::ExpectCorrupted;
using testsupport::Fill;
using testsupport::StartXml;
using testsupport::WriteBinary;
using testsupport::WriteXmlDocument;

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// A small object: an int and a string.
struct Inner : QSStreamObject {
    std::int32_t x = 0;
    std::string s;
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "X", x);
        ReadNamedString(stream, "S", s);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "X", x);
        WriteNamedString(stream, "S", s);
    }
};

// An object with a nested object between two values.
struct Outer : QSStreamObject {
    std::int32_t a = 0;
    Inner inner;
    std::int32_t b = 0;
    void ReadFromStream(QSIStream& stream) override
    {
        ReadNamedInt(stream, "A", a);
        ReadNamedObject(stream, "Inner", inner);
        ReadNamedInt(stream, "B", b);
    }
    void WriteToStream(QSOStream& stream) const override
    {
        WriteNamedInt(stream, "A", a);
        WriteNamedObject(stream, "Inner", inner);
        WriteNamedInt(stream, "B", b);
    }
};

} // namespace streamtest
