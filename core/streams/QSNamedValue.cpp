// Named values: each member of a persistent object is written and read under an element name.
#include "QSNamedValue.h"

#include "QSIStream.h"
#include "QSOStream.h"

namespace {

// Brackets typed stream calls with BeginNamedItem and EndNamedItem. Two templates hold the
// bracketing, and a macro makes a write and a read function for each kind of value, passing the
// stream call in as a lambda. A write opens its item unconditionally, while a read lets the stream
// say whether the name is there.
template <class Write>
void WriteNamed(QSOStream& stream, const std::string& name, Write write)
{
    stream.BeginNamedItem(name);
    write();
    stream.EndNamedItem();
}

template <class Read>
bool ReadNamed(QSIStream& stream, const std::string& name, Read read)
{
    // Returning here skips both the read and EndNamedItem, so an item that was not opened is not
    // closed either.
    if (!stream.BeginNamedItem(name))
        return false;
    read();
    stream.EndNamedItem();
    return true;
}

} // namespace

// The read's target type is derived from the write's parameter type: const std::string& becomes
// std::string&, so one line serves both directions.
#define QS_NAMED_VALUE(Kind, Type, Write, Read)                                                   \
    void WriteNamed##Kind(QSOStream& stream, const std::string& name, Type value)                \
    {                                                                                             \
        WriteNamed(stream, name, [&] { stream.Write(value); });                                   \
    }                                                                                             \
    bool ReadNamed##Kind(QSIStream& stream, const std::string& name, std::remove_cvref_t<Type>& value) \
    {                                                                                             \
        return ReadNamed(stream, name, [&] { stream.Read(value); });                              \
    }

// This line makes WriteNamedInt and ReadNamedInt, which call WriteInt32 and ReadInt32.
QS_NAMED_VALUE(Int, std::int32_t, WriteInt32, ReadInt32)
QS_NAMED_VALUE(Long, long, WriteLong, ReadLong)
QS_NAMED_VALUE(Int16, std::int16_t, WriteInt16, ReadInt16)
QS_NAMED_VALUE(Bool, bool, WriteBool, ReadBool)
QS_NAMED_VALUE(Char, char, WriteChar, ReadChar)
QS_NAMED_VALUE(String, const std::string&, WriteString, ReadString)
QS_NAMED_VALUE(ByteString, const std::string&, WriteByteString, ReadByteString)
QS_NAMED_VALUE(StringVector, const std::vector<std::string>&, WriteStringVector, ReadStringVector)
QS_NAMED_VALUE(Range, const QSGenericRange<int>&, WriteRange, ReadRange)
QS_NAMED_VALUE(Size, const QSSize&, WriteSize, ReadSize)
QS_NAMED_VALUE(Rect, const QSRect&, WriteRect, ReadRect)
QS_NAMED_VALUE(Point, const QSPoint&, WritePoint, ReadPoint)
QS_NAMED_VALUE(Object, const QSStreamObject&, WriteObject, ReadObject)

#undef QS_NAMED_VALUE
