// Named values: each member of a persistent object is written and read under an element name.
#pragma once

#include "QSGenericRange.h"
#include "QSGenericRect.h"

#include <cstdint>
#include <string>
#include <vector>

class QSIStream;
class QSOStream;
class QSStreamObject;

// A write opens the named item, writes the value and closes the item. A read
// that does not find the name leaves the value as it was (its default) and
// answers false. Binary streams ignore the names, so a class reads its
// members in the order it writes them.
void WriteNamedInt(QSOStream& stream, const std::string& name, std::int32_t value);
void WriteNamedLong(QSOStream& stream, const std::string& name, long value);
void WriteNamedInt16(QSOStream& stream, const std::string& name, std::int16_t value);
void WriteNamedBool(QSOStream& stream, const std::string& name, bool value);
void WriteNamedChar(QSOStream& stream, const std::string& name, char value);
void WriteNamedString(QSOStream& stream, const std::string& name, const std::string& value);
void WriteNamedByteString(QSOStream& stream, const std::string& name, const std::string& value);
void WriteNamedStringVector(QSOStream& stream, const std::string& name,
                            const std::vector<std::string>& value);
void WriteNamedRange(QSOStream& stream, const std::string& name, const QSGenericRange<int>& value);
void WriteNamedSize(QSOStream& stream, const std::string& name, const QSSize& value);
void WriteNamedRect(QSOStream& stream, const std::string& name, const QSRect& value);
void WriteNamedPoint(QSOStream& stream, const std::string& name, const QSPoint& value);
void WriteNamedObject(QSOStream& stream, const std::string& name, const QSStreamObject& value);

bool ReadNamedInt(QSIStream& stream, const std::string& name, std::int32_t& value);
bool ReadNamedLong(QSIStream& stream, const std::string& name, long& value);
bool ReadNamedInt16(QSIStream& stream, const std::string& name, std::int16_t& value);
bool ReadNamedBool(QSIStream& stream, const std::string& name, bool& value);
bool ReadNamedChar(QSIStream& stream, const std::string& name, char& value);
bool ReadNamedString(QSIStream& stream, const std::string& name, std::string& value);
bool ReadNamedByteString(QSIStream& stream, const std::string& name, std::string& value);
bool ReadNamedStringVector(QSIStream& stream, const std::string& name, std::vector<std::string>& value);
bool ReadNamedRange(QSIStream& stream, const std::string& name, QSGenericRange<int>& value);
bool ReadNamedSize(QSIStream& stream, const std::string& name, QSSize& value);
bool ReadNamedRect(QSIStream& stream, const std::string& name, QSRect& value);
bool ReadNamedPoint(QSIStream& stream, const std::string& name, QSPoint& value);
bool ReadNamedObject(QSIStream& stream, const std::string& name, QSStreamObject& value);
