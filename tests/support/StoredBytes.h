// The stored bytes of objects and memory objects, both ways. Header only, without
// GoogleTest, for the tests, fuzz targets and benchmarks that link core.
#pragma once

#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSStreamObject.h"
#include "QSXMLOStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

// Everything the memory object holds.
inline std::string Contents(const QSMemObject& memory)
{
    return std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
}

// The memory object holds the bytes and nothing else, read from the start.
inline void Fill(QSMemObject& memory, const std::string& bytes)
{
    memory.SetSize(0);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
}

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

// Reads the object framed at the start of the bytes, as a binary stream reads a nested object.
inline void ReadBinary(const std::string& bytes, QSStreamObject& object)
{
    QSMemObject memory;
    Fill(memory, bytes);
    QSIStream in(memory);
    in.ReadObject(object);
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

} // namespace testsupport
