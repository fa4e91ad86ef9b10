// Reading and writing the page-format record.
#include "QSPageFormatState.h"

#include "QSIStream.h"
#include "QSOStream.h"

bool QSPageFormatState::IsValid() const
{
    return mTag == kTag && mVersion == 0 && mLength > 0 && mBytes.size() == static_cast<std::size_t>(mLength);
}

void QSPageFormatState::SetBytes(const std::string& bytes)
{
    mBytes = bytes;
    mLength = static_cast<std::int32_t>(bytes.size());
    mVersion = 0;
    mTag = bytes.empty() ? 0 : kTag;
}

void QSPageFormatState::ReadFromStream(QSIStream& stream)
{
    std::int32_t tag = 0;
    stream.ReadInt32(tag);
    if (tag != kTag)
        return;
    std::int32_t version = 0, length = 0;
    stream.ReadInt32(version).ReadInt32(length);
    if (version != 0 || length <= 0) {
        // The tag keeps its earlier value, so the state stays invalid unless it
        // was valid; the version or length read makes it invalid now.
        mVersion = version;
        mLength = length;
        return;
    }
    // The length is outside input: it must fit in what the record holds.
    stream.CheckItemCount(length, 1);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    stream.ReadBytes(bytes.data(), length);
    mBytes = std::move(bytes);
    mVersion = version;
    mLength = length;
    mTag = kTag;
}

void QSPageFormatState::WriteToStream(QSOStream& stream) const
{
    if (!IsValid())
        return;
    stream.WriteInt32(kTag).WriteInt32(mVersion).WriteInt32(mLength);
    stream.WriteBytes(mBytes.data(), mLength);
}
