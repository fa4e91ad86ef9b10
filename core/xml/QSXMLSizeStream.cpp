// The bytes the XML writer prints for what objects write, counted as they write it, with nothing built or printed.
#include "QSXMLSizeStream.h"

#include "Cp1252.h"
#include "QSStreamObject.h"

#include <algorithm>
#include <array>

namespace {

// The file's first line, as the printer writes it.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";

std::int64_t Utf8Size(char32_t point) { return point < 0x80 ? 1 : point < 0x800 ? 2 : 3; }

// What a Windows-1252 byte becomes in the file: its UTF-8, escaped as the
// printer escapes it; nothing for the control characters the tree drops.
std::array<std::uint8_t, 256> MakeSizes(bool attribute)
{
    std::array<std::uint8_t, 256> sizes{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        switch (byte) {
        case '&': sizes[b] = 5; break;        // &amp;
        case '<': sizes[b] = 4; break;        // &lt;
        case '>': sizes[b] = attribute ? 1 : 4; break;
        case '\r': sizes[b] = 5; break;       // &#xD;
        case '"': sizes[b] = attribute ? 6 : 1; break;
        case '\t':
        case '\n': sizes[b] = attribute ? 5 : 1; break;
        default:
            sizes[b] = byte < 0x20 ? 0 : static_cast<std::uint8_t>(Utf8Size(cp1252::ToUnicode(byte)));
        }
    }
    return sizes;
}

// A whole script's text goes through here whenever a paste is measured: a plain loop over the bytes.
std::int64_t SizeOf(const std::string& text, const std::array<std::uint8_t, 256>& sizes)
{
    const std::uint8_t* table = sizes.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::int64_t size = 0;
    for (std::size_t i = 0, n = text.size(); i < n; ++i)
        size += table[bytes[i]];
    return size;
}

std::int64_t NameSize(const std::string& name)
{
    static const auto sizes = [] {
        std::array<std::uint8_t, 256> utf8{};
        for (unsigned b = 0; b < 256; ++b)
            utf8[b] = static_cast<std::uint8_t>(Utf8Size(cp1252::ToUnicode(static_cast<unsigned char>(b))));
        return utf8;
    }();
    return SizeOf(name, sizes);
}

std::int64_t DigitsOf(std::int64_t value)
{
    std::int64_t digits = value < 0 ? 2 : 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

QSXMLSizeStream::QSXMLSizeStream() : QSOStream(memory) {}

QSXMLSizeStream::~QSXMLSizeStream() = default;

std::int64_t QSXMLSizeStream::TextSize(const std::string& text)
{
    static const auto sizes = MakeSizes(false);
    return SizeOf(text, sizes);
}

std::int64_t QSXMLSizeStream::AttributeValueSize(const std::string& value)
{
    static const auto sizes = MakeSizes(true);
    return SizeOf(value, sizes);
}

std::int64_t QSXMLSizeStream::GetFileSize(const std::string& rootName) const
{
    const std::int64_t name = NameSize(rootName);
    // The declaration and a line break, the root's tags, and the two line breaks before its end
    // when it holds elements; the file ends in a line break.
    std::int64_t size = static_cast<std::int64_t>(sizeof kDeclaration - 1) + 1 + mSize + 1;
    if (mSize == 0)
        return size + 1 + name + 2;
    return size + 1 + name + 1 + (mHoldsElements ? 2 : 0) + 2 + name + 1;
}

void QSXMLSizeStream::Text(std::int64_t size)
{
    // A text of control characters alone is dropped, but its node stays: the element is not empty.
    if (!mOpen.empty())
        mOpen.back().holdsAnything = true;
    mSize += size;
}

void QSXMLSizeStream::SetAttribute(const char* name, const std::string& value)
{
    if (mOpen.empty())
        return;
    // A blank, the name, an equals sign and the quoted value.
    const std::int64_t size = 1 + NameSize(name) + 2 + AttributeValueSize(value) + 1;
    const auto first = mAttributes.begin() + static_cast<std::ptrdiff_t>(mOpen.back().attributes);
    const auto same = std::find_if(first, mAttributes.end(), [&](const Attribute& a) { return a.name == name; });
    if (same != mAttributes.end()) {
        mSize += size - same->size;
        same->size = size;
        return;
    }
    mAttributes.push_back({name, size});
    mSize += size;
}

void QSXMLSizeStream::BeginNamedItem(const std::string& name)
{
    if (mOpen.empty())
        mHoldsElements = true;
    else
        mOpen.back().holdsAnything = mOpen.back().holdsElements = true;
    const auto level = static_cast<std::int64_t>(mOpen.size()) + 1;
    const std::int64_t nameSize = NameSize(name);
    const std::int64_t before = mSize;
    // A line break (two on the first level), the indentation and the start tag's name.
    mSize += (level == 1 ? 2 : 1) + 2 * level + 1 + nameSize;
    mOpen.push_back(Open{nameSize, false, false, mAttributes.size(), before});
}

void QSXMLSizeStream::EndNamedItem()
{
    if (mOpen.empty())
        return;
    const auto level = static_cast<std::int64_t>(mOpen.size());
    const Open closed = mOpen.back();
    mOpen.pop_back();
    mAttributes.resize(closed.attributes);
    if (!closed.holdsAnything) {
        mSize += 2;  // />
    } else {
        mSize += 1;  // >
        // Elements inside put the end tag on a line of its own, indented.
        if (closed.holdsElements)
            mSize += 1 + 2 * level;
        mSize += 2 + closed.nameSize + 1;
    }
    if (level == mLargestLevel)
        mLargest = std::max(mLargest, mSize - closed.before);
}

QSOStream& QSXMLSizeStream::WriteObject(const QSStreamObject& object)
{
    object.WriteToStream(*this);
    return *this;
}

QSOStream& QSXMLSizeStream::WriteRange(const QSGenericRange<int>& range)
{
    SetAttribute("Start", std::to_string(range.start));
    SetAttribute("End", std::to_string(range.end));
    return *this;
}

QSOStream& QSXMLSizeStream::WriteSize(const QSSize& size)
{
    SetAttribute("Width", std::to_string(size.width));
    SetAttribute("Height", std::to_string(size.height));
    return *this;
}

QSOStream& QSXMLSizeStream::WriteRect(const QSRect& rect)
{
    SetAttribute("Left", std::to_string(rect.left));
    SetAttribute("Top", std::to_string(rect.top));
    SetAttribute("Width", std::to_string(rect.width));
    SetAttribute("Height", std::to_string(rect.height));
    return *this;
}

QSOStream& QSXMLSizeStream::WritePoint(const QSPoint& point)
{
    SetAttribute("X", std::to_string(point.x));
    SetAttribute("Y", std::to_string(point.y));
    return *this;
}

void QSXMLSizeStream::WriteStrings(const std::vector<std::string>& strings, bool asBytes)
{
    BeginNamedItem("Size");
    Text(DigitsOf(static_cast<std::int64_t>(strings.size())));
    EndNamedItem();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        BeginNamedItem("String" + std::to_string(i));
        // A string of the vector is a text even when empty, as the output stream appends it.
        if (asBytes)
            WriteByteString(strings[i]);
        else
            Text(TextSize(strings[i]));
        EndNamedItem();
    }
}

QSOStream& QSXMLSizeStream::WriteStringVector(const std::vector<std::string>& strings)
{
    WriteStrings(strings, false);
    return *this;
}

QSOStream& QSXMLSizeStream::WriteByteStringVector(const std::vector<std::string>& strings)
{
    WriteStrings(strings, true);
    return *this;
}

QSOStream& QSXMLSizeStream::WriteCString(const char* text) { return WriteByteString(text ? std::string(text) : std::string()); }

QSOStream& QSXMLSizeStream::WriteByteString(const std::string& bytes)
{
    SetAttribute("Encoding", "hex");
    if (!bytes.empty())
        Text(2 * static_cast<std::int64_t>(bytes.size()));
    return *this;
}

QSOStream& QSXMLSizeStream::WriteString(const std::string& text)
{
    if (!text.empty())
        Text(TextSize(text));
    return *this;
}

QSOStream& QSXMLSizeStream::WriteLong(long value) { return WriteInt32(static_cast<std::int32_t>(value)); }

QSOStream& QSXMLSizeStream::WriteBool(bool value)
{
    Text(value ? 4 : 5);
    return *this;
}

QSOStream& QSXMLSizeStream::WriteInt32(std::int32_t value)
{
    Text(DigitsOf(value));
    return *this;
}

QSOStream& QSXMLSizeStream::WriteInt32(std::uint32_t value) { return WriteInt32(static_cast<std::int32_t>(value)); }

QSOStream& QSXMLSizeStream::WriteInt16(std::int16_t value) { return WriteInt32(static_cast<std::int32_t>(value)); }

QSOStream& QSXMLSizeStream::WriteChar(char value) { return WriteString(std::string(1, value)); }
