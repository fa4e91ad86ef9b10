// Helpers for tests of persistent objects: golden byte forms, the checks of damaged input and a
// started XML library, over the stored bytes of StoredBytes.h. Header only, for test executables
// that link core.
#pragma once

#include "QSException.h"
#include "QSCompactXMLFactory.h"
#include "StoredBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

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
