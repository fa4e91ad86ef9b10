// One table of a persistent class's stored values that drives both its reading and its writing.
#pragma once

#include "QSNamedValue.h"
#include "QSStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The named-value form of each kind of member a table may hold. A type of a layer
// above adds its pair beside its own declaration (QSColor does); the table finds it
// by the member's type.
inline bool ReadStoredValue(QSIStream& s, const std::string& name, std::string& value)
{
    return ReadNamedString(s, name, value);
}
inline bool ReadStoredValue(QSIStream& s, const std::string& name, std::int32_t& value)
{
    return ReadNamedInt(s, name, value);
}
// A set of bits is stored as an int32.
inline bool ReadStoredValue(QSIStream& s, const std::string& name, std::uint32_t& value)
{
    auto stored = static_cast<std::int32_t>(value);
    const bool found = ReadNamedInt(s, name, stored);
    value = static_cast<std::uint32_t>(stored);
    return found;
}
inline bool ReadStoredValue(QSIStream& s, const std::string& name, bool& value) { return ReadNamedBool(s, name, value); }
inline bool ReadStoredValue(QSIStream& s, const std::string& name, QSStreamObject& value)
{
    return ReadNamedObject(s, name, value);
}

inline void WriteStoredValue(QSOStream& s, const std::string& name, const std::string& value)
{
    WriteNamedString(s, name, value);
}
inline void WriteStoredValue(QSOStream& s, const std::string& name, std::int32_t value) { WriteNamedInt(s, name, value); }
inline void WriteStoredValue(QSOStream& s, const std::string& name, std::uint32_t value)
{
    WriteNamedInt(s, name, static_cast<std::int32_t>(value));
}
inline void WriteStoredValue(QSOStream& s, const std::string& name, bool value) { WriteNamedBool(s, name, value); }
inline void WriteStoredValue(QSOStream& s, const std::string& name, const QSStreamObject& value)
{
    WriteNamedObject(s, name, value);
}

// One stored value of a class C: its element name and how it is read and written. The
// name is made once, with the table: a name made at each call costs more than the value
// it names, for every paragraph of a script written to the clipboard or an undo record.
template <class C>
struct QSStoredField {
    std::string name;
    bool (*read)(QSIStream&, const std::string&, C&);
    void (*write)(QSOStream&, const std::string&, const C&);
};

// The stored values of a class in their stored order.
template <class C>
using QSStoredFields = std::vector<QSStoredField<C>>;

// The field kept in Member, stored under name.
template <class C, auto Member>
QSStoredField<C> StoredField(const char* name)
{
    return {name, [](QSIStream& s, const std::string& n, C& object) { return ReadStoredValue(s, n, object.*Member); },
            [](QSOStream& s, const std::string& n, const C& object) { WriteStoredValue(s, n, object.*Member); }};
}

// A value that is absent is left as it was.
template <class C>
void ReadStoredFields(QSIStream& stream, const QSStoredFields<C>& fields, C& object)
{
    for (const QSStoredField<C>& field : fields)
        field.read(stream, field.name, object);
}

template <class C>
void WriteStoredFields(QSOStream& stream, const QSStoredFields<C>& fields, const C& object)
{
    for (const QSStoredField<C>& field : fields)
        field.write(stream, field.name, object);
}
