// An opaque block of page-setup bytes guarded by a tag and a version, as the platform document hands it to the core.
#pragma once

#include "QSStreamObject.h"

#include <cstdint>
#include <string>

// Only a valid state (tag 0xC5C5, version 0, at least one byte) is written;
// an empty one leaves no trace in the stream. A record with a foreign tag,
// another version or no bytes is ignored when read.
class QSPageFormatState : public QSStreamObject {
public:
    static constexpr std::int32_t kTag = 50629;  // 0xC5C5

    QSPageFormatState() = default;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    bool IsValid() const;
    // Makes a valid state of the bytes (an invalid one when they are empty).
    void SetBytes(const std::string& bytes);
    const std::string& GetBytes() const { return mBytes; }
    std::int32_t GetVersion() const { return mVersion; }

private:
    std::int32_t mTag = 0;
    std::int32_t mVersion = 0;
    std::int32_t mLength = 0;
    std::string mBytes;
};
