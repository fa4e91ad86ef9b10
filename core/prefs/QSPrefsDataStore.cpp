// The preferences data store interface and its guarded read.
#include "QSPrefsDataStore.h"

#include "QSException.h"

QSPrefsDataStore::~QSPrefsDataStore() = default;

bool TryReadStoredObject(QSStreamObject& object, const std::string& tag)
{
    QSPrefsDataStore* store = QSPrefsDataStore::GetInstance();
    if (!store)
        return false;
    try {
        return store->ReadObject(object, tag);
    } catch (const QSException&) {
        return false;
    }
}
