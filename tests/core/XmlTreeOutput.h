// What the XML output stream printed when it built a tree of the whole document first: the reference its printing as it goes keeps to.
#pragma once

#include "PersistenceTestHelpers.h"
#include "QSCompactXML.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSStreamObject.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xmltest {

// The objects' values as elements, attributes and texts of a tree, printed whole at the end.
class TreeOutput : public QSOStream {
public:
    // The values written go into the tree, not into the memory, which holds nothing useful until
    // Printed is called. The root made here is where the cursor starts, so values written outside
    // any named item land on it. The memory is kept by reference and must outlive this stream.
    TreeOutput(const std::string& root, QSMemObject& memory) : QSOStream(memory), mMemory(memory)
    {
        mXML.CreateDocument(root);
    }

    // The document printed.
    std::string Printed()
    {
        // Emptied first, so that what is returned is the document alone. The tree then prints
        // through this same stream, whose base was given the same memory.
        mMemory.SetSize(0);
        mXML.Serialize(*this);
        return testsupport::Contents(mMemory);
    }

    QSOStream& WriteObject(const QSStreamObject& object) override
    {
        // No element is added for the object itself: its values go under the element at the
        // cursor, which is the root for the outermost object.
        object.WriteToStream(*this);
        return *this;
    }
    QSOStream& WriteRange(const QSGenericRange<int>& range) override
    {
        return Attributes({{"Start", range.start}, {"End", range.end}});
    }
    QSOStream& WriteSize(const QSSize& size) override
    {
        return Attributes({{"Width", size.width}, {"Height", size.height}});
    }
    QSOStream& WriteRect(const QSRect& rect) override
    {
        // Kept as a corner and an extent, not as four edges, all on the current element.
        return Attributes({{"Left", rect.left}, {"Top", rect.top}, {"Width", rect.width}, {"Height", rect.height}});
    }
    QSOStream& WritePoint(const QSPoint& point) override { return Attributes({{"X", point.x}, {"Y", point.y}}); }
    QSOStream& WriteByteStringVector(const std::vector<std::string>& strings) override
    {
        WriteStrings(strings, true);
        return *this;
    }
    QSOStream& WriteStringVector(const std::vector<std::string>& strings) override
    {
        WriteStrings(strings, false);
        return *this;
    }
    // A null pointer is written like an empty string: marked as hex, with no text.
    QSOStream& WriteCString(const char* text) override { return WriteByteString(text ? std::string(text) : std::string()); }
    QSOStream& WriteByteString(const std::string& bytes) override
    {
        HexText(bytes);
        return *this;
    }
    QSOStream& WriteString(const std::string& text) override
    {
        // An empty string leaves the element without a text instead of giving it an empty one.
        if (!text.empty())
            mXML.AppendText(text);
        return *this;
    }
    // Cut to 32 bits, so where long has 64 bits 4294967297 prints as 1.
    QSOStream& WriteLong(long value) override { return WriteInt32(static_cast<std::int32_t>(value)); }
    QSOStream& WriteBool(bool value) override { return WriteString(value ? "true" : "false"); }
    QSOStream& WriteInt32(std::int32_t value) override { return WriteString(std::to_string(value)); }
    // Printed as signed: 4294967295 comes out as -1.
    QSOStream& WriteInt32(std::uint32_t value) override { return WriteInt32(static_cast<std::int32_t>(value)); }
    QSOStream& WriteInt16(std::int16_t value) override { return WriteInt32(static_cast<std::int32_t>(value)); }
    // Written as a one-character text, not as its code: 'A' gives A, not 65.
    QSOStream& WriteChar(char value) override { return WriteString(std::string(1, value)); }
    // Moves the cursor into the new element, so each call needs its EndNamedItem, or later items
    // nest too deep.
    void BeginNamedItem(const std::string& name) override { mXML.AppendElement(name); }
    void EndNamedItem() override { mXML.MoveToParent(); }

private:
    QSOStream& Attributes(std::initializer_list<std::pair<const char*, int>> values)
    {
        for (const auto& [name, value] : values)
            mXML.SetAttribute(name, std::to_string(value));
        return *this;
    }
    void HexText(const std::string& bytes)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        // Set for empty bytes too, so the encoding is marked even where no text follows.
        mXML.SetAttribute("Encoding", "hex");
        std::string text;
        for (const char c : bytes) {
            // Made unsigned first, because a plain char may be negative and would then index
            // outside the digits. The byte 0xE9 gives 14 and 9, so E9.
            text.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
            text.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
        }
        if (!bytes.empty())
            mXML.AppendText(text);
    }
    // Writes the count, then one numbered element per string, going back to the parent after each
    // so that they are siblings. The strings "a" and "b" give Size 2, String0 a and String1 b.
    void WriteStrings(const std::vector<std::string>& strings, bool asBytes)
    {
        mXML.AppendElement("Size");
        mXML.AppendText(std::to_string(strings.size()));
        mXML.MoveToParent();
        for (std::size_t i = 0; i < strings.size(); ++i) {
            mXML.AppendElement("String" + std::to_string(i));
            if (asBytes)
                HexText(strings[i]);
            else
                mXML.AppendText(strings[i]);
            mXML.MoveToParent();
        }
    }

    QSMemObject& mMemory;
    QSCompactXML mXML;
};

// The object as the tree printed it.
inline std::string PrintedAsTree(const std::string& root, const QSStreamObject& object)
{
    // Declared before the stream, so that it is destroyed after the stream that refers to it.
    QSMemObject memory;
    TreeOutput out(root, memory);
    out.WriteObject(object);
    return out.Printed();
}

} // namespace xmltest
