// The input stream that reads persistent objects back from XML: each named value is found as an element.
#pragma once

#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSXML.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSCompactXML;
struct QSXMLNode;

namespace qsxml_detail {
// A stream parsed as it is read has no bytes of its own to stand on.
struct NoBytes {
    QSMemObject memory;
};
} // namespace qsxml_detail

// Parses the memory object when made; malformed input throws QSXMLException
// ("Corrupted file"); the parse tells the progress, when given, how many of the
// bytes it has taken in, as it goes, and the watch of each element it meets
// (QSXML::Parse: what either throws ends the parse and is thrown from here).
// Each level of nesting remembers the element read last,
// so members are found in any order and in-order reading costs one sibling
// step each. A name is only ever looked for among the children of the
// element being read, never inside a nested object.
//
// Made over a reader of pieces, the stream parses as it is read: a name is
// looked for as far into the document as it must, and what the readers are
// done with goes (the items of a stored sequence once each is read, a
// sequence's element once it is read whole, with all of it the parse meets
// later), so that a document is never held whole, nor its tree. What a whole
// parse finds first (damage, a refusal of the watch) may then come out of
// any reading, or of EndReading, which the readers call before they change
// anything; a reading that failed asks EndReading before it gives up, so
// that the document's own failure comes first, as it did.
class QSXMLIStream : private qsxml_detail::NoBytes, public QSIStream {
public:
    explicit QSXMLIStream(QSMemObject& memory, const QSXML::ParseProgress& progress = {},
                          const QSXML::ElementWatch& watch = {});
    QSXMLIStream(QSXML::ReadPiece read, QSXML::ParseProgress progress, QSXML::ElementWatch watch,
                 QSXML::GrowthWatch growth = {});
    ~QSXMLIStream() override;

    // Element nodes in the tree.
    std::int32_t CountElements() const;

    // A value is absent when its look-up fails, never because the bytes ran out: a stream parsed as
    // it is read stands on no bytes of its own, and reads on as one parsed whole does.
    bool CanRead() const override;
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
    // Parses what is left of a document read as it is parsed, and throws
    // what a whole parse would have thrown before any reading: damage, what
    // the watch or the progress threw, a sequence's count that disagrees
    // with its items ("Corrupted file").
    void EndReading() override;

private:
    struct Level {
        QSXMLNode* node;
        bool open;
        // An item of the sequence whose items are at this level ...
        bool item = false;
        // ... read whole: it goes once the reading moves on from it.
        bool read = false;
    };
    // A sequence being read as it is parsed: its count is checked against its
    // element's children once the parse has met them all.
    struct Sequence {
        QSXMLNode* element;
        // The level of the element's children among the levels.
        std::size_t level;
        std::string prefix;
        std::int32_t count;
        bool checked = false;
    };

    void ReadStrings(std::vector<std::string>& strings, bool asBytes);
    std::int32_t ReadAttribute(const char* name) const;
    void CountNamedItem();
    // Checks the sequences whose elements the parse has met whole.
    void CheckWholeSequences();
    // Whether the element being read begins an item of the sequence whose children are at this level.
    bool IsSequenceItem(std::size_t level, const std::string& name) const;

    std::unique_ptr<QSXML> mXML;
    // The tree, when it is parsed as it is read.
    QSCompactXML* mStreamed = nullptr;
    std::deque<Level> mLevels;
    std::vector<Sequence> mSequences;
};
