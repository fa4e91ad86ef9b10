// The stored preference objects held in memory, read and written as the platform's store does.
// Header only, for test and fuzz programs that link core.
#pragma once

#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSPrefsDataStore.h"
#include "QSStreamObject.h"

#include <cstdint>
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
        QSMemObject memory;
        memory.Write(found->second.data(), static_cast<std::int32_t>(found->second.size()));
        memory.SetPosition(0);
        QSIStream in(memory);
        in.ReadObject(object);
        return true;
    }

    void WriteObject(const QSStreamObject& object, const std::string& tag) override
    {
        QSMemObject memory;
        {
            QSOStream out(memory);
            out.WriteObject(object);
        }
        mValues[tag] = std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
    }

    std::map<std::string, std::string> mValues;
};

} // namespace testsupport
