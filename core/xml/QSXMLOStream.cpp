// The output stream that stores persistent objects as XML: each named value becomes an element.
#include "QSXMLOStream.h"

#include "QSMemObject.h"
#include "QSStreamObject.h"
#include "QSXML.h"
#include "QSXMLPrinter.h"
#include "QSXMLText.h"

#include <algorithm>

namespace {

const char* const kSaveFailed = "Fatal error saving file:";

std::string HexText(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0xF]);
    }
    return text;
}

} // namespace

QSXMLOStream::QSXMLOStream(const std::string& rootName, QSMemObject& memory) : QSOStream(memory), mMemory(&memory)
{
    const std::string& root = Named(rootName, "element");
    mMemory->SetSize(0);
    mMemory->SetPosition(0);
    mPrinter = std::make_unique<QSXMLPrinter>([this](const char* bytes, std::int32_t count) {
        try {
            QSOStream::WriteBytes(bytes, count);
        } catch (...) {
            // A piece the memory refused ends the document: nothing more goes to it, not even from the destructor.
            mClosed = true;
            throw;
        }
    });
    mPrinter->BeginElement(root);
    mHolding = true;
}

QSXMLOStream::~QSXMLOStream()
{
    if (mClosed)
        return;
    try {
        Close();
    } catch (...) {
        // The memory holds a broken document, which its owner discards; a destructor cannot report more.
    }
}

void QSXMLOStream::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    PrintHeld();
    mPrinter->EndDocument();
    mPrinter.reset();
}

const std::string& QSXMLOStream::Named(const std::string& name, const char* what)
{
    if (const auto known = mNames.find(name); known != mNames.end())
        return known->second;
    std::string utf8 = qsxml::ToDocumentText(name);
    if (!qsxml::IsXmlName(utf8))
        throw QSXMLException(kSaveFailed, std::string("invalid ") + what + " name");
    return mNames.emplace(name, std::move(utf8)).first->second;
}

void QSXMLOStream::PrintHeld()
{
    if (!mHolding)
        return;
    mHolding = false;
    for (const auto& [name, value] : mHeldAttributes)
        mPrinter->Attribute(name, value);
    for (const std::string& text : mHeldTexts)
        mPrinter->AddLeaf(QSXMLPrinter::Leaf::kText, text);
    mHeldAttributes.clear();
    mHeldTexts.clear();
}

void QSXMLOStream::AppendElement(const std::string& name)
{
    if (mClosed)
        return;
    const std::string& named = Named(name, "element");
    if (mAtDocument)
        throw QSXMLException(kSaveFailed, "the document holds one root element only");
    PrintHeld();
    mPrinter->BeginElement(named);
    mHolding = true;
    ++mDepth;
}

void QSXMLOStream::EndElement()
{
    if (mClosed)
        return;
    // Ended once more than begun, the writer is at the document, which holds the root alone;
    // the root is printed whole when the document ends.
    if (mDepth == 0) {
        mAtDocument = true;
        return;
    }
    PrintHeld();
    mPrinter->EndElement();
    --mDepth;
}

void QSXMLOStream::AppendText(const std::string& text)
{
    if (mClosed)
        return;
    if (mAtDocument)
        throw QSXMLException(kSaveFailed, "the document holds one root element only");
    std::string utf8 = qsxml::ToDocumentText(text);
    if (mHolding)
        mHeldTexts.push_back(std::move(utf8));
    else
        mPrinter->AddLeaf(QSXMLPrinter::Leaf::kText, utf8);
}

// Attributes stay ordered by name, the last value of a name kept, as the XML tree kept and wrote them.
void QSXMLOStream::SetAttribute(const std::string& name, const std::string& value)
{
    if (mClosed || mAtDocument)
        return;
    const std::string& named = Named(name, "attribute");
    if (!mHolding)
        throw QSXMLException(kSaveFailed, "an attribute of an element after what it holds");
    const auto place = std::lower_bound(mHeldAttributes.begin(), mHeldAttributes.end(), named,
                                        [](const auto& held, const std::string& n) { return qsxml::Utf16Less(held.first, n); });
    std::string utf8 = qsxml::ToDocumentText(value);
    if (place != mHeldAttributes.end() && place->first == named)
        place->second = std::move(utf8);
    else
        mHeldAttributes.emplace(place, named, std::move(utf8));
}

QSOStream& QSXMLOStream::WriteObject(const QSStreamObject& object)
{
    if (!mClosed)
        object.WriteToStream(*this);
    return *this;
}

QSOStream& QSXMLOStream::WriteRange(const QSGenericRange<int>& range)
{
    SetAttribute("Start", std::to_string(range.start));
    SetAttribute("End", std::to_string(range.end));
    return *this;
}

QSOStream& QSXMLOStream::WriteSize(const QSSize& size)
{
    SetAttribute("Width", std::to_string(size.width));
    SetAttribute("Height", std::to_string(size.height));
    return *this;
}

QSOStream& QSXMLOStream::WriteRect(const QSRect& rect)
{
    SetAttribute("Left", std::to_string(rect.left));
    SetAttribute("Top", std::to_string(rect.top));
    SetAttribute("Width", std::to_string(rect.width));
    SetAttribute("Height", std::to_string(rect.height));
    return *this;
}

QSOStream& QSXMLOStream::WritePoint(const QSPoint& point)
{
    SetAttribute("X", std::to_string(point.x));
    SetAttribute("Y", std::to_string(point.y));
    return *this;
}

void QSXMLOStream::AppendHexText(const std::string& bytes)
{
    SetAttribute("Encoding", "hex");
    if (!bytes.empty())
        AppendText(HexText(bytes));
}

void QSXMLOStream::WriteStrings(const std::vector<std::string>& strings, bool asBytes)
{
    if (mClosed)
        return;
    AppendElement("Size");
    AppendText(std::to_string(strings.size()));
    EndElement();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        AppendElement("String" + std::to_string(i));
        if (asBytes)
            AppendHexText(strings[i]);
        else
            AppendText(strings[i]);
        EndElement();
    }
}

QSOStream& QSXMLOStream::WriteStringVector(const std::vector<std::string>& strings)
{
    WriteStrings(strings, false);
    return *this;
}

QSOStream& QSXMLOStream::WriteByteStringVector(const std::vector<std::string>& strings)
{
    WriteStrings(strings, true);
    return *this;
}

QSOStream& QSXMLOStream::WriteCString(const char* text)
{
    return WriteByteString(text ? std::string(text) : std::string());
}

QSOStream& QSXMLOStream::WriteByteString(const std::string& bytes)
{
    if (!mClosed)
        AppendHexText(bytes);
    return *this;
}

QSOStream& QSXMLOStream::WriteString(const std::string& text)
{
    if (!text.empty())
        AppendText(text);
    return *this;
}

QSOStream& QSXMLOStream::WriteLong(long value)
{
    return WriteInt32(static_cast<std::int32_t>(value));
}

QSOStream& QSXMLOStream::WriteBool(bool value) { return WriteString(value ? "true" : "false"); }

QSOStream& QSXMLOStream::WriteInt32(std::int32_t value) { return WriteString(std::to_string(value)); }

QSOStream& QSXMLOStream::WriteInt32(std::uint32_t value)
{
    return WriteInt32(static_cast<std::int32_t>(value));
}

QSOStream& QSXMLOStream::WriteInt16(std::int16_t value)
{
    return WriteInt32(static_cast<std::int32_t>(value));
}

QSOStream& QSXMLOStream::WriteChar(char value) { return WriteString(std::string(1, value)); }

void QSXMLOStream::BeginNamedItem(const std::string& name)
{
    if (!mClosed)
        AppendElement(name);
}

void QSXMLOStream::EndNamedItem()
{
    if (!mClosed)
        EndElement();
}

QSOStream& QSXMLOStream::WriteBytes(const void*, std::int32_t) { return *this; }
