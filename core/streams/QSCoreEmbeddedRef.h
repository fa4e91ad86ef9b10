// The persistent references that carry an embed (picture, string, page number, date) through a style run.
#pragma once

#include "QSStreamObject.h"

#include <string>

// Embed type names.
inline constexpr const char* kCoreNoEmbed = "Core No Embed";
inline constexpr const char* kCorePictureEmbed = "Core Picture Embed";
inline constexpr const char* kCoreStringEmbed = "Core String Embed";
inline constexpr const char* kCorePageEmbed = "Core Page Embed";
inline constexpr const char* kCoreDateEmbed = "Core Date Embed";

// Stored as "Type".
class QSCoreEmbeddedRef : public QSStreamObject {
public:
    explicit QSCoreEmbeddedRef(const std::string& type);
    ~QSCoreEmbeddedRef() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    const std::string& GetType() const { return mType; }

private:
    std::string mType;
};

// Stored as "Type" then "Data".
class QSCoreStringEmbeddedRef : public QSCoreEmbeddedRef {
public:
    QSCoreStringEmbeddedRef(const std::string& data, const std::string& type);
    ~QSCoreStringEmbeddedRef() override;

    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    const std::string& GetData() const { return mData; }

private:
    std::string mData;
};
