// Reading and writing the window-placement record.
#include "QSWindowState.h"

#include "QSIStream.h"
#include "QSOStream.h"

void QSWindowState::ReadFromStream(QSIStream& stream)
{
    // The record carries no tag or version, so this order must stay the one WriteToStream uses.
    stream.ReadRect(mRect).ReadInt32(mShowState).ReadBool(mFlag);
}

void QSWindowState::WriteToStream(QSOStream& stream) const
{
    stream.WriteRect(mRect).WriteInt32(mShowState).WriteBool(mFlag);
}
