// The area of the page header or the page footer: which element it shows and its font.
#pragma once

#include "QSAVContainerSpec.h"
#include "QSFontSpec.h"

#include <string>

inline constexpr const char kAVHeaderFooterSpecTypeName[] = "QSAVHeaderFooterContainerSpec";
// The tallest header or footer the fields let a writer make, in points.
inline constexpr std::int32_t kAVMaxHeaderFooterHeight = 100;

class QSAVHeaderFooterContainerSpec : public QSAVContainerSpec {
public:
    // No ID, the default font.
    QSAVHeaderFooterContainerSpec();
    ~QSAVHeaderFooterContainerSpec() override;

    // The base values, "ID", "FontSpec". After reading, the font name is
    // replaced by the installed font to use for it, and a location taller
    // than the fields allow is cut to that height.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Field identifier 4 for the page header "QSHDR", 5 for any other ID.
    void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker) override;

    std::string GetID() const { return mID; }
    void SetID(const std::string& id) { mID = id; }
    QSFontSpec GetFontSpec() const { return mFontSpec; }
    void SetFontSpec(const QSFontSpec& spec) { mFontSpec = spec; }

private:
    std::string mID;
    QSFontSpec mFontSpec;
};
