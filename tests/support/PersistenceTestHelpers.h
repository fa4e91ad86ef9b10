// Helpers for tests of persistent objects: memory-object contents and a started XML library.
// Header only, for test executables that link core.
#pragma once

#include "QSException.h"
#include "QSMemObject.h"
#include "QSXMLFactory.h"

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

// The XML library is started once for the test run, as the platform layer
// does once at start-up.
inline void StartXml()
{
    static std::unique_ptr<QSXercesXMLFactory> factory = [] {
        return QSXMLFactory::GetInstance() ? nullptr : std::make_unique<QSXercesXMLFactory>();
    }();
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
