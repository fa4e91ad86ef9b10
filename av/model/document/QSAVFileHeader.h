// The header of a stored AV document: its file type and the versions that decide how the rest is read.
#pragma once

#include "QSStreamObject.h"

#include <cstdint>
#include <string>

// What this release writes and the newest it can read.
inline constexpr std::int32_t kAVCurrentDataVersion = 15;
inline constexpr std::int32_t kAVCurrentViewVersion = 15;
inline constexpr std::int32_t kAVCurrentFileVersion = 15;
inline constexpr std::int32_t kAVCurrentXMLVersion = 25;

class QSAVFileHeader : public QSStreamObject {
public:
    // No file type, every number -1, not a template.
    QSAVFileHeader();
    ~QSAVFileHeader() override;

    // The header this release writes, whatever was read before.
    static QSAVFileHeader MakeCurrent(bool isStationery);

    // "FileType", "CompatibleDataVersion", "CompatibleViewVersion",
    // "ExtraDataStartLocation", "FileVersion", "IsStationery", "XMLVersion";
    // an absent value keeps its default.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Layouts of a later release may not display properly.
    bool IsViewVersionSupported() const { return mCompatibleViewVersion < 16; }

    std::string GetFileType() const { return mFileType; }
    void SetFileType(const std::string& type) { mFileType = type; }
    std::int32_t GetCompatibleDataVersion() const { return mCompatibleDataVersion; }
    void SetCompatibleDataVersion(std::int32_t version) { mCompatibleDataVersion = version; }
    std::int32_t GetCompatibleViewVersion() const { return mCompatibleViewVersion; }
    void SetCompatibleViewVersion(std::int32_t version) { mCompatibleViewVersion = version; }
    std::int32_t GetFileVersion() const { return mFileVersion; }
    void SetFileVersion(std::int32_t version) { mFileVersion = version; }
    std::int32_t GetXMLVersion() const { return mXMLVersion; }
    void SetXMLVersion(std::int32_t version) { mXMLVersion = version; }
    std::int32_t GetExtraDataStartLocation() const { return mExtraDataStartLocation; }
    void SetExtraDataStartLocation(std::int32_t location) { mExtraDataStartLocation = location; }
    bool IsStationery() const { return mIsStationery; }
    void SetStationery(bool stationery) { mIsStationery = stationery; }

private:
    std::string mFileType;
    std::int32_t mCompatibleDataVersion = -1;
    std::int32_t mCompatibleViewVersion = -1;
    std::int32_t mFileVersion = -1;
    std::int32_t mXMLVersion = -1;
    std::int32_t mExtraDataStartLocation = -1;
    bool mIsStationery = false;
};
