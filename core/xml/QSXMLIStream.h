// The input stream that reads persistent objects back from XML: each named value is found as an element.
#pragma once

#include "QSIStream.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QSXML;
struct QSXMLNode;

// Parses the memory object when made; malformed input throws QSXMLException
// ("Corrupted file"); the parse tells the progress, when given, how many of the
// bytes it has taken in, as it goes, and the watch of each element it meets
// (QSXML::Parse: what either throws ends the parse and is thrown from here).
// Each level of nesting remembers the element read last,
// so members are found in any order and in-order reading costs one sibling
// step each. A name is only ever looked for among the children of the
// element being read, never inside a nested object.
class QSXMLIStream : public QSIStream {
public:
    explicit QSXMLIStream(QSMemObject& memory, const std::function<void(std::int64_t bytesParsed)>& progress = {},
                          const std::function<void(std::int32_t depth, const std::string& name)>& watch = {});
    ~QSXMLIStream() override;

    // Element nodes in the tree; the openers use it as the range of their progress.
    std::int32_t CountElements() const;

    QSIStream& ReadObject(QSStreamObject& object) override;
    QSIStream& ReadBlock(QSOStream& target) override;
    QSIStream& ReadRange(QSGenericRange<int>& range) override;
    QSIStream& ReadSize(QSSize& size) override;
    QSIStream& ReadRect(QSRect& rect) override;
    QSIStream& ReadPoint(QSPoint& point) override;
    QSIStream& ReadStringVector(std::vector<std::string>& strings) override;
    QSIStream& ReadByteStringVector(std::vector<std::string>& strings) override;
    QSIStream& ReadByteString(std::string& bytes) override;
    QSIStream& ReadString(std::string& text) override;
    QSIStream& ReadBool(bool& value) override;
    QSIStream& ReadInt32(std::int32_t& value) override;
    QSIStream& ReadLong(long& value) override;
    QSIStream& ReadInt16(std::int16_t& value) override;
    QSIStream& ReadChar(char& value) override;
    bool BeginNamedItem(const std::string& name) override;
    void EndNamedItem() override;
    // A stored count larger than the elements that could hold its items is "Corrupted file".
    void CheckItemCount(std::int32_t count, std::int32_t minItemBytes) override;
    // So is a sequence's count smaller than the items stored beside it: what
    // it declares disagrees with what it holds.
    void CheckSequenceCount(std::int32_t count, std::int32_t minItemBytes, const std::string& itemPrefix) override;

private:
    struct Level {
        QSXMLNode* node;
        bool open;
    };

    void ReadStrings(std::vector<std::string>& strings, bool asBytes);
    std::int32_t ReadAttribute(const char* name) const;
    void CountNamedItem();

    std::unique_ptr<QSXML> mXML;
    std::deque<Level> mLevels;
};
