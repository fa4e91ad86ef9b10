// One stretch of text with uniform character attributes: its range, font description and optional embedded object.
#include "QSTextStyleRun.h"

#include "QSIStream.h"
#include "QSNamedValue.h"

#include <utility>

QSTextStyleRun::QSTextStyleRun() : QSValid(false), mStart(QSGenericRange<int>().start), mEnd(0) {}

QSTextStyleRun::QSTextStyleRun(const QSFontDesc& desc, const QSGenericRange<int>& range)
    : QSValid(true), mFontDesc(desc), mStart(range.start), mEnd(range.end)
{
}

QSTextStyleRun::QSTextStyleRun(const QSFontDesc& desc, const QSGenericRange<int>& range,
                               std::shared_ptr<QSCoreEmbeddedRef> embeddedRef)
    : QSValid(true), mFontDesc(desc), mStart(range.start), mEnd(range.end), mEmbeddedRef(std::move(embeddedRef))
{
}

QSTextStyleRun::~QSTextStyleRun() = default;

void QSTextStyleRun::SetRange(const QSGenericRange<int>& range)
{
    mStart = range.start;
    mEnd = range.end;
}

std::string QSTextStyleRun::GetEmbedType() const
{
    return mEmbeddedRef ? mEmbeddedRef->GetType() : std::string(kCoreNoEmbed);
}

bool QSTextStyleRun::IsEqual(const QSTextStyleRun& other) const
{
    return IsValid() == other.IsValid() && mFontDesc.IsEqual(other.mFontDesc) && mStart == other.mStart &&
           mEnd == other.mEnd;
}

void QSTextStyleRun::WriteToStream(QSOStream& stream) const
{
    const std::string type = GetEmbedType();
    WriteNamedRange(stream, "Range", GetRange());
    WriteNamedObject(stream, "FontDesc", mFontDesc);
    WriteNamedString(stream, "EmbedType", type);
    if (mEmbeddedRef && type != kCoreNoEmbed)
        WriteNamedObject(stream, "EmbeddedRef", *mEmbeddedRef);
}

void QSTextStyleRun::ReadFromStream(QSIStream& stream)
{
    QSGenericRange<int> range = GetRange();
    std::string type = kCoreNoEmbed;
    ReadNamedRange(stream, "Range", range);
    SetRange(range);
    ReadNamedObject(stream, "FontDesc", mFontDesc);
    ReadNamedString(stream, "EmbedType", type);
    // A plain run keeps whatever embedded object it already had.
    if (type != kCoreNoEmbed)
        ReadEmbeddedRef(stream, type);
}

namespace {

bool IsStringEmbedType(const std::string& type)
{
    return type == kCoreStringEmbed || type == kCorePageEmbed || type == kCoreDateEmbed;
}

} // namespace

void QSTextStyleRun::ReadEmbeddedRef(QSIStream& stream, const std::string& type)
{
    // Page numbers and dates travel as string references; the stored
    // reference then replaces the provisional type and data.
    if (!mEmbeddedRef) {
        if (IsStringEmbedType(type))
            mEmbeddedRef = std::make_shared<QSCoreStringEmbeddedRef>(type, kCoreStringEmbed);
        else
            mEmbeddedRef = std::make_shared<QSCoreEmbeddedRef>(kCoreNoEmbed);
    }
    ReadNamedObject(stream, "EmbeddedRef", *mEmbeddedRef);
    // The writer names the run's embed after its reference, and a reader makes the
    // kind of reference that name calls for: a reference naming another kind (or no
    // embed at all while it carries a string) would come back as something else.
    const bool carriesString = dynamic_cast<const QSCoreStringEmbeddedRef*>(mEmbeddedRef.get()) != nullptr;
    if (carriesString != IsStringEmbedType(mEmbeddedRef->GetType()))
        QSThrowCorruptedFile();
}
