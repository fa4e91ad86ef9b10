// The XML tree with a cursor held in a compact tree of our own, parsed by Xerces-C's SAX reader and printed by our writer.
#include "QSCompactXML.h"

#include "Cp1252.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSStreamIMP.h"
#include "QSXMLCountedInput.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLChar.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string_view>

using namespace xercesc;

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

enum Kind : std::uint8_t { kDocument, kElement, kText, kCData, kComment, kInstruction };

// The names the tree gives its nodes that are not elements, interned first
// (a sibling search by name can land on them, as it could in the DOM).
const char* const kFixedNames[] = {"#document", "#text", "#cdata-section", "#comment"};
constexpr std::uint32_t kDocumentName = 0;
constexpr std::uint32_t kTextName = 1;
constexpr std::uint32_t kCDataName = 2;
constexpr std::uint32_t kCommentName = 3;

const char* const kCorruptedFile = "Corrupted file";
const char* const kSaveFailed = "Fatal error saving file:";
// Enough for any document the program writes, far below an expansion bomb.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// Control characters XML 1.0 cannot carry, even as character references.
bool IsForbiddenInXml(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

// Windows-1252 bytes to the tree's UTF-8, without what XML cannot hold.
std::string ToTree(const std::string& bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return IsForbiddenInXml(static_cast<unsigned char>(c)); }))
        return cp1252::ToUtf8(bytes);
    std::string kept;
    std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(kept),
                 [](char c) { return !IsForbiddenInXml(static_cast<unsigned char>(c)); });
    return cp1252::ToUtf8(kept);
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The parser's UTF-16 to UTF-8; a lone surrogate keeps its value (and reads
// back as "?", as it did from the DOM).
void AppendXml(std::string& out, const XMLCh* text, XMLSize_t length)
{
    for (XMLSize_t i = 0; i < length; ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);
    }
}

std::string FromXml(const XMLCh* text)
{
    std::string out;
    if (text)
        AppendXml(out, text, XMLString::stringLen(text));
    return out;
}

// Whether the library's DOM would have taken the name for an element or an attribute.
bool IsXmlName(const std::string& utf8)
{
    // Names come from Windows-1252, all in the basic plane.
    std::u16string name;
    for (const char c : cp1252::FromUtf8(utf8))
        name.push_back(static_cast<char16_t>(cp1252::ToUnicode(static_cast<unsigned char>(c))));
    return !name.empty() && XMLChar1_1::isValidName(reinterpret_cast<const XMLCh*>(name.c_str()));
}

} // namespace

struct QSCompactXML::Tree {
    // 24 bytes: a document of 600 pages has more than a million nodes (its
    // elements, their texts and the line breaks between them), held beside the
    // document being read from them.
    struct Node {
        std::uint32_t parent = kNone;
        std::uint32_t next = kNone;
        std::uint32_t previous = kNone;

        Node() = default;
        Node(Kind kind, std::uint32_t name)
        {
            if (name > kNameMask)
                throw std::bad_alloc();
            mNameAndKind = name | (static_cast<std::uint32_t>(kind) << kKindShift);
            if (!HoldsChildren())
                mFirstOrStart = mLastOrSize = 0;
        }
        Kind kind() const { return static_cast<Kind>(mNameAndKind >> kKindShift); }
        std::uint32_t name() const { return mNameAndKind & kNameMask; }
        bool HoldsChildren() const { return kind() == kDocument || kind() == kElement; }
        std::uint32_t first() const { return HoldsChildren() ? mFirstOrStart : kNone; }
        std::uint32_t last() const { return HoldsChildren() ? mLastOrSize : kNone; }
        void SetFirst(std::uint32_t child) { mFirstOrStart = child; }
        void SetLast(std::uint32_t child) { mLastOrSize = child; }
        // The node's UTF-8 in the tree's texts: the text of a text, section
        // or comment; the data of an instruction.
        std::uint32_t textStart() const { return HoldsChildren() ? 0 : mFirstOrStart; }
        std::uint32_t textSize() const { return HoldsChildren() ? 0 : mLastOrSize; }
        void SetText(std::uint32_t start, std::uint32_t size)
        {
            mFirstOrStart = start;
            mLastOrSize = size;
        }

    private:
        static constexpr std::uint32_t kKindShift = 24;
        static constexpr std::uint32_t kNameMask = (1u << kKindShift) - 1;

        std::uint32_t mNameAndKind = 0;
        // The first and last child of a document or element; the text's place and size for the other kinds.
        std::uint32_t mFirstOrStart = kNone;
        std::uint32_t mLastOrSize = kNone;
    };
    static_assert(sizeof(Node) == 24);
    struct Attribute {
        std::uint32_t name;
        std::string value;
    };

    // The nodes in blocks that never move: growing costs no copy, and each
    // block is small enough to come back to the heap when the tree goes.
    class Nodes {
    public:
        static constexpr std::uint32_t kBlockBits = 11;
        static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;

        Node& operator[](std::uint32_t id) { return mBlocks[id >> kBlockBits][id & (kBlockSize - 1)]; }
        const Node& operator[](std::uint32_t id) const { return mBlocks[id >> kBlockBits][id & (kBlockSize - 1)]; }
        std::uint32_t size() const { return mSize; }

        void push_back(const Node& node)
        {
            if (mSize == kNone)
                throw std::bad_alloc();
            if ((mSize & (kBlockSize - 1)) == 0)
                mBlocks.push_back(std::make_unique<Node[]>(kBlockSize));
            (*this)[mSize++] = node;
        }

    private:
        std::vector<std::unique_ptr<Node[]>> mBlocks;
        std::uint32_t mSize = 0;
    };

    Nodes nodes;
    std::vector<std::string> names;
    std::unordered_map<std::string, std::uint32_t> nameIds;
    // The names the writers gave, in their Windows-1252 bytes, each checked once.
    std::unordered_map<std::string, std::uint32_t> givenNames;
    // By node: few nodes have attributes.
    std::unordered_map<std::uint32_t, std::vector<Attribute>> attributeLists;
    // The texts of all nodes one after the other: one block to fill, instead
    // of one allocation a node (the page faults of many small blocks were
    // most of a parse).
    std::string texts;

    Tree()
    {
        for (const char* name : kFixedNames)
            Intern(name);
        nodes.push_back(Node(kDocument, kDocumentName));
    }

    std::uint32_t Intern(const std::string& name)
    {
        const auto [at, added] = nameIds.emplace(name, static_cast<std::uint32_t>(names.size()));
        if (added)
            names.push_back(name);
        return at->second;
    }

    std::uint32_t Append(std::uint32_t parent, Kind kind, std::uint32_t name)
    {
        const std::uint32_t id = nodes.size();
        Node node(kind, name);
        node.parent = parent;
        Node& up = nodes[parent];
        node.previous = up.last();
        if (up.last() != kNone)
            nodes[up.last()].next = id;
        else
            up.SetFirst(id);
        up.SetLast(id);
        nodes.push_back(node);
        return id;
    }

    // Attributes stay ordered by name, as the DOM kept and wrote them.
    void SetAttribute(std::uint32_t node, std::uint32_t name, std::string value)
    {
        auto& attributes = attributeLists[node];
        const auto place = std::lower_bound(attributes.begin(), attributes.end(), name,
                                            [&](const Attribute& a, std::uint32_t n) { return Utf16Less(names[a.name], names[n]); });
        if (place != attributes.end() && place->name == name)
            place->value = std::move(value);
        else
            attributes.insert(place, Attribute{name, std::move(value)});
    }

    // UTF-16 order of two UTF-8 strings: code point order but for characters
    // beyond the basic plane, which sort as their surrogates do.
    static bool Utf16Less(const std::string& a, const std::string& b)
    {
        auto key = [](unsigned char lead) { return lead >= 0xF0 ? 0xEE : lead == 0xEE || lead == 0xEF ? lead + 1 : lead; };
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) {
                const auto x = static_cast<unsigned char>(a[i]);
                const auto y = static_cast<unsigned char>(b[i]);
                return (x >= 0xEE && y >= 0xEE) ? key(x) < key(y) : x < y;
            }
        }
        return a.size() < b.size();
    }

    // The next node in document order below top, or none.
    std::uint32_t NextBelow(std::uint32_t node, std::uint32_t top) const
    {
        if (nodes[node].first() != kNone)
            return nodes[node].first();
        for (; node != kNone && node != top; node = nodes[node].parent) {
            if (nodes[node].next != kNone)
                return nodes[node].next;
        }
        return kNone;
    }

    // A line break and the indentation after it, as every file the program
    // writes holds between its elements: half the text of a document, kept
    // out of the texts (a start with the top bit set stands for it).
    static constexpr std::uint32_t kIndentation = 0x80000000u;
    static constexpr std::size_t kLongestIndentation = 128;
    static std::string_view Indentation(std::size_t size)
    {
        static const std::string spaces = "\n" + std::string(kLongestIndentation - 1, ' ');
        return std::string_view(spaces).substr(0, size);
    }
    static bool IsIndentation(std::string_view text)
    {
        return !text.empty() && text.size() <= kLongestIndentation && text == Indentation(text.size());
    }

    std::string_view Text(const Node& node) const
    {
        if (node.textStart() == kIndentation)
            return Indentation(node.textSize());
        return std::string_view(texts).substr(node.textStart(), node.textSize());
    }

    // Adds to the texts through the writer, as the node's text (the node
    // must be the last to have one, so its text can grow in place).
    template <class Writer>
    void AddText(std::uint32_t id, Writer write)
    {
        Node& node = nodes[id];
        auto start = static_cast<std::uint32_t>(texts.size());
        if (node.textSize() != 0 && node.textStart() == kIndentation)
            texts += Indentation(node.textSize());
        else if (node.textSize() != 0)
            start = node.textStart();
        write(texts);
        if (texts.size() >= kIndentation)
            throw std::bad_alloc();
        const auto size = static_cast<std::uint32_t>(texts.size() - start);
        if (IsIndentation(std::string_view(texts).substr(start))) {
            texts.resize(start);
            node.SetText(kIndentation, size);
        } else {
            node.SetText(start, size);
        }
    }

    std::uint32_t Root() const
    {
        for (std::uint32_t child = nodes[0].first(); child != kNone; child = nodes[child].next) {
            if (nodes[child].kind() == kElement)
                return child;
        }
        return kNone;
    }
};

namespace {

using Tree = QSCompactXML::Tree;

// Builds the tree from the reader's events, as the DOM parser did: adjacent
// characters join in one text, each section is a node of its own, comments
// and instructions are kept, and a document type is refused.
class TreeBuilder : public DefaultHandler {
public:
    TreeBuilder(Tree& tree, const QSXML::ElementWatch& watch) : mTree(tree), mWatch(watch) {}

    // What the watch threw, which stops the building: the parse is to end.
    bool Stopped() const { return mStopped != nullptr; }
    void ThrowWhatStopped() const
    {
        if (mStopped)
            std::rethrow_exception(mStopped);
    }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* qname, const Attributes& attributes) override
    {
        if (mStopped)
            return;
        const std::uint32_t name = NameOf(qname);
        if (mWatch) {
            // Never through the library: the parse stops at the next token.
            try {
                mWatch(mDepth, WatchedName(name));
            } catch (...) {
                mStopped = std::current_exception();
                return;
            }
        }
        ++mDepth;
        mCurrent = mTree.Append(mCurrent, kElement, name);
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            mTree.SetAttribute(mCurrent, NameOf(attributes.getQName(i)), FromXml(attributes.getValue(i)));
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override
    {
        if (mStopped)
            return;
        --mDepth;
        mCurrent = mTree.nodes[mCurrent].parent;
    }

    void characters(const XMLCh* chars, const XMLSize_t length) override
    {
        if (mStopped)
            return;
        const Kind kind = mInSection ? kCData : kText;
        const std::uint32_t last = mTree.nodes[mCurrent].last();
        if (last == kNone || mTree.nodes[last].kind() != kind || (mInSection && mSectionStarted)) {
            mTree.Append(mCurrent, kind, mInSection ? kCDataName : kTextName);
            mSectionStarted = false;
        }
        mTree.AddText(mTree.nodes[mCurrent].last(), [&](std::string& out) { AppendXml(out, chars, length); });
    }

    void ignorableWhitespace(const XMLCh* chars, const XMLSize_t length) override { characters(chars, length); }

    void processingInstruction(const XMLCh* target, const XMLCh* data) override
    {
        if (mStopped)
            return;
        const std::uint32_t node = mTree.Append(mCurrent, kInstruction, mTree.Intern(FromXml(target)));
        mTree.AddText(node, [&](std::string& out) { AppendXml(out, data, XMLString::stringLen(data)); });
    }

    void comment(const XMLCh* chars, const XMLSize_t length) override
    {
        if (mStopped)
            return;
        const std::uint32_t node = mTree.Append(mCurrent, kComment, kCommentName);
        mTree.AddText(node, [&](std::string& out) { AppendXml(out, chars, length); });
    }

    void startCDATA() override
    {
        mInSection = true;
        mSectionStarted = true;
    }

    void endCDATA() override { mInSection = false; }

    // A document is outside input: it may not declare a document type.
    void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override
    {
        static const XMLCh kRefused[] = u"document type declarations are not allowed";
        throw SAXException(reinterpret_cast<const XMLCh*>(kRefused));
    }

    void fatalError(const SAXParseException& error) override { Fail(error); }
    void error(const SAXParseException& error) override { Fail(error); }
    void warning(const SAXParseException&) override {}

private:
    [[noreturn]] void Fail(const SAXParseException& error)
    {
        throw QSXMLException(kCorruptedFile, cp1252::FromUtf8(FromXml(error.getMessage())) + " (line " +
                                                 std::to_string(error.getLineNumber()) + ", column " +
                                                 std::to_string(error.getColumnNumber()) + ")");
    }

    // The reader hands the same name back from its own tables each time:
    // known by the text it points to, a name costs a comparison instead of
    // a conversion and a look-up.
    std::uint32_t NameOf(const XMLCh* name)
    {
        auto [at, added] = mNames.try_emplace(name);
        if (added || !XMLString::equals(at->second.first.c_str(), name))
            at->second = {std::u16string(reinterpret_cast<const char16_t*>(name)), mTree.Intern(FromXml(name))};
        return at->second.second;
    }

    // The name in Windows-1252, as the watch is told it, made once a name.
    const std::string& WatchedName(std::uint32_t name)
    {
        if (mWatchedNames.size() <= name)
            mWatchedNames.resize(name + 1);
        std::optional<std::string>& watched = mWatchedNames[name];
        if (!watched)
            watched = cp1252::FromUtf8(mTree.names[name]);
        return *watched;
    }

    Tree& mTree;
    const QSXML::ElementWatch& mWatch;
    std::exception_ptr mStopped;
    std::int32_t mDepth = 0;
    std::vector<std::optional<std::string>> mWatchedNames;
    std::unordered_map<const XMLCh*, std::pair<std::u16string, std::uint32_t>> mNames;
    std::uint32_t mCurrent = 0;
    bool mInSection = false;
    bool mSectionStarted = false;
};

// The library's reader, refusing the XML versions its DOM refused: only
// "1.0" and "1.1" exist.
class VersionCheckingReader : public SAX2XMLReaderImpl {
public:
    void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
                 const XMLCh* const actualEncoding) override
    {
        static const XMLCh k10[] = u"1.0";
        static const XMLCh k11[] = u"1.1";
        if (version && *version && !XMLString::equals(version, k10) && !XMLString::equals(version, k11))
            throw QSXMLException(kCorruptedFile, "unsupported XML version " + cp1252::FromUtf8(FromXml(version)));
        SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
    }
};

// Prints the tree as the library's pretty printer did, quirks and all, so
// files keep their bytes: each element on a line of its own, indented by two
// spaces a level, the first level set apart by empty lines, texts inline and
// escaped. A text of white space that holds a line break stands for the
// line break and part of the indentation of what follows it.
class TreePrinter {
public:
    TreePrinter(const Tree& tree, QSOStream& stream) : mTree(tree), mStream(stream) {}

    void Print()
    {
        mOut.reserve(2 * kFlushAt);
        mOut += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>";
        for (std::uint32_t child = mTree.nodes[0].first(); child != kNone; child = mTree.nodes[child].next) {
            NewLine();
            PrintNode(child);
        }
        NewLine();
        Flush();
    }

private:
    // Walks without recursion: a script of tens of thousands of nested items must not run out of stack.
    void PrintNode(std::uint32_t top)
    {
        std::uint32_t node = top;
        int level = 0;
        while (true) {
            const Tree::Node& n = mTree.nodes[node];
            if (n.kind() == kElement && n.first() != kNone) {
                StartTag(n, node, level);
                mOut += '>';
                if (mChildBroke.size() <= static_cast<std::size_t>(level))
                    mChildBroke.resize(static_cast<std::size_t>(level) + 1);
                mChildBroke[static_cast<std::size_t>(level)] = false;
                node = n.first();
                ++level;
                continue;
            }
            PrintLeaf(n, node, level);
            if (mOut.size() >= kFlushAt)
                Flush();
            while (node != top && mTree.nodes[node].next == kNone) {
                node = mTree.nodes[node].parent;
                --level;
                EndTag(mTree.nodes[node], level);
            }
            if (node == top)
                return;
            node = mTree.nodes[node].next;
        }
    }

    // The text goes to the stream in pieces, never whole in a second buffer.
    static constexpr std::size_t kFlushAt = 64 * 1024;

    void Flush()
    {
        mStream.WriteBytes(mOut.data(), static_cast<std::int32_t>(mOut.size()));
        mOut.clear();
    }

    void NewLine() { mOut += '\n'; }

    void Indent(int level)
    {
        // Two spaces of a text's trailing white space count as one level.
        const int written = mTrailingSpace / 2;
        mTrailingSpace = 0;
        level = written < level ? level - written : 0;
        mOut.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    void StartLine(int level)
    {
        if (level > 0) {
            if (!mLineBreakInText)
                mChildBroke[static_cast<std::size_t>(level) - 1] = true;
            if (!mLineBreakInText) {
                if (level == 1)
                    NewLine();
                NewLine();
            } else {
                mLineBreakInText = false;
            }
        }
        Indent(level);
    }

    void StartTag(const Tree::Node& n, std::uint32_t id, int level)
    {
        StartLine(level);
        mOut += '<';
        mOut += mTree.names[n.name()];
        const auto attributes = mTree.attributeLists.find(id);
        if (attributes == mTree.attributeLists.end())
            return;
        for (const Tree::Attribute& a : attributes->second) {
            mOut += ' ';
            mOut += mTree.names[a.name];
            mOut += "=\"";
            Escaped(a.value, true);
            mOut += '"';
        }
    }

    bool HasElementChild(const Tree::Node& n) const
    {
        for (std::uint32_t child = n.first(); child != kNone; child = mTree.nodes[child].next) {
            if (mTree.nodes[child].kind() == kElement)
                return true;
        }
        return false;
    }

    // Whether the text is white space holding a line break, which the
    // printer lets stand for its own.
    static bool IsLineBreakSpace(std::string_view text)
    {
        const bool allSpace = std::all_of(text.begin(), text.end(),
                                          [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        return allSpace && text.find_first_of("\n\r") != std::string_view::npos;
    }

    void EndTag(const Tree::Node& n, int level)
    {
        // Texts alone (and markup kept inline) stay on the tag's line; an element that opens with a
        // line break of its own has its end placed by its texts, unless
        // markup anywhere in it was put on a line of its own.
        const Tree::Node& first = mTree.nodes[n.first()];
        const bool opensWithBreak = first.kind() == kText && IsLineBreakSpace(mTree.Text(first));
        const bool broke = mChildBroke[static_cast<std::size_t>(level)];
        if (level > 0 && broke)
            mChildBroke[static_cast<std::size_t>(level) - 1] = true;
        if ((HasElementChild(n) || broke) && (!opensWithBreak || broke)) {
            if (level == 0)
                NewLine();
            if (!mLineBreakInText)
                NewLine();
            mLineBreakInText = false;
            Indent(level);
        }
        mOut += "</";
        mOut += mTree.names[n.name()];
        mOut += '>';
    }

    void Text(std::string_view text)
    {
        mLineBreakInText = IsLineBreakSpace(text);
        mTrailingSpace = 0;
        if (mLineBreakInText) {
            auto at = text.rfind('\n');
            if (at == std::string_view::npos)
                at = text.rfind('\r');
            mTrailingSpace = static_cast<int>(text.size() - at);
        }
        Escaped(text, false);
    }

    // Comments go on a line of their own on the first level and after other
    // markup; deeper, inline after a text or as an element's first child.
    bool FollowsMarkup(const Tree::Node& n) const
    {
        return n.previous != kNone && mTree.nodes[n.previous].kind() != kText && mTree.nodes[n.previous].kind() != kCData;
    }

    void PrintLeaf(const Tree::Node& n, std::uint32_t node, int level)
    {
        switch (n.kind()) {
        case kElement:
            StartTag(n, node, level);
            mOut += "/>";
            break;
        case kText:
            Text(mTree.Text(n));
            break;
        case kCData:
            mOut += "<![CDATA[";
            mOut += mTree.Text(n);
            mOut += "]]>";
            break;
        case kComment:
            if (level == 1 || FollowsMarkup(n))
                StartLine(level);
            mOut += "<!--";
            mOut += mTree.Text(n);
            mOut += "-->";
            break;
        case kInstruction:
            // An instruction goes on a line of its own, as an element does.
            StartLine(level);
            mOut += "<?";
            mOut += mTree.names[n.name()];
            if (n.textSize() != 0) {
                mOut += ' ';
                mOut += mTree.Text(n);
            }
            mOut += "?>";
            break;
        case kDocument:
            break;
        }
    }

    // What the library escaped: markup always, line ends as references (a
    // raw one would be read back as a plain line feed), and in an attribute
    // the quote and the white space its reader would turn into spaces.
    void Escaped(std::string_view text, bool attribute)
    {
        for (const char c : text) {
            switch (c) {
            case '&': mOut += "&amp;"; break;
            case '<': mOut += "&lt;"; break;
            case '>': mOut += attribute ? ">" : "&gt;"; break;
            case '\r': mOut += "&#xD;"; break;
            case '"': mOut += attribute ? "&quot;" : "\""; break;
            case '\t': mOut += attribute ? "&#x9;" : "\t"; break;
            case '\n': mOut += attribute ? "&#xA;" : "\n"; break;
            default: mOut += c;
            }
        }
    }

    const Tree& mTree;
    QSOStream& mStream;
    std::string mOut;
    bool mLineBreakInText = false;
    int mTrailingSpace = 0;
    // For each open element by level, whether markup in it was put on a
    // line of its own.
    std::vector<char> mChildBroke;
};

QSXMLNode* ToHandle(std::uint32_t node) { return node == kNone ? nullptr : reinterpret_cast<QSXMLNode*>(std::uintptr_t{node} + 1); }

std::uint32_t FromHandle(QSXMLNode* handle)
{
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    return value == 0 || value > kNone ? kNone : static_cast<std::uint32_t>(value - 1);
}

} // namespace

QSCompactXML::QSCompactXML() : mCursor(kNone) {}

QSCompactXML::QSCompactXML(const QSCompactXML& other)
    : QSXML(), mTree(other.mTree), mCursor(other.mCursor), mChildIndexes(other.mChildIndexes)
{
}

QSCompactXML::~QSCompactXML() = default;

void QSCompactXML::Adopt(std::shared_ptr<Tree> tree)
{
    // Copies that still hold the old tree keep its index.
    mChildIndexes = std::make_shared<ChildIndexes>();
    mTree = std::move(tree);
    mCursor = mTree ? mTree->Root() : kNone;
}

void QSCompactXML::CreateDocument(const std::string& rootName)
{
    auto tree = std::make_shared<Tree>();
    const std::string name = ToTree(rootName);
    if (!IsXmlName(name))
        throw QSXMLException(kSaveFailed, "invalid element name");
    tree->Append(0, kElement, tree->Intern(name));
    Adopt(std::move(tree));
}

void QSCompactXML::Serialize(QSOStream& stream)
{
    if (!mTree)
        return;
    // Room for the whole text at once, so the target does not grow (and
    // copy) step by step; the bound is generous, and what stays unused is
    // never touched and cut off at the end (the stream keeps what it held
    // beyond the tree's text, as it did).
    const std::int64_t bound = std::int64_t{mTree->nodes.size()} * 64 + std::int64_t(mTree->texts.size()) * 2;
    const std::int32_t oldSize = stream.GetSize();
    const bool sized = bound < INT32_MAX && bound > oldSize && stream.GetImp();
    stream.SetPosition(0);
    if (sized)
        stream.GetImp()->SetSize(static_cast<std::int32_t>(bound));
    TreePrinter(*mTree, stream).Print();
    if (sized)
        stream.GetImp()->SetSize(std::max(oldSize, stream.GetPosition()));
}

std::uint32_t QSCompactXML::AppendNode(int kind, std::uint32_t name)
{
    // The document holds one element and no text.
    if (mTree->nodes[mCursor].kind() == kDocument && (kind == kText || mTree->Root() != kNone))
        throw QSXMLException(kSaveFailed, "the document holds one root element only");
    if (mTree->nodes[mCursor].kind() != kElement && mTree->nodes[mCursor].kind() != kDocument)
        throw QSXMLException(kSaveFailed, "only elements hold other nodes");
    mChildIndexes->clear();
    return mTree->Append(mCursor, static_cast<Kind>(kind), name);
}

std::uint32_t QSCompactXML::GivenName(const std::string& name, const char* what)
{
    if (const auto known = mTree->givenNames.find(name); known != mTree->givenNames.end())
        return known->second;
    const std::string utf8 = ToTree(name);
    if (!IsXmlName(utf8))
        throw QSXMLException(kSaveFailed, std::string("invalid ") + what + " name");
    const std::uint32_t id = mTree->Intern(utf8);
    mTree->givenNames.emplace(name, id);
    return id;
}

void QSCompactXML::AppendElement(const std::string& name)
{
    if (mCursor == kNone)
        return;
    mCursor = AppendNode(kElement, GivenName(name, "element"));
}

void QSCompactXML::AppendText(const std::string& text)
{
    if (mCursor == kNone)
        return;
    const std::uint32_t node = AppendNode(kText, kTextName);
    const std::string utf8 = ToTree(text);
    mTree->AddText(node, [&](std::string& out) { out += utf8; });
}

void QSCompactXML::SetAttribute(const std::string& name, const std::string& value)
{
    if (mCursor == kNone || mTree->nodes[mCursor].kind() != kElement)
        return;
    mTree->SetAttribute(mCursor, GivenName(name, "attribute"), ToTree(value));
}

QSXMLNode* QSCompactXML::MoveToParent()
{
    const std::uint32_t parent = mCursor == kNone ? kNone : mTree->nodes[mCursor].parent;
    if (parent == kNone)
        return nullptr;
    mCursor = parent;
    return ToHandle(mCursor);
}

QSXMLNode* QSCompactXML::GetCurrentNode() const { return ToHandle(mCursor); }

void QSCompactXML::SetCurrentNode(QSXMLNode* node)
{
    const std::uint32_t id = FromHandle(node);
    mCursor = mTree && id < mTree->nodes.size() ? id : kNone;
}

void QSCompactXML::Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch)
{
    Adopt(nullptr);
    auto tree = std::make_shared<Tree>();
    // The texts are shorter than the file: room for them at once, rather
    // than growing (and faulting in) the block step by step; what stays
    // unused is never touched, so it takes no memory.
    tree->texts.reserve(static_cast<std::size_t>(std::max<std::int32_t>(memory.GetSize(), 0)));
    TreeBuilder builder(*tree, watch);
    QSXMLCountedInput source(memory.GetBytes(), memory.GetSize(), progress);
    try {
        SecurityManager security;
        security.setEntityExpansionLimit(kEntityExpansionLimit);
        auto reader = std::make_unique<VersionCheckingReader>();
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
        // Nothing fetched from elsewhere, and a bound on entity expansion.
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
        reader->setContentHandler(&builder);
        reader->setErrorHandler(&builder);
        reader->setLexicalHandler(&builder);
        // The memory outlives the parse: read where it is, not from a copy. A
        // token at a time, so that what the watch refused stops it at once,
        // without an exception through the library.
        XMLPScanToken token;
        if (reader->parseFirst(source, token)) {
            while (!builder.Stopped() && reader->parseNext(token)) {
            }
        }
        if (builder.Stopped())
            reader->parseReset(token);
    } catch (const QSXMLException&) {
        // The builder's refusal of the cut input, when the progress stopped the parse.
        source.ThrowWhatStopped();
        throw;
    } catch (const SAXException& e) {
        source.ThrowWhatStopped();
        throw QSXMLException(kCorruptedFile, cp1252::FromUtf8(FromXml(e.getMessage())));
    } catch (const XMLException& e) {
        source.ThrowWhatStopped();
        throw QSXMLException(kCorruptedFile, cp1252::FromUtf8(FromXml(e.getMessage())));
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
    source.ThrowWhatStopped();
    builder.ThrowWhatStopped();
    if (tree->Root() == kNone)
        throw QSXMLException(kCorruptedFile, "no root element");
    Adopt(std::move(tree));
}

bool QSCompactXML::FindName(const std::string& name, std::uint32_t& id) const
{
    const auto found = mTree->nameIds.find(ToTree(name));
    if (found == mTree->nameIds.end())
        return false;
    id = found->second;
    return true;
}

bool QSCompactXML::FindDescendant(const std::string& name)
{
    std::uint32_t wanted = 0;
    if (mCursor == kNone || !FindName(name, wanted))
        return false;
    for (std::uint32_t node = mTree->NextBelow(mCursor, mCursor); node != kNone; node = mTree->NextBelow(node, mCursor)) {
        if (mTree->nodes[node].kind() == kElement && mTree->nodes[node].name() == wanted) {
            mCursor = node;
            return true;
        }
    }
    return false;
}

const QSCompactXML::ChildIndex* QSCompactXML::IndexOf(std::uint32_t parent)
{
    // Up to this many children a search one by one is as quick as the index.
    constexpr std::size_t kIndexedChildren = 16;
    if (parent == kNone)
        return nullptr;
    if (const auto found = mChildIndexes->find(parent); found != mChildIndexes->end())
        return &found->second;
    const auto& nodes = mTree->nodes;
    std::size_t elements = 0;
    for (std::uint32_t node = nodes[parent].first(); node != kNone; node = nodes[node].next)
        elements += nodes[node].kind() == kElement;
    if (elements <= kIndexedChildren)
        return nullptr;
    ChildIndex& index = (*mChildIndexes)[parent];
    std::size_t place = 0;
    for (std::uint32_t node = nodes[parent].first(); node != kNone; node = nodes[node].next) {
        if (nodes[node].kind() != kElement)
            continue;
        index.places.emplace(node, place);
        index.byName[nodes[node].name()].emplace_back(place, node);
        ++place;
    }
    return &index;
}

bool QSCompactXML::FindChild(const std::string& name)
{
    std::uint32_t wanted = 0;
    if (mCursor == kNone || !FindName(name, wanted))
        return false;
    if (const ChildIndex* index = IndexOf(mCursor)) {
        const auto found = index->byName.find(wanted);
        if (found == index->byName.end())
            return false;
        mCursor = found->second.front().second;
        return true;
    }
    const auto& nodes = mTree->nodes;
    for (std::uint32_t node = nodes[mCursor].first(); node != kNone; node = nodes[node].next) {
        if (nodes[node].kind() == kElement && nodes[node].name() == wanted) {
            mCursor = node;
            return true;
        }
    }
    return false;
}

bool QSCompactXML::FindSibling(const std::string& name)
{
    std::uint32_t wanted = 0;
    if (mCursor == kNone || !FindName(name, wanted))
        return false;
    const auto& nodes = mTree->nodes;
    if (const ChildIndex* index = IndexOf(nodes[mCursor].parent)) {
        if (const auto place = index->places.find(mCursor); place != index->places.end()) {
            const auto found = index->byName.find(wanted);
            if (found == index->byName.end())
                return false;
            // Places ascend: the cursor itself or the nearest following, else the nearest preceding.
            const auto& named = found->second;
            const auto next = std::lower_bound(named.begin(), named.end(), place->second,
                                               [](const auto& entry, std::size_t at) { return entry.first < at; });
            mCursor = next != named.end() ? next->second : std::prev(next)->second;
            return true;
        }
    }
    auto matches = [&](std::uint32_t node) { return nodes[node].name() == wanted; };
    std::uint32_t found = matches(mCursor) ? mCursor : kNone;
    for (std::uint32_t node = nodes[mCursor].next; node != kNone && found == kNone; node = nodes[node].next)
        found = matches(node) ? node : kNone;
    for (std::uint32_t node = nodes[mCursor].previous; node != kNone && found == kNone; node = nodes[node].previous)
        found = matches(node) ? node : kNone;
    if (found != kNone)
        mCursor = found;
    return found != kNone;
}

std::string QSCompactXML::GetText() const
{
    if (mCursor == kNone)
        return std::string();
    const auto& nodes = mTree->nodes;
    auto isText = [&](std::uint32_t node) { return nodes[node].kind() == kText || nodes[node].kind() == kCData; };
    std::uint32_t node = nodes[mCursor].first();
    while (node != kNone && !isText(node))
        node = nodes[node].next;
    // One text can be split into adjacent nodes (around a section); they read as one.
    std::string text;
    for (; node != kNone && isText(node); node = nodes[node].next)
        text += cp1252::FromUtf8(mTree->Text(nodes[node]));
    return text;
}

std::string QSCompactXML::GetAttribute(const std::string& name) const
{
    std::uint32_t wanted = 0;
    if (mCursor == kNone || !FindName(name, wanted))
        return std::string();
    const auto attributes = mTree->attributeLists.find(mCursor);
    if (attributes == mTree->attributeLists.end())
        return std::string();
    for (const Tree::Attribute& a : attributes->second) {
        if (a.name == wanted)
            return cp1252::FromUtf8(a.value);
    }
    return std::string();
}

std::int32_t QSCompactXML::CountElements() const
{
    if (!mTree)
        return 0;
    std::int32_t count = 0;
    for (std::uint32_t node = 0; node < mTree->nodes.size(); ++node)
        count += mTree->nodes[node].kind() == kElement;
    return count;
}

std::int32_t QSCompactXML::CountChildElements() const
{
    if (mCursor == kNone)
        return 0;
    const auto& nodes = mTree->nodes;
    std::int32_t count = 0;
    for (std::uint32_t node = nodes[mCursor].first(); node != kNone; node = nodes[node].next)
        count += nodes[node].kind() == kElement;
    return count;
}

std::int32_t QSCompactXML::CountChildElementsNamed(const std::string& prefix) const
{
    if (mCursor == kNone)
        return 0;
    const std::string wanted = ToTree(prefix);
    const auto& nodes = mTree->nodes;
    std::int32_t count = 0;
    for (std::uint32_t node = nodes[mCursor].first(); node != kNone; node = nodes[node].next)
        count += nodes[node].kind() == kElement && mTree->names[nodes[node].name()].starts_with(wanted);
    return count;
}
