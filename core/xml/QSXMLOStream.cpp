// The output stream that stores persistent objects as XML: each named value becomes an element.
#include "QSXMLOStream.h"

#include "QSMemObject.h"
#include "QSStreamObject.h"
#include "QSXML.h"
#include "QSXMLFactory.h"

namespace {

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

QSXMLOStream::QSXMLOStream(const std::string& rootName, QSMemObject& memory)
    : QSOStream(memory), mMemory(&memory), mXML(QSXMLFactory::Get().NewXML())
{
    mXML->CreateDocument(rootName);
}

QSXMLOStream::~QSXMLOStream()
{
    if (mClosed)
        return;
    try {
        Close();
    } catch (...) {
        // Close has emptied the memory object; a destructor cannot report more.
    }
}

void QSXMLOStream::Close()
{
    if (mClosed)
        return;
    mClosed = true;
    mMemory->SetSize(0);
    try {
        mXML->Serialize(*this);
    } catch (...) {
        mMemory->SetSize(0);
        mXML.reset();
        throw;
    }
    mXML.reset();
}

QSOStream& QSXMLOStream::WriteObject(const QSStreamObject& object)
{
    if (mXML)
        object.WriteToStream(*this);
    return *this;
}

QSOStream& QSXMLOStream::WriteRange(const QSGenericRange<int>& range)
{
    if (mXML) {
        mXML->SetAttribute("Start", std::to_string(range.start));
        mXML->SetAttribute("End", std::to_string(range.end));
    }
    return *this;
}

QSOStream& QSXMLOStream::WriteSize(const QSSize& size)
{
    if (mXML) {
        mXML->SetAttribute("Width", std::to_string(size.width));
        mXML->SetAttribute("Height", std::to_string(size.height));
    }
    return *this;
}

QSOStream& QSXMLOStream::WriteRect(const QSRect& rect)
{
    if (mXML) {
        mXML->SetAttribute("Left", std::to_string(rect.left));
        mXML->SetAttribute("Top", std::to_string(rect.top));
        mXML->SetAttribute("Width", std::to_string(rect.width));
        mXML->SetAttribute("Height", std::to_string(rect.height));
    }
    return *this;
}

QSOStream& QSXMLOStream::WritePoint(const QSPoint& point)
{
    if (mXML) {
        mXML->SetAttribute("X", std::to_string(point.x));
        mXML->SetAttribute("Y", std::to_string(point.y));
    }
    return *this;
}

void QSXMLOStream::AppendHexText(const std::string& bytes)
{
    mXML->SetAttribute("Encoding", "hex");
    if (!bytes.empty())
        mXML->AppendText(HexText(bytes));
}

void QSXMLOStream::WriteStrings(const std::vector<std::string>& strings, bool asBytes)
{
    if (!mXML)
        return;
    mXML->AppendElement("Size");
    mXML->AppendText(std::to_string(strings.size()));
    mXML->MoveToParent();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        mXML->AppendElement("String" + std::to_string(i));
        if (asBytes)
            AppendHexText(strings[i]);
        else
            mXML->AppendText(strings[i]);
        mXML->MoveToParent();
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
    if (mXML)
        AppendHexText(bytes);
    return *this;
}

QSOStream& QSXMLOStream::WriteString(const std::string& text)
{
    if (mXML && !text.empty())
        mXML->AppendText(text);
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
    if (mXML)
        mXML->AppendElement(name);
}

void QSXMLOStream::EndNamedItem()
{
    if (mXML)
        mXML->MoveToParent();
}
