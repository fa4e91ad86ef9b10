// The stored preference objects held in memory, read and written as the platform's store does.
// Header only, for test and fuzz programs that link core.
#pragma once

#include "QSPrefsDataStore.h"
#include "QSStreamObject.h"
#include "StoredBytes.h"

#include <map>
#include <string>

namespace testsupport {

// Each value is the object's binary image, framed by its length, under its tag.
class MemoryPrefsDataStore : public QSPrefsDataStore {
public:
    bool ReadObject(QSStreamObject& object, const std::string& tag) override
    {
        const auto found = mValues.find(tag);
        if (found == mValues.end() || found->second.empty())
            return false;
        ReadBinary(found->second, object);
        return true;
    }

    void WriteObject(const QSStreamObject& object, const std::string& tag) override
    {
        mValues[tag] = WriteBinary(object);
    }

    std::map<std::string, std::string> mValues;
};

} // namespace testsupport
