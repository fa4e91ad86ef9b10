// The header of a stored AV document: its file type and the versions that decide how the rest is read.
#include "QSAVFileHeader.h"

#include "QSAVConstants.h"
#include "QSNamedValue.h"

// Holds the values at the head of a stored document and moves them to and from a stream by name,
// in the same order both ways. No value is checked here; judging the file type and versions is
// left to the callers. Saving starts from a freshly made header, so versions read from an older
// file are not carried into the new one.
QSAVFileHeader::QSAVFileHeader() = default;

QSAVFileHeader::~QSAVFileHeader() = default;

// Only the template flag comes from the caller; the rest are this release's constants, apart from
// the extra data location, which is set to -1.
QSAVFileHeader QSAVFileHeader::MakeCurrent(bool isStationery)
{
    QSAVFileHeader header;
    header.mFileType = kAVDocumentFileType;
    header.mCompatibleDataVersion = kAVCurrentDataVersion;
    header.mCompatibleViewVersion = kAVCurrentViewVersion;
    header.mExtraDataStartLocation = -1;
    header.mFileVersion = kAVCurrentFileVersion;
    header.mIsStationery = isStationery;
    header.mXMLVersion = kAVCurrentXMLVersion;
    return header;
}

void QSAVFileHeader::ReadFromStream(QSIStream& stream)
{
    // A number missing from the stream stays -1 in a fresh header, which passes for an old
    // version: with no view version, -1 is below 16 and IsViewVersionSupported answers true.
    ReadNamedString(stream, "FileType", mFileType);
    ReadNamedInt(stream, "CompatibleDataVersion", mCompatibleDataVersion);
    ReadNamedInt(stream, "CompatibleViewVersion", mCompatibleViewVersion);
    ReadNamedInt(stream, "ExtraDataStartLocation", mExtraDataStartLocation);
    ReadNamedInt(stream, "FileVersion", mFileVersion);
    ReadNamedBool(stream, "IsStationery", mIsStationery);
    ReadNamedInt(stream, "XMLVersion", mXMLVersion);
}

void QSAVFileHeader::WriteToStream(QSOStream& stream) const
{
    WriteNamedString(stream, "FileType", mFileType);
    WriteNamedInt(stream, "CompatibleDataVersion", mCompatibleDataVersion);
    WriteNamedInt(stream, "CompatibleViewVersion", mCompatibleViewVersion);
    WriteNamedInt(stream, "ExtraDataStartLocation", mExtraDataStartLocation);
    WriteNamedInt(stream, "FileVersion", mFileVersion);
    WriteNamedBool(stream, "IsStationery", mIsStationery);
    WriteNamedInt(stream, "XMLVersion", mXMLVersion);
}
