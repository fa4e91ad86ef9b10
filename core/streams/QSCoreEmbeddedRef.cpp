// The persistent references that carry an embed (picture, string, page number, date) through a style run.
#include "QSCoreEmbeddedRef.h"

#include "QSNamedValue.h"

// Stores an embed's type name, and for a string reference its data too, as named strings; the
// derived class calls the base first in both directions.
QSCoreEmbeddedRef::QSCoreEmbeddedRef(const std::string& type) : mType(type) {}

QSCoreEmbeddedRef::~QSCoreEmbeddedRef() = default;

void QSCoreEmbeddedRef::ReadFromStream(QSIStream& stream) { ReadNamedString(stream, "Type", mType); }

void QSCoreEmbeddedRef::WriteToStream(QSOStream& stream) const { WriteNamedString(stream, "Type", mType); }

QSCoreStringEmbeddedRef::QSCoreStringEmbeddedRef(const std::string& data, const std::string& type)
    : QSCoreEmbeddedRef(type), mData(data)
{
}

QSCoreStringEmbeddedRef::~QSCoreStringEmbeddedRef() = default;

void QSCoreStringEmbeddedRef::ReadFromStream(QSIStream& stream)
{
    // Type has to be read before Data, the order WriteToStream stores them in, because binary
    // streams ignore the names.
    QSCoreEmbeddedRef::ReadFromStream(stream);
    ReadNamedString(stream, "Data", mData);
}

void QSCoreStringEmbeddedRef::WriteToStream(QSOStream& stream) const
{
    QSCoreEmbeddedRef::WriteToStream(stream);
    WriteNamedString(stream, "Data", mData);
}
