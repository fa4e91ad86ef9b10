// Helpers for tests of persistent objects: stored byte forms, memory-object contents, written images
// and a started XML library. Header only, for test executables that link core.
#pragma once

#include "QSException.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSCompactXMLFactory.h"
#include "QSXMLOStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

inline std::string Contents(const QSMemObject& memory)
{
    return std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
}

inline void Fill(QSMemObject& memory, const std::string& bytes)
{
    memory.SetSize(0);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
}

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

// The XML document of an object written as the root element of the given name.
inline std::string WriteXmlDocument(const std::string& root, const QSStreamObject& object)
{
    QSMemObject memory;
    {
        QSXMLOStream out(root, memory);
        out.WriteObject(object);
        out.Close();
    }
    return Contents(memory);
}

// The XML library is started for the test run, as the platform services start it
// for the program's. When a test's platform services made the factory and have gone
// since, a new one is made; the singleton's own clean-up deletes it at exit.
inline void StartXml()
{
    if (!QSXMLFactory::GetInstance())
        new QSCompactXMLFactory;
}

// Runs body and checks that it fails with the streams' "Corrupted file".
template <class Body>
void ExpectCorrupted(Body body)
{
    try {
        body();
        ADD_FAILURE() << "no exception";
    } catch (const QSException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

// Runs a read of damaged input: success and "Corrupted file" are the only
// acceptable ends; the sanitizers catch the rest.
inline void ExpectReadsOrCorrupted(const std::string& name, const std::function<void()>& read)
{
    SCOPED_TRACE(name);
    try {
        read();
    } catch (const QSException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected exception: " << e.what();
    }
}

} // namespace testsupport
