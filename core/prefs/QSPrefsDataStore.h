// The store of whole persistent objects kept among the preferences under four-character tags.
#pragma once

#include "QSAbstractSingleton.h"

#include <string>

class QSStreamObject;

// Made by the platform layer before the main work starts.
class QSPrefsDataStore : public QSAbstractSingleton<QSPrefsDataStore> {
public:
    ~QSPrefsDataStore() override;

    // True when a non-empty value of the tag was found and the object read
    // from it; the object keeps its values for what the value lacks. A damaged
    // value throws the binary stream's "Corrupted file".
    virtual bool ReadObject(QSStreamObject& object, const std::string& tag) = 0;
    // Replaces the value of the tag with the object's image.
    virtual void WriteObject(const QSStreamObject& object, const std::string& tag) = 0;
};

// Reads a stored object for a start-up or a shut-down path that must not
// fail: a damaged value (or no data store) answers false instead of throwing.
// The object may then hold part of the damaged value, so the caller puts its
// defaults back; the next write replaces the value.
bool TryReadStoredObject(QSStreamObject& object, const std::string& tag);
