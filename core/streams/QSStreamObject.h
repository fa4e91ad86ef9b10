// The base of every persistent object: it reads itself from an input stream and writes itself to an output stream.
#pragma once

#include <cstdint>

class QSIStream;
class QSOStream;

// One pair of routines serves every stream form: the binary streams ignore the
// names of the values and rely on their order, the XML streams make an element
// of each name.
class QSStreamObject {
public:
    QSStreamObject() = default;
    QSStreamObject(const QSStreamObject&) = default;
    QSStreamObject& operator=(const QSStreamObject&) = default;
    virtual ~QSStreamObject() = default;

    virtual void ReadFromStream(QSIStream& stream) = 0;
    virtual void WriteToStream(QSOStream& stream) const = 0;

private:
    // Kept for the layers above; the core neither reads nor changes it.
    std::int32_t mStreamObjectWord = -1;
};

// The item a stored vector or list starts from before it reads one
// (QSStreamObjectVector, QSStreamObjectList): a default-made item. A class without
// a default constructor specialises it beside its own declaration.
template <class T>
struct QSStreamItemDefault {
    static T Make() { return T{}; }
};
