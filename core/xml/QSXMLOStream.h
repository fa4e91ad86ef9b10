// The output stream that stores persistent objects as XML: each named value becomes an element.
#pragma once

#include "QSOStream.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QSXMLPrinter;

// Prints the XML into the memory object as the objects write, element by
// element, never holding the document or a tree of it: the text is the one
// the XML tree's writer prints for the same elements. What an element holds
// before anything nested in it is kept until then, so that its attributes
// may still come; an attribute of an element once something nested in it was
// printed is the writer's fault. A name XML cannot hold is refused where it
// is written, with QSXMLException.
class QSXMLOStream : public QSOStream {
public:
    // Empties the memory object and prints the declaration and the root's start.
    QSXMLOStream(const std::string& rootName, QSMemObject& memory);
    // Ends the document when Close was not called, failing silently.
    ~QSXMLOStream() override;

    // Ends the document: every element still open, then the root. What the
    // memory object throws as it is written comes out of the write that
    // printed; the memory then holds a broken document, which its owner
    // discards. Later writes are ignored.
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
    // Raw bytes (a block) have no XML form: an object's are dropped.
    QSOStream& WriteBytes(const void* bytes, std::int32_t count) override;

private:
    void WriteStrings(const std::vector<std::string>& strings, bool asBytes);
    void AppendHexText(const std::string& bytes);
    void SetAttribute(const std::string& name, const std::string& value);
    void AppendText(const std::string& text);
    void AppendElement(const std::string& name);
    void EndElement();
    // The name as the document holds it, checked the first time it is given.
    const std::string& Named(const std::string& name, const char* what);
    // Prints what the innermost element held so far.
    void PrintHeld();

    QSMemObject* mMemory;
    std::unique_ptr<QSXMLPrinter> mPrinter;
    std::unordered_map<std::string, std::string> mNames;
    // The elements open below the root.
    std::size_t mDepth = 0;
    // Whether the writer ended the root: nothing more goes in.
    bool mAtDocument = false;
    // Whether nothing nested in the innermost element was printed yet, and what it holds so far.
    bool mHolding = false;
    std::vector<std::pair<std::string, std::string>> mHeldAttributes;
    std::vector<std::string> mHeldTexts;
    bool mClosed = false;
};
