// Stored preference objects through the registry stream and the binary streams.
#include "QWPrefsDataStore.h"

#include "QSIStream.h"
#include "QSOStream.h"
#include "QWRegistryStreamIMP.h"

QWPrefsDataStore::~QWPrefsDataStore() = default;

bool QWPrefsDataStore::ReadObject(QSStreamObject& object, const std::string& tag)
{
    QWRegistryStreamIMP value(tag);
    if (value.GetSize() <= 0)
        return false;
    QSIStream stream(value);
    stream.ReadObject(object);
    return true;
}

void QWPrefsDataStore::WriteObject(const QSStreamObject& object, const std::string& tag)
{
    QWRegistryStreamIMP value(tag);
    {
        QSOStream stream(value);
        stream.WriteObject(object);
    }
    // The value reaches the store when the registry stream is destroyed.
}
