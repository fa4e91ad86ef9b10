// The spelling data kept with one text: ranges the checker must not report again, and words to ignore.
#include "QSSpellCheckDocData.h"

#include "QSIStream.h"
#include "QSOStream.h"

QSSpellCheckDocData::QSSpellCheckDocData() : mRanges(true) {}

QSSpellCheckDocData::~QSSpellCheckDocData() = default;

void QSSpellCheckDocData::ReadFromStream(QSIStream& stream)
{
    stream.ReadObject(mRanges);
    mWords.clear();
    stream.ReadStringVector(mWords);
}

void QSSpellCheckDocData::WriteToStream(QSOStream& stream) const
{
    stream.WriteObject(mRanges);
    stream.WriteStringVector(mWords);
}
