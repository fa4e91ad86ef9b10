// The input stream that reads persistent objects back from XML: each named value is found as an element.
#include "QSXMLIStream.h"

#include "QSDecimalText.h"
#include "QSMemObject.h"
#include "QSMessage.h"
#include "QSStreamObject.h"
#include "QSXML.h"
#include "QSXMLFactory.h"

namespace {

// Named items read by every XML input stream of the process; every 25th
// advances the reading progress.
std::int32_t gNamedItemCount = 0;
constexpr std::int32_t kProgressStep = 25;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string FromHexText(const std::string& text)
{
    if (text.size() % 2 != 0)
        QSThrowCorruptedFile();
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            QSThrowCorruptedFile();
        bytes.push_back(static_cast<char>((high << 4) | low));
    }
    return bytes;
}

} // namespace

QSXMLIStream::QSXMLIStream(QSMemObject& memory, const std::function<void(std::int64_t)>& progress,
                           const std::function<void(std::int32_t, const std::string&)>& watch)
    : QSIStream(memory), mXML(QSXMLFactory::Get().NewXML())
{
    mXML->Parse(memory, progress, watch);
}

QSXMLIStream::~QSXMLIStream() = default;

std::int32_t QSXMLIStream::CountElements() const { return mXML->CountElements(); }

void QSXMLIStream::CountNamedItem()
{
    gNamedItemCount = (gNamedItemCount + 1) % kProgressStep;
    if (gNamedItemCount != 0)
        return;
    QSProgressMessages::QSIncrementProgressMessage message(kProgressStep, std::string());
    QSProgressMessages::PostStep(message);
}

bool QSXMLIStream::BeginNamedItem(const std::string& name)
{
    CountNamedItem();
    if (!mLevels.empty() && !mLevels.back().open) {
        QSXMLNode* saved = mXML->GetCurrentNode();
        mXML->SetCurrentNode(mLevels.back().node);
        if (mXML->FindSibling(name)) {
            mLevels.back() = Level{mXML->GetCurrentNode(), true};
            return true;
        }
        mXML->SetCurrentNode(saved);
    }
    if (!mXML->FindChild(name))
        return false;
    mLevels.push_back(Level{mXML->GetCurrentNode(), true});
    return true;
}

void QSXMLIStream::EndNamedItem()
{
    mXML->MoveToParent();
    if (mLevels.empty())
        return;
    if (!mLevels.back().open) {
        mLevels.pop_back();
        if (mLevels.empty())
            return;
    }
    mLevels.back().open = false;
}

void QSXMLIStream::CheckItemCount(std::int32_t count, std::int32_t)
{
    if (count < 0 || count > mXML->CountChildElements())
        QSThrowCorruptedFile();
}

void QSXMLIStream::CheckSequenceCount(std::int32_t count, std::int32_t minItemBytes, const std::string& itemPrefix)
{
    CheckItemCount(count, minItemBytes);
    // Items the count leaves out (3.3 million under a count of 19 were built into the tree and never read).
    if (mXML->CountChildElementsNamed(itemPrefix) > count)
        QSThrowCorruptedFile();
}

QSIStream& QSXMLIStream::ReadObject(QSStreamObject& object)
{
    object.ReadFromStream(*this);
    return *this;
}

QSIStream& QSXMLIStream::ReadBlock(QSOStream&) { return *this; }

std::int32_t QSXMLIStream::ReadAttribute(const char* name) const
{
    return ParseLeadingInt32(mXML->GetAttribute(name)).value_or(-1);
}

QSIStream& QSXMLIStream::ReadRange(QSGenericRange<int>& range)
{
    range = QSGenericRange<int>(ReadAttribute("Start"), ReadAttribute("End"));
    return *this;
}

QSIStream& QSXMLIStream::ReadSize(QSSize& size)
{
    size = QSSize(ReadAttribute("Width"), ReadAttribute("Height"));
    return *this;
}

QSIStream& QSXMLIStream::ReadRect(QSRect& rect)
{
    rect = QSRect(ReadAttribute("Left"), ReadAttribute("Top"), ReadAttribute("Width"),
                  ReadAttribute("Height"));
    return *this;
}

QSIStream& QSXMLIStream::ReadPoint(QSPoint& point)
{
    point = QSPoint(ReadAttribute("X"), ReadAttribute("Y"));
    return *this;
}

void QSXMLIStream::ReadStrings(std::vector<std::string>& strings, bool asBytes)
{
    QSXMLNode* container = mXML->GetCurrentNode();
    // The items are siblings of "Size"; there cannot be more than those.
    const std::int32_t elements = mXML->CountChildElements();
    if (!mXML->FindChild("Size"))
        return;
    const std::int32_t count = ParseLeadingInt32(mXML->GetText()).value_or(0);
    if (count < 0 || count > elements)
        QSThrowCorruptedFile();
    strings.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        if (!mXML->FindSibling("String" + std::to_string(i)))
            continue;
        if (!asBytes)
            strings.push_back(mXML->GetText());
        else if (mXML->GetAttribute("Encoding") == "hex")
            strings.push_back(FromHexText(mXML->GetText()));
    }
    // Back on the vector's own element, so the names after it are found from there.
    mXML->SetCurrentNode(container);
}

QSIStream& QSXMLIStream::ReadStringVector(std::vector<std::string>& strings)
{
    ReadStrings(strings, false);
    return *this;
}

QSIStream& QSXMLIStream::ReadByteStringVector(std::vector<std::string>& strings)
{
    ReadStrings(strings, true);
    return *this;
}

QSIStream& QSXMLIStream::ReadByteString(std::string& bytes)
{
    // Only stored bytes are read: an element without the marker comes from a
    // writer that dropped them, and the reader keeps its default.
    if (mXML->GetAttribute("Encoding") == "hex")
        bytes = FromHexText(mXML->GetText());
    return *this;
}

QSIStream& QSXMLIStream::ReadString(std::string& text)
{
    text = mXML->GetText();
    return *this;
}

QSIStream& QSXMLIStream::ReadBool(bool& value)
{
    value = mXML->GetText() == "true";
    return *this;
}

QSIStream& QSXMLIStream::ReadInt32(std::int32_t& value)
{
    value = ParseLeadingInt32(mXML->GetText()).value_or(0);
    return *this;
}

QSIStream& QSXMLIStream::ReadLong(long& value)
{
    value = ParseLeadingInt32(mXML->GetText()).value_or(0);
    return *this;
}

QSIStream& QSXMLIStream::ReadInt16(std::int16_t& value)
{
    value = static_cast<std::int16_t>(ParseLeadingInt32(mXML->GetText()).value_or(0));
    return *this;
}

QSIStream& QSXMLIStream::ReadChar(char& value)
{
    const std::string text = mXML->GetText();
    if (!text.empty())
        value = text[0];
    return *this;
}
