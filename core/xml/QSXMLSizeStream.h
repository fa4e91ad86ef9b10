// The bytes the XML writer prints for what objects write, counted as they write it, with nothing built or printed.
#pragma once

#include "QSMemObject.h"
#include "QSOStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qsxml_detail {
// Raw bytes have no XML form: what an object writes as such goes here and is not counted.
struct Discarded {
    QSMemObject memory;
};
} // namespace qsxml_detail

// What a file will take is known before anything is made for it: the
// values go where the XML output stream would put them, and each element,
// attribute and text adds what the printer gives for it (its line, its
// indentation, its tags, its text as escaped UTF-8). A text of white space
// holding a line break lets the printer save a line break or indentation
// after it; here it does not, so the count is never below the printed size.
class QSXMLSizeStream : private qsxml_detail::Discarded, public QSOStream {
public:
    // What is written goes inside the root element, as with the XML output stream.
    QSXMLSizeStream();
    ~QSXMLSizeStream() override;

    // The bytes of the whole file, the root element having that name.
    std::int64_t GetFileSize(const std::string& rootName) const;
    // The most bytes one element at that level (the root's children are at 1)
    // takes, its line and indentation included; 0 when none was written there.
    void MeasureLargestAt(std::int32_t level) { mLargestLevel = level; }
    std::int64_t GetLargest() const { return mLargest; }

    QSOStream& WriteObject(const QSStreamObject& object) override;
    QSOStream& WriteRange(const QSGenericRange<int>& range) override;
    QSOStream& WriteSize(const QSSize& size) override;
    QSOStream& WriteRect(const QSRect& rect) override;
    QSOStream& WritePoint(const QSPoint& point) override;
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

    // The bytes a text takes in the file, as an element's text or as an attribute's value.
    static std::int64_t TextSize(const std::string& text);
    static std::int64_t AttributeValueSize(const std::string& value);

private:
    struct Attribute {
        std::string name;
        std::int64_t size;
    };
    struct Open {
        std::int64_t nameSize;
        bool holdsAnything;
        bool holdsElements;
        // Where its attributes begin among those of the open elements.
        std::size_t attributes;
        // The bytes before its line began.
        std::int64_t before;
    };

    void Text(std::int64_t size);
    void SetAttribute(const char* name, const std::string& value);
    void WriteStrings(const std::vector<std::string>& strings, bool asBytes);

    // The bytes inside the root element.
    std::int64_t mSize = 0;
    // Whether the root holds elements.
    bool mHoldsElements = false;
    std::vector<Open> mOpen;
    std::vector<Attribute> mAttributes;
    std::int32_t mLargestLevel = -1;
    std::int64_t mLargest = 0;
};
