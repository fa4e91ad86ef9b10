// The input stream that reads persistent objects back from XML: each named value is found as an element.
#include "QSXMLIStream.h"

#include "QSCompactXML.h"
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

QSXMLIStream::QSXMLIStream(QSMemObject& memory, const QSXML::ParseProgress& progress, const QSXML::ElementWatch& watch)
    : QSIStream(memory), mXML(QSXMLFactory::Get().NewXML())
{
    mXML->Parse(memory, progress, watch);
}

QSXMLIStream::QSXMLIStream(QSXML::ReadPiece read, QSXML::ParseProgress progress, QSXML::ElementWatch watch,
                           QSXML::GrowthWatch growth)
    : QSIStream(NoBytes::memory)
{
    auto tree = std::make_unique<QSCompactXML>();
    tree->ParseAsRead(std::move(read), std::move(progress), std::move(watch), std::move(growth));
    mStreamed = tree.get();
    mXML = std::move(tree);
}

QSXMLIStream::~QSXMLIStream() = default;

bool QSXMLIStream::CanRead() const { return mStreamed || QSIStream::CanRead(); }

std::int32_t QSXMLIStream::CountElements() const { return mXML->CountElements(); }

void QSXMLIStream::CountNamedItem()
{
    gNamedItemCount = (gNamedItemCount + 1) % kProgressStep;
    if (gNamedItemCount != 0)
        return;
    QSProgressMessages::QSIncrementProgressMessage message(kProgressStep, std::string());
    QSProgressMessages::PostStep(message);
}

bool QSXMLIStream::IsSequenceItem(std::size_t level, const std::string& name) const
{
    return mStreamed && !mSequences.empty() && mSequences.back().level == level &&
           name.starts_with(mSequences.back().prefix);
}

bool QSXMLIStream::BeginNamedItem(const std::string& name)
{
    CountNamedItem();
    if (!mLevels.empty() && !mLevels.back().open) {
        QSXMLNode* saved = mXML->GetCurrentNode();
        Level& level = mLevels.back();
        mXML->SetCurrentNode(level.node);
        if (mXML->FindSibling(name)) {
            QSXMLNode* found = mXML->GetCurrentNode();
            // An item read whole is never looked for again: it goes once the reading has moved on from it.
            if (level.read && found != level.node)
                mStreamed->Remove(level.node);
            level = Level{found, true};
            level.item = IsSequenceItem(mLevels.size() - 1, name);
            return true;
        }
        mXML->SetCurrentNode(saved);
    }
    if (!mXML->FindChild(name)) {
        // The search has met the end of the element being read.
        CheckWholeSequences();
        return false;
    }
    mLevels.push_back(Level{mXML->GetCurrentNode(), true});
    mLevels.back().item = IsSequenceItem(mLevels.size() - 1, name);
    return true;
}

void QSXMLIStream::EndNamedItem()
{
    QSXMLNode* ended = mXML->GetCurrentNode();
    mXML->MoveToParent();
    if (mLevels.empty())
        return;
    if (!mLevels.back().open) {
        mLevels.pop_back();
        if (mLevels.empty())
            return;
    }
    mLevels.back().open = false;
    if (!mStreamed || mLevels.back().node != ended)
        return;
    // A sequence read to its end: it keeps nothing more, and its count is checked once the parse has met all it holds.
    if (!mSequences.empty() && mSequences.back().element == ended) {
        mStreamed->Forget(ended);
        mStreamed->ParseUntilWhole(ended);
        CheckWholeSequences();
        mSequences.pop_back();
    }
    if (mLevels.back().item) {
        mStreamed->Forget(ended);
        mLevels.back().read = true;
    }
}

void QSXMLIStream::CheckItemCount(std::int32_t count, std::int32_t)
{
    if (count < 0 || count > mXML->CountChildElements())
        QSThrowCorruptedFile();
}

void QSXMLIStream::CheckSequenceCount(std::int32_t count, std::int32_t minItemBytes, const std::string& itemPrefix)
{
    QSXMLNode* element = mXML->GetCurrentNode();
    if (!mStreamed || mStreamed->IsWhole(element)) {
        CheckItemCount(count, minItemBytes);
        // Items the count leaves out (3.3 million under a count of 19 were built into the tree and never read).
        if (mXML->CountChildElementsNamed(itemPrefix) > count)
            QSThrowCorruptedFile();
        return;
    }
    if (count < 0)
        QSThrowCorruptedFile();
    // The items are children of the element; they come at the level after the one being read
    // (the count's), or at a new one when the count was not among them.
    const std::size_t level = mLevels.empty() ? 0 : mLevels.back().open ? mLevels.size() : mLevels.size() - 1;
    mStreamed->CountChildren(element, itemPrefix);
    mSequences.push_back(Sequence{element, level, itemPrefix, count});
}

void QSXMLIStream::CheckWholeSequences()
{
    for (Sequence& sequence : mSequences) {
        if (sequence.checked || !mStreamed->IsWhole(sequence.element))
            continue;
        sequence.checked = true;
        const QSCompactXML::ChildCount counted = mStreamed->CountedChildren(sequence.element);
        if (sequence.count > counted.elements || counted.named > sequence.count)
            QSThrowCorruptedFile();
    }
}

void QSXMLIStream::EndReading()
{
    if (!mStreamed)
        return;
    mStreamed->ParseRest();
    CheckWholeSequences();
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
