// What a styled text stores after its engine document: its two text colours, page placement, line-height adjustment and spelling data.
#include "QSStyledData.h"

#include "QSIStream.h"
#include "QSOStream.h"

namespace {

// The classic button-shadow grey.
constexpr QSColorRef kMarksGrey = 0x808080;

} // namespace

// Both colours are stored with the text, so neither comes from the writer's desktop
// theme: a stored text looks and prints the same everywhere.
QSStyledData::QSStyledData() : textColor(QSColor::Black()), drawTextColor(QSColor::FromColorRef(kMarksGrey)) {}

QSStyledData::~QSStyledData() = default;

void QSStyledData::ReadFromStream(QSIStream& stream)
{
    ReadColor(stream, textColor);
    ReadColor(stream, drawTextColor);
    stream.ReadBool(fitPageToSurface);
    stream.ReadBool(centrePage);
    stream.ReadInt32(lineHeightAdjustment);
    stream.ReadObject(spelling);
    stream.ReadBool(spare);
}

void QSStyledData::WriteToStream(QSOStream& stream) const
{
    WriteColor(stream, textColor);
    WriteColor(stream, drawTextColor);
    stream.WriteBool(fitPageToSurface);
    stream.WriteBool(centrePage);
    stream.WriteInt32(lineHeightAdjustment);
    stream.WriteObject(spelling);
    stream.WriteBool(spare);
}
