// The area of the page header or the page footer: which element it shows and its font.
#include "QSAVHeaderFooterContainerSpec.h"

#include "QSAVConstants.h"
#include "QSAVFieldRules.h"
#include "QSAVFontDefaults.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSNamedValue.h"

#include <algorithm>

namespace {

QSRect CappedHeight(QSRect location)
{
    location.height = std::min(location.height, kAVMaxHeaderFooterHeight);
    return location;
}

} // namespace

QSAVHeaderFooterContainerSpec::QSAVHeaderFooterContainerSpec() : mFontSpec(MakeDefaultAVFontSpec())
{
    SetTypeName(kAVHeaderFooterSpecTypeName);
}

QSAVHeaderFooterContainerSpec::~QSAVHeaderFooterContainerSpec() = default;

void QSAVHeaderFooterContainerSpec::ReadFromStream(QSIStream& stream)
{
    QSAVContainerSpec::ReadFromStream(stream);
    ReadNamedString(stream, "ID", mID);
    ReadNamedObject(stream, "FontSpec", mFontSpec);
    mFontSpec.SetName(MapStoredFontName(mFontSpec.GetName()));
    // Typing and pasting keep a header within 100 points; a taller stored one
    // would leave the body too little room.
    StoreLocations(CappedHeight(GetFirstPageLocation()), CappedHeight(GetOtherPageLocation()));
}

void QSAVHeaderFooterContainerSpec::WriteToStream(QSOStream& stream) const
{
    QSAVContainerSpec::WriteToStream(stream);
    WriteNamedString(stream, "ID", mID);
    WriteNamedObject(stream, "FontSpec", mFontSpec);
}

void QSAVHeaderFooterContainerSpec::CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker)
{
    if (!AdmitsPage(pageIndex))
        return;
    maker.MakeHeaderFooterField(*this, mID == kAVElementHeader ? kAVFieldHeader : kAVFieldFooter);
}
