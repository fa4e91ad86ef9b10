// The stored objects that an engine embed item carries: the plain embedded reference and the string embed (text, page number, date).
#include "QSEmbeddedRef.h"

#include "QSCoreEmbeddedRef.h"
#include "QSException.h"
#include "QSGraphics.h"
#include "QSIStream.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStringUtils.h"
#include "QSStyledWrapper.h"
#include "TeEmbeds.h"

namespace {

// Types from 7 on store a second value.
constexpr std::int32_t kFirstTypeWithSecondValue = 7;

// The low half of an item's type word is its kind.
constexpr std::uint32_t kEmbedKindMask = 0xFFFF;

// Only application-data items hold a handle in their data word; in the engine's own kinds that
// word is a plain value, read from the file as it stood.
TeMemHandle DataOf(const TeEmbedItem* item)
{
    if (!item || (item->typeWord & kEmbedKindMask) != static_cast<std::uint32_t>(kTeEmbedAppData))
        return kTeNullHandle;
    return static_cast<TeMemHandle>(item->data);
}

} // namespace

QSEmbeddedRef::QSEmbeddedRef(std::int32_t type, std::int32_t firstValue, std::int32_t secondValue)
    : mType(type), mFirstValue(firstValue), mSecondValue(secondValue)
{
}

QSEmbeddedRef::QSEmbeddedRef(const TeEmbedItem* item) { ReadFromItem(item); }

QSEmbeddedRef::QSEmbeddedRef(TeMemHandle item) : mItem(item) { ReloadFromItem(); }

QSEmbeddedRef::~QSEmbeddedRef() = default;

void QSEmbeddedRef::ReadFromStream(QSIStream& stream)
{
    stream.ReadInt32(mType);
    stream.ReadInt32(mFirstValue);
    if (mType >= kFirstTypeWithSecondValue)
        stream.ReadInt32(mSecondValue);
}

void QSEmbeddedRef::WriteToStream(QSOStream& stream) const
{
    stream.WriteInt32(mType);
    stream.WriteInt32(mFirstValue);
    if (mType >= kFirstTypeWithSecondValue)
        stream.WriteInt32(mSecondValue);
}

QSSize QSEmbeddedRef::MeasureEmbed(QSGraphics&) { return QSSize(0, 0); }

void QSEmbeddedRef::DrawEmbed(QSGraphics&, const QSRect&) {}

std::int32_t QSEmbeddedRef::GetEmbedDescent(QSGraphics& graphics) { return MeasureEmbed(graphics).height / 5; }

void QSEmbeddedRef::ReloadFromItem()
{
    if (!mItem)
        return;
    const auto* item = static_cast<const TeEmbedItem*>(te_lock_memory(mItem));
    try {
        ReadFromItem(item);
    } catch (...) {
        te_unlock_memory(mItem);
        throw;
    }
    te_unlock_memory(mItem);
}

// Item data comes from stored documents and clipboard scraps: what cannot be read
// whole leaves the members as they were, since this runs inside engine callbacks.
void QSEmbeddedRef::ReadFromItem(const TeEmbedItem* item)
{
    const TeMemHandle data = DataOf(item);
    if (!data)
        return;
    try {
        ReadObjectFromEngineMemory(*this, data);
    } catch (const QSException&) {
    }
}

QSStyledTextStringEmbed::QSStyledTextStringEmbed(const std::string& data, const std::string& subType,
                                                 const QSFontDesc& font)
    : QSEmbeddedRef(kStringEmbedType, 0, 0), mData(data), mSubType(subType), mFontDesc(font)
{
}

QSStyledTextStringEmbed::QSStyledTextStringEmbed(const TeEmbedItem* item) : QSEmbeddedRef(kStringEmbedType, 0, 0)
{
    ReadFromItem(item);
}

QSStyledTextStringEmbed::QSStyledTextStringEmbed(TeMemHandle item) : QSEmbeddedRef(kStringEmbedType, 0, 0)
{
    if (!item)
        return;
    const auto* locked = static_cast<const TeEmbedItem*>(te_lock_memory(item));
    ReadFromItem(locked);
    te_unlock_memory(item);
}

QSStyledTextStringEmbed::~QSStyledTextStringEmbed() = default;

void QSStyledTextStringEmbed::ReadFromStream(QSIStream& stream)
{
    QSEmbeddedRef::ReadFromStream(stream);
    ReadNamedString(stream, "Data", mData);
    ReadNamedString(stream, "SubType", mSubType);
    ReadNamedObject(stream, "FontDesc", mFontDesc);
}

void QSStyledTextStringEmbed::WriteToStream(QSOStream& stream) const
{
    QSEmbeddedRef::WriteToStream(stream);
    WriteNamedString(stream, "Data", mData);
    WriteNamedString(stream, "SubType", mSubType);
    WriteNamedObject(stream, "FontDesc", mFontDesc);
}

QSSize QSStyledTextStringEmbed::MeasureEmbed(QSGraphics& graphics)
{
    const QSSize size = graphics.MeasureText(mData, mFontDesc);
    return QSSize(size.width + 3, size.height + 1);
}

std::int32_t QSStyledTextStringEmbed::GetEmbedDescent(QSGraphics& graphics)
{
    return graphics.GetFontMetrics(mFontDesc).descent;
}

std::string QSStyledTextStringEmbed::GetShownText() const
{
    return mSubType == kCoreDateEmbed ? GetCurrentDateString() : mData;
}
