// The stored view record of one editing window: how its frame was shown, where, which format and at what zoom.
#include "QSAVWindowData.h"

#include "QSNamedValue.h"

QSAVWindowData::QSAVWindowData() = default;

QSAVWindowData::~QSAVWindowData() = default;

void QSAVWindowData::ReadFromStream(QSIStream& stream)
{
    ReadNamedInt(stream, "Mode", mMode);
    ReadNamedRect(stream, "Location", mLocation);
    ReadNamedString(stream, "ViewName", mViewName);
    ReadNamedInt(stream, "ScaleFactor", mScaleFactor);
    ReadNamedInt(stream, "Compatibility", mCompatibility);
    ReadNamedString(stream, "PlatformData", mPlatformData);
}

void QSAVWindowData::WriteToStream(QSOStream& stream) const
{
    WriteNamedInt(stream, "Mode", mMode);
    WriteNamedRect(stream, "Location", mLocation);
    WriteNamedString(stream, "ViewName", mViewName);
    WriteNamedInt(stream, "ScaleFactor", mScaleFactor);
    WriteNamedInt(stream, "Compatibility", mCompatibility);
    WriteNamedString(stream, "PlatformData", mPlatformData);
}
