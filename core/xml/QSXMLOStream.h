// The output stream that stores persistent objects as XML: each named value becomes an element.
#pragma once

#include "QSOStream.h"

#include <memory>
#include <string>

class QSXML;

// Builds a tree while the objects write, and serialises it into the memory
// object on Close (or, failing silently, at destruction).
class QSXMLOStream : public QSOStream {
public:
    QSXMLOStream(const std::string& rootName, QSMemObject& memory);
    // Serialises when Close was not called; on failure the memory object is
    // left empty rather than holding a broken document.
    ~QSXMLOStream() override;

    // Serialises the tree into the memory object; throws QSXMLException when
    // the writer fails, leaving the memory object empty. Later writes are ignored.
    void Close();

    using QSOStream::WriteInt32;
    QSOStream& WriteObject(const QSStreamObject& object) override;
    QSOStream& WriteRange(const QSGenericRange<int>& range) override;
    QSOStream& WriteSize(const QSSize& size) override;
    QSOStream& WriteRect(const QSRect& rect) override;
    QSOStream& WritePoint(const QSPoint& point) override;
    // Byte strings are stored as hexadecimal text, marked by the attribute
    // Encoding="hex", so no byte is lost or breaks the document.
    QSOStream& WriteByteStringVector(const std::vector<std::string>& strings) override;
    QSOStream& WriteStringVector(const std::vector<std::string>& strings) override;
    QSOStream& WriteCString(const char* text) override;
    QSOStream& WriteByteString(const std::string& bytes) override;
    QSOStream& WriteString(const std::string& text) override;
    QSOStream& WriteLong(long value) override;
    QSOStream& WriteBool(bool value) override;
    QSOStream& WriteInt32(std::int32_t value) override;
    QSOStream& WriteInt32(std::uint32_t value) override;
    QSOStream& WriteInt16(std::int16_t value) override;
    QSOStream& WriteChar(char value) override;
    void BeginNamedItem(const std::string& name) override;
    void EndNamedItem() override;

private:
    void WriteStrings(const std::vector<std::string>& strings, bool asBytes);
    void AppendHexText(const std::string& bytes);

    QSMemObject* mMemory;
    std::unique_ptr<QSXML> mXML;
    bool mClosed = false;
};
