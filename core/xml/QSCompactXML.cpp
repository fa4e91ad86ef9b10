// The XML tree with a cursor held in a compact tree of our own, parsed by Xerces-C's SAX reader and printed by our writer.
#include "QSCompactXML.h"

#include "Cp1252.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSStreamIMP.h"
#include "QSXMLCountedInput.h"
#include "QSXMLPrinter.h"
#include "QSXMLText.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLChar.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string_view>

using namespace xercesc;

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// An element's attributes are its first children, ordered by name, their values their texts.
// A node that went is free, for another to take its place.
enum Kind : std::uint8_t { kDocument, kElement, kText, kCData, kComment, kInstruction, kAttribute, kFree };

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

// Windows-1252 bytes to the tree's UTF-8, without what XML cannot hold.
std::string ToTree(const std::string& bytes) { return qsxml::ToDocumentText(bytes); }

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

using qsxml::IsXmlName;

} // namespace

namespace {
class PullParse;
} // namespace

struct QSCompactXML::Tree {
    // 24 bytes: a document of 600 pages has more than a million nodes (its
    // elements, their texts and the line breaks between them), held beside the
    // document being read from them when it is parsed whole.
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
        Kind kind() const { return static_cast<Kind>((mNameAndKind >> kKindShift) & kKindMask); }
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
        // Whether the parse has yet to meet the element's end.
        bool IsOpen() const { return (mNameAndKind & kOpen) != 0; }
        void SetOpen(bool open) { mNameAndKind = open ? mNameAndKind | kOpen : mNameAndKind & ~kOpen; }
        // Whether what the parse meets inside the element is no longer kept.
        bool IsForgotten() const { return (mNameAndKind & kForgotten) != 0; }
        void SetForgotten() { mNameAndKind |= kForgotten; }

    private:
        static constexpr std::uint32_t kKindShift = 24;
        static constexpr std::uint32_t kKindMask = 0x3F;
        static constexpr std::uint32_t kNameMask = (1u << kKindShift) - 1;
        static constexpr std::uint32_t kForgotten = 1u << 30;
        static constexpr std::uint32_t kOpen = 1u << 31;

        std::uint32_t mNameAndKind = 0;
        // The first and last child of a document or element; the text's place and size for the other kinds.
        std::uint32_t mFirstOrStart = kNone;
        std::uint32_t mLastOrSize = kNone;
    };
    static_assert(sizeof(Node) == 24);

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

    // What an element whose reader keeps only some of its children has counted of them.
    struct Counted {
        std::string prefix;
        ChildCount count;
    };

    Nodes nodes;
    // Nodes that went, for the next ones to take their places.
    std::vector<std::uint32_t> freeNodes;
    // Each name once (a deque moves none of them), and by its text: a parse may meet hundreds of
    // thousands of names (a script's paragraphs are numbered in theirs).
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t> nameIds;
    // The names the writers gave, in their Windows-1252 bytes, each checked once.
    std::unordered_map<std::string, std::uint32_t> givenNames;
    // The texts of all nodes one after the other: one block to fill, instead
    // of one allocation a node (the page faults of many small blocks were
    // most of a parse).
    std::string texts;
    // The bytes of the texts whose nodes went.
    std::size_t unusedText = 0;
    std::unordered_map<std::uint32_t, Counted> counted;
    // Grows whenever nodes go, so that what refers to nodes by their places knows to forget it.
    std::uint64_t generation = 0;
    // The parse that has yet to meet the rest of the tree; none once it ended.
    std::unique_ptr<PullParse> parse;

    Tree()
    {
        for (const char* name : kFixedNames)
            Intern(name);
        nodes.push_back(Node(kDocument, kDocumentName));
    }
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    std::uint32_t Intern(const std::string& name)
    {
        if (const auto known = nameIds.find(name); known != nameIds.end())
            return known->second;
        const auto id = static_cast<std::uint32_t>(names.size());
        names.push_back(name);
        nameIds.emplace(names.back(), id);
        return id;
    }

    std::uint32_t Append(std::uint32_t parent, Kind kind, std::uint32_t name) { return Insert(parent, kNone, kind, name); }

    // A new node, a child of parent before the child given (none: last).
    std::uint32_t Insert(std::uint32_t parent, std::uint32_t before, Kind kind, std::uint32_t name)
    {
        Node node(kind, name);
        node.parent = parent;
        std::uint32_t id = nodes.size();
        if (!freeNodes.empty()) {
            id = freeNodes.back();
            freeNodes.pop_back();
            nodes[id] = node;
        } else {
            nodes.push_back(node);
        }
        Node& up = nodes[parent];
        const std::uint32_t after = before == kNone ? up.last() : nodes[before].previous;
        nodes[id].previous = after;
        nodes[id].next = before;
        if (after != kNone)
            nodes[after].next = id;
        else
            up.SetFirst(id);
        if (before != kNone)
            nodes[before].previous = id;
        else
            up.SetLast(id);
        return id;
    }

    // Parses one piece more of the document; false once the parse has ended.
    bool Step();
    void ParseUntilWhole(std::uint32_t element)
    {
        while (nodes[element].IsOpen() && Step()) {
        }
    }

    // The child after the one given (the first, after none), as the parse
    // meets them: past the last child met so far the parse goes on until
    // another comes or the parent ends.
    std::uint32_t NextChild(std::uint32_t parent, std::uint32_t after)
    {
        while (true) {
            const std::uint32_t next = after == kNone ? nodes[parent].first() : nodes[after].next;
            if (next != kNone || !nodes[parent].IsOpen())
                return next;
            if (!Step())
                return after == kNone ? nodes[parent].first() : nodes[after].next;
        }
    }

    // The nodes below top, gone with top itself when asked.
    void Release(std::uint32_t top, bool withTop)
    {
        std::vector<std::uint32_t> gone;
        for (std::uint32_t node = NextBelow(top, top); node != kNone; node = NextBelow(node, top))
            gone.push_back(node);
        if (withTop)
            gone.push_back(top);
        for (const std::uint32_t node : gone) {
            const Node& n = nodes[node];
            if (!n.HoldsChildren() && n.textStart() != kIndentation)
                unusedText += n.textSize();
            counted.erase(node);
            nodes[node] = Node(kFree, kDocumentName);
            freeNodes.push_back(node);
        }
        ++generation;
        // Texts are kept in order: those that went leave room behind them, taken back once it is most of them.
        constexpr std::size_t kWorthMoving = 1 << 20;
        if (unusedText >= kWorthMoving && unusedText * 2 >= texts.size())
            MoveTextsTogether();
    }

    void MoveTextsTogether()
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;
        for (std::uint32_t node = 0; node < nodes.size(); ++node) {
            const Node& n = nodes[node];
            if (n.kind() != kFree && !n.HoldsChildren() && n.textSize() != 0 && n.textStart() != kIndentation)
                placed.emplace_back(n.textStart(), node);
        }
        std::sort(placed.begin(), placed.end());
        std::uint32_t end = 0;
        for (const auto& [start, node] : placed) {
            const std::uint32_t size = nodes[node].textSize();
            if (start != end)
                std::memmove(texts.data() + end, texts.data() + start, size);
            nodes[node].SetText(end, size);
            end += size;
        }
        texts.resize(end);
        unusedText = 0;
    }

    // Attributes stay ordered by name, as the DOM kept and wrote them: a value set again
    // replaces the one before.
    void SetAttribute(std::uint32_t element, std::uint32_t name, const std::string& value)
    {
        std::uint32_t place = nodes[element].first();
        while (place != kNone && nodes[place].kind() == kAttribute && qsxml::Utf16Less(names[nodes[place].name()], names[name]))
            place = nodes[place].next;
        std::uint32_t attribute = kNone;
        if (place != kNone && nodes[place].kind() == kAttribute && nodes[place].name() == name) {
            attribute = place;
            if (Text(nodes[attribute]).size() != 0 && nodes[attribute].textStart() != kIndentation)
                unusedText += nodes[attribute].textSize();
            nodes[attribute].SetText(0, 0);
        } else {
            attribute = Insert(element, place, kAttribute, name);
        }
        AddText(attribute, [&](std::string& out) { out += value; });
    }

    // The element's first attribute, or none.
    std::uint32_t FirstAttribute(std::uint32_t element) const
    {
        const std::uint32_t first = nodes[element].first();
        return first != kNone && nodes[first].kind() == kAttribute ? first : kNone;
    }

    // Its first child that is no attribute, or none.
    std::uint32_t FirstInside(std::uint32_t element) const
    {
        std::uint32_t child = nodes[element].first();
        while (child != kNone && nodes[child].kind() == kAttribute)
            child = nodes[child].next;
        return child;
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
// and instructions are kept, and a document type is refused. What the parse
// meets inside an element whose reader let go of it is not kept, nor are the
// children of another name of an element that keeps only some; their parents
// count them.
class TreeBuilder : public DefaultHandler {
public:
    TreeBuilder(Tree& tree, const QSXML::ElementWatch& watch, QSXMLCountedInput& source)
        : mTree(tree), mWatch(watch), mSource(source)
    {
    }

    // What the watch threw, which stops the building: the parse is to end.
    bool Stopped() const { return mStopped != nullptr; }
    void ThrowWhatStopped() const
    {
        if (mStopped)
            std::rethrow_exception(mStopped);
    }

    // Nothing the parse meets from now on is kept.
    void KeepNothing() { mKeepNothing = true; }

    // The element lets go of what it holds (gone with it, when it goes too):
    // where the parse is inside it, what it meets there until it leaves is not kept.
    void LetGo(std::uint32_t element, bool gone)
    {
        std::int32_t below = 0;
        std::uint32_t node = mCurrent;
        for (; node != kNone && node != element; node = mTree.nodes[node].parent)
            ++below;
        if (node == kNone)
            return;
        mSkipped += below + (gone ? 1 : 0);
        mCurrent = gone ? mTree.nodes[element].parent : element;
    }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* qname, const Attributes& attributes) override
    {
        mSource.Heard();
        if (mStopped)
            return;
        const std::uint32_t name = ElementName(qname);
        if (mWatch) {
            // Never through the library: the parse stops at the next token.
            try {
                mWatch(mDepth, WatchedName(name), mElementNames);
            } catch (...) {
                mStopped = std::current_exception();
                return;
            }
        }
        ++mDepth;
        if (mSkipped > 0 || !Kept(name)) {
            ++mSkipped;
            return;
        }
        mCurrent = mTree.Append(mCurrent, kElement, name);
        mTree.nodes[mCurrent].SetOpen(true);
        if (attributes.getLength() == 0)
            return;
        // Ordered by name all at once: one by one in their places, a start tag of many
        // attributes took the square of their number.
        std::vector<std::pair<std::uint32_t, XMLSize_t>> ordered;
        ordered.reserve(attributes.getLength());
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            ordered.emplace_back(NameOf(attributes.getQName(i)), i);
        std::sort(ordered.begin(), ordered.end(), [this](const auto& a, const auto& b) {
            return qsxml::Utf16Less(mTree.names[a.first], mTree.names[b.first]);
        });
        for (const auto& [name, i] : ordered) {
            const std::uint32_t attribute = mTree.Append(mCurrent, kAttribute, name);
            const XMLCh* value = attributes.getValue(i);
            mTree.AddText(attribute, [&](std::string& out) { AppendXml(out, value, XMLString::stringLen(value)); });
        }
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override
    {
        mSource.Heard();
        if (mStopped)
            return;
        --mDepth;
        if (mSkipped > 0) {
            --mSkipped;
            return;
        }
        mTree.nodes[mCurrent].SetOpen(false);
        mCurrent = mTree.nodes[mCurrent].parent;
    }

    void characters(const XMLCh* chars, const XMLSize_t length) override
    {
        mSource.Heard();
        if (mStopped || !KeepsWhatItMeets())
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
        mSource.Heard();
        if (mStopped || !KeepsWhatItMeets())
            return;
        const std::uint32_t node = mTree.Append(mCurrent, kInstruction, mTree.Intern(FromXml(target)));
        mTree.AddText(node, [&](std::string& out) { AppendXml(out, data, XMLString::stringLen(data)); });
    }

    void comment(const XMLCh* chars, const XMLSize_t length) override
    {
        mSource.Heard();
        if (mStopped || !KeepsWhatItMeets())
            return;
        const std::uint32_t node = mTree.Append(mCurrent, kComment, kCommentName);
        mTree.AddText(node, [&](std::string& out) { AppendXml(out, chars, length); });
    }

    void startCDATA() override
    {
        mSource.Heard();
        mInSection = true;
        mSectionStarted = true;
    }

    void endCDATA() override
    {
        mSource.Heard();
        mInSection = false;
    }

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

    bool KeepsWhatItMeets() const { return mSkipped == 0 && !mKeepNothing && !mTree.nodes[mCurrent].IsForgotten(); }

    // Whether the element met in the current one is kept; counted by its parent when it counts.
    bool Kept(std::uint32_t name)
    {
        if (mKeepNothing)
            return false;
        if (mTree.counted.empty())
            return !mTree.nodes[mCurrent].IsForgotten();
        const auto counting = mTree.counted.find(mCurrent);
        if (counting == mTree.counted.end())
            return !mTree.nodes[mCurrent].IsForgotten();
        const bool named = mTree.names[name].starts_with(counting->second.prefix);
        ++counting->second.count.elements;
        counting->second.count.named += named ? 1 : 0;
        return named && !mTree.nodes[mCurrent].IsForgotten();
    }

    // The reader hands the same name back from its own tables each time:
    // known by the text it points to, a name costs a comparison instead of
    // a conversion and a look-up. The text is checked against the tree's
    // name, in case the reader gave its place to another.
    std::uint32_t NameOf(const XMLCh* name)
    {
        auto [at, added] = mNames.try_emplace(name, 0);
        if (added || !SameName(name, mTree.names[at->second]))
            at->second = mTree.Intern(FromXml(name));
        return at->second;
    }

    // Whether the reader's name is the tree's (UTF-8).
    static bool SameName(const XMLCh* name, const std::string& utf8)
    {
        std::size_t i = 0;
        for (; name[i] != 0; ++i) {
            if (name[i] >= 0x80)
                return FromXml(name) == utf8;
            if (i >= utf8.size() || static_cast<unsigned char>(utf8[i]) != name[i])
                return false;
        }
        return i == utf8.size();
    }

    // An element's name, counted the first time the parse meets it.
    std::uint32_t ElementName(const XMLCh* name)
    {
        const std::uint32_t id = NameOf(name);
        if (mElementName.size() <= id)
            mElementName.resize(id + 1, false);
        if (!mElementName[id]) {
            mElementName[id] = true;
            ++mElementNames;
        }
        return id;
    }

    // The name in Windows-1252, as the watch is told it: the tree's own when it is ASCII (as
    // every name the program writes), else made once a name.
    const std::string& WatchedName(std::uint32_t name)
    {
        const std::string& utf8 = mTree.names[name];
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return utf8;
        const auto [at, added] = mWatchedNames.try_emplace(name);
        if (added)
            at->second = cp1252::FromUtf8(utf8);
        return at->second;
    }

    Tree& mTree;
    const QSXML::ElementWatch& mWatch;
    QSXMLCountedInput& mSource;
    std::exception_ptr mStopped;
    std::int32_t mDepth = 0;
    std::unordered_map<std::uint32_t, std::string> mWatchedNames;
    std::unordered_map<const XMLCh*, std::uint32_t> mNames;
    std::vector<bool> mElementName;
    std::int64_t mElementNames = 0;
    std::uint32_t mCurrent = 0;
    // The elements the parse is inside below the current one, none of them kept.
    std::int32_t mSkipped = 0;
    bool mKeepNothing = false;
    bool mInSection = false;
    bool mSectionStarted = false;
};

// The library's reader, refusing the XML versions its DOM refused: only
// "1.0" and "1.1" exist.
class VersionCheckingReader : public SAX2XMLReaderImpl {
public:
    explicit VersionCheckingReader(MemoryManager* memory) : SAX2XMLReaderImpl(memory) {}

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

// The library's memory for one parse, counted as it is taken and given back:
// what the library holds while it reads, for the input's growth watch.
class CountedMemory : public MemoryManager {
public:
    explicit CountedMemory(std::int64_t& held) : mHeld(held) {}

    MemoryManager* getExceptionMemoryManager() override { return XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override
    {
        void* block = nullptr;
        try {
            block = ::operator new(size + kHeader);
        } catch (const std::bad_alloc&) {
            throw OutOfMemoryException();
        }
        *static_cast<XMLSize_t*>(block) = size;
        mHeld += static_cast<std::int64_t>(size);
        return static_cast<char*>(block) + kHeader;
    }

    void deallocate(void* p) override
    {
        if (!p)
            return;
        void* block = static_cast<char*>(p) - kHeader;
        mHeld -= static_cast<std::int64_t>(*static_cast<XMLSize_t*>(block));
        ::operator delete(block);
    }

private:
    // The size before each block, keeping the block aligned as operator new aligns.
    static constexpr XMLSize_t kHeader = alignof(std::max_align_t);
    std::int64_t& mHeld;
};

// The library's reader over the input, a token at a time, building the tree:
// what the watch refused stops it at once, without an exception through the
// library. A failure is kept, and thrown again by every later step.
class PullParse {
public:
    PullParse(Tree& tree, std::unique_ptr<QSXMLCountedInput> source, QSXML::ElementWatch watch)
        : mTree(tree), mSource(std::move(source)), mWatch(std::move(watch)), mMemory(mSource->HeldByTheLibrary()),
          mBuilder(tree, mWatch, *mSource), mReader(std::make_unique<VersionCheckingReader>(&mMemory))
    {
        mSecurity.setEntityExpansionLimit(kEntityExpansionLimit);
        mReader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        mReader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        mReader->setFeature(XMLUni::fgXercesSchema, false);
        mReader->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
        // Nothing fetched from elsewhere, and a bound on entity expansion.
        mReader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        mReader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        mReader->setProperty(XMLUni::fgXercesSecurityManager, &mSecurity);
        mReader->setContentHandler(&mBuilder);
        mReader->setErrorHandler(&mBuilder);
        mReader->setLexicalHandler(&mBuilder);
        // The document is open until the parse ends.
        mTree.nodes[0].SetOpen(true);
    }

    TreeBuilder& Builder() { return mBuilder; }
    bool Failed() const { return mFailure != nullptr; }
    void ThrowFailure() const
    {
        if (mFailure)
            std::rethrow_exception(mFailure);
    }

    // One token more; false once the document has ended.
    bool Step()
    {
        ThrowFailure();
        if (mEnded)
            return false;
        try {
            const bool more = mStarted ? mReader->parseNext(mToken) : mReader->parseFirst(*mSource, mToken);
            mStarted = true;
            if (mBuilder.Stopped())
                mReader->parseReset(mToken);
            mSource->ThrowWhatStopped();
            mBuilder.ThrowWhatStopped();
            if (!more) {
                if (mTree.Root() == kNone)
                    throw QSXMLException(kCorruptedFile, "no root element");
                // Every element's end was met: the document's is the last.
                mTree.nodes[0].SetOpen(false);
                End();
            }
            return more;
        } catch (...) {
            // The elements the parse had not left stay open: what must parse to know them throws again.
            mFailure = Translated(std::current_exception());
            End();
            std::rethrow_exception(mFailure);
        }
    }

private:
    // What the library threw, as the parse throws it: what the input's reader
    // or progress threw first, a damaged document as one.
    std::exception_ptr Translated(std::exception_ptr thrown) const
    {
        try {
            std::rethrow_exception(thrown);
        } catch (const QSXMLException&) {
            // The builder's refusal of the cut input, when the progress stopped the parse.
            return Stopped(thrown);
        } catch (const SAXException& e) {
            return Stopped(std::make_exception_ptr(QSXMLException(kCorruptedFile, cp1252::FromUtf8(FromXml(e.getMessage())))));
        } catch (const XMLException& e) {
            return Stopped(std::make_exception_ptr(QSXMLException(kCorruptedFile, cp1252::FromUtf8(FromXml(e.getMessage())))));
        } catch (const OutOfMemoryException&) {
            return std::make_exception_ptr(std::bad_alloc());
        } catch (...) {
            return std::current_exception();
        }
    }

    std::exception_ptr Stopped(std::exception_ptr otherwise) const
    {
        try {
            mSource->ThrowWhatStopped();
        } catch (...) {
            return std::current_exception();
        }
        return otherwise;
    }

    // The library's reader goes as soon as it is done with, and all it holds.
    void End()
    {
        mEnded = true;
        mReader.reset();
    }

    Tree& mTree;
    std::unique_ptr<QSXMLCountedInput> mSource;
    QSXML::ElementWatch mWatch;
    // Outlives the reader, which gives back its memory as it goes.
    CountedMemory mMemory;
    SecurityManager mSecurity;
    TreeBuilder mBuilder;
    std::unique_ptr<VersionCheckingReader> mReader;
    XMLPScanToken mToken;
    bool mStarted = false;
    bool mEnded = false;
    std::exception_ptr mFailure;
};

} // namespace

QSCompactXML::Tree::~Tree() = default;

bool QSCompactXML::Tree::Step() { return parse && parse->Step(); }

namespace {

// The tree's nodes to the printer in document order, walked without recursion: a script of tens
// of thousands of nested items must not run out of stack.
void PrintTree(const Tree& tree, QSXMLPrinter& printer)
{
    const auto& nodes = tree.nodes;
    std::uint32_t node = nodes[0].first();
    while (node != kNone) {
        const Tree::Node& n = nodes[node];
        switch (n.kind()) {
        case kElement: {
            printer.BeginElement(tree.names[n.name()]);
            for (std::uint32_t a = tree.FirstAttribute(node); a != kNone && nodes[a].kind() == kAttribute; a = nodes[a].next)
                printer.Attribute(tree.names[nodes[a].name()], tree.Text(nodes[a]));
            if (const std::uint32_t inside = tree.FirstInside(node); inside != kNone) {
                node = inside;
                continue;
            }
            printer.EndElement();
            break;
        }
        case kText: printer.AddLeaf(QSXMLPrinter::Leaf::kText, tree.Text(n)); break;
        case kCData: printer.AddLeaf(QSXMLPrinter::Leaf::kCData, tree.Text(n)); break;
        case kComment: printer.AddLeaf(QSXMLPrinter::Leaf::kComment, tree.Text(n)); break;
        case kInstruction: printer.AddLeaf(QSXMLPrinter::Leaf::kInstruction, tree.Text(n), tree.names[n.name()]); break;
        case kDocument:
        case kAttribute:
        case kFree: break;
        }
        // On to the next node: past the last child of an element, its end.
        while (node != kNone && nodes[node].next == kNone) {
            node = nodes[node].parent;
            if (node == 0)
                node = kNone;
            else
                printer.EndElement();
        }
        if (node != kNone)
            node = nodes[node].next;
    }
    printer.EndDocument();
}

QSXMLNode* ToHandle(std::uint32_t node) { return node == kNone ? nullptr : reinterpret_cast<QSXMLNode*>(std::uintptr_t{node} + 1); }

std::uint32_t FromHandle(QSXMLNode* handle)
{
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    return value == 0 || value > kNone ? kNone : static_cast<std::uint32_t>(value - 1);
}

} // namespace

QSCompactXML::QSCompactXML() : mCursor(kNone) {}

QSCompactXML::QSCompactXML(const QSCompactXML& other)
    : QSXML(), mTree(other.mTree), mCursor(other.mCursor), mChildIndexes(other.mChildIndexes),
      mIndexedGeneration(other.mIndexedGeneration)
{
}

QSCompactXML::~QSCompactXML() = default;

void QSCompactXML::Adopt(std::shared_ptr<Tree> tree)
{
    // Copies that still hold the old tree keep its index.
    mChildIndexes = std::make_shared<ChildIndexes>();
    mTree = std::move(tree);
    mIndexedGeneration = mTree ? mTree->generation : 0;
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
    // The document is printed whole.
    mTree->ParseUntilWhole(0);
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
    QSXMLPrinter printer([&stream](const char* bytes, std::int32_t count) { stream.WriteBytes(bytes, count); });
    PrintTree(*mTree, printer);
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
    mChildIndexes->clear();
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
    mCursor = mTree && id < mTree->nodes.size() && mTree->nodes[id].kind() != kFree ? id : kNone;
}

void QSCompactXML::Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch)
{
    Adopt(nullptr);
    auto tree = std::make_shared<Tree>();
    // The texts are shorter than the file: room for them at once, rather
    // than growing (and faulting in) the block step by step; what stays
    // unused is never touched, so it takes no memory.
    tree->texts.reserve(static_cast<std::size_t>(std::max<std::int32_t>(memory.GetSize(), 0)));
    // The memory outlives the parse: read where it is, not from a copy.
    tree->parse = std::make_unique<PullParse>(
        *tree, std::make_unique<QSXMLCountedInput>(memory.GetBytes(), memory.GetSize(), progress), watch);
    while (tree->Step()) {
    }
    tree->parse.reset();
    Adopt(std::move(tree));
}

void QSCompactXML::ParseAsRead(ReadPiece read, ParseProgress progress, ElementWatch watch, GrowthWatch growth)
{
    Adopt(nullptr);
    auto tree = std::make_shared<Tree>();
    auto source = std::make_unique<QSXMLCountedInput>(std::move(read), std::move(progress));
    source->WatchGrowth(std::move(growth));
    tree->parse = std::make_unique<PullParse>(*tree, std::move(source), std::move(watch));
    while (tree->Root() == kNone && tree->Step()) {
    }
    Adopt(std::move(tree));
}

bool QSCompactXML::IsWhole(QSXMLNode* element) const
{
    const std::uint32_t id = FromHandle(element);
    return !mTree || id >= mTree->nodes.size() || !mTree->nodes[id].IsOpen();
}

void QSCompactXML::ParseUntilWhole(QSXMLNode* element)
{
    if (!IsWhole(element))
        mTree->ParseUntilWhole(FromHandle(element));
}

void QSCompactXML::ParseRest()
{
    if (!mTree || !mTree->parse)
        return;
    mTree->parse->Builder().KeepNothing();
    mTree->ParseUntilWhole(0);
    mTree->parse->ThrowFailure();
}

void QSCompactXML::Forget(QSXMLNode* element)
{
    const std::uint32_t id = FromHandle(element);
    if (!mTree || id >= mTree->nodes.size() || mTree->nodes[id].kind() != kElement)
        return;
    if (mTree->parse)
        mTree->parse->Builder().LetGo(id, false);
    mTree->Release(id, false);
    Tree::Node& node = mTree->nodes[id];
    node.SetFirst(kNone);
    node.SetLast(kNone);
    node.SetForgotten();
}

void QSCompactXML::Remove(QSXMLNode* element)
{
    const std::uint32_t id = FromHandle(element);
    if (!mTree || id >= mTree->nodes.size() || mTree->nodes[id].kind() != kElement || id == mCursor)
        return;
    if (mTree->parse)
        mTree->parse->Builder().LetGo(id, true);
    Tree::Node& node = mTree->nodes[id];
    Tree::Node& parent = mTree->nodes[node.parent];
    if (node.previous != kNone)
        mTree->nodes[node.previous].next = node.next;
    else
        parent.SetFirst(node.next);
    if (node.next != kNone)
        mTree->nodes[node.next].previous = node.previous;
    else
        parent.SetLast(node.previous);
    mTree->Release(id, true);
}

void QSCompactXML::CountChildren(QSXMLNode* element, const std::string& prefix)
{
    const std::uint32_t id = FromHandle(element);
    if (!mTree || id >= mTree->nodes.size() || mTree->nodes[id].kind() != kElement)
        return;
    Tree::Counted counted{ToTree(prefix), {}};
    const auto& nodes = mTree->nodes;
    for (std::uint32_t child = nodes[id].first(); child != kNone; child = nodes[child].next) {
        if (nodes[child].kind() == kElement) {
            ++counted.count.elements;
            counted.count.named += mTree->names[nodes[child].name()].starts_with(counted.prefix) ? 1 : 0;
        }
    }
    mTree->counted[id] = std::move(counted);
}

QSCompactXML::ChildCount QSCompactXML::CountedChildren(QSXMLNode* element) const
{
    const std::uint32_t id = FromHandle(element);
    if (!mTree)
        return {};
    const auto found = mTree->counted.find(id);
    return found == mTree->counted.end() ? ChildCount{} : found->second.count;
}

namespace {

// A name looked for among nodes the parse may still be meeting: known once a node of the tree bears it.
class WantedName {
public:
    WantedName(const Tree& tree, const std::string& name) : mTree(tree), mUtf8(ToTree(name)) { Look(); }

    bool Known() const { return mKnown; }
    // Whether the node, no attribute, bears it; the name is looked up again only when the tree
    // has learnt new names.
    bool On(const Tree::Node& node)
    {
        if (!mKnown && mTree.names.size() != mNamesSeen)
            Look();
        return mKnown && node.kind() != kAttribute && node.name() == mId;
    }
    std::uint32_t Id() const { return mId; }

private:
    void Look()
    {
        mNamesSeen = mTree.names.size();
        const auto found = mTree.nameIds.find(mUtf8);
        mKnown = found != mTree.nameIds.end();
        mId = mKnown ? found->second : 0;
    }

    const Tree& mTree;
    std::string mUtf8;
    std::size_t mNamesSeen = 0;
    bool mKnown = false;
    std::uint32_t mId = 0;
};

} // namespace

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
    if (mCursor == kNone)
        return false;
    mTree->ParseUntilWhole(mCursor);
    std::uint32_t wanted = 0;
    if (!FindName(name, wanted))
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
    if (parent == kNone || mTree->nodes[parent].IsOpen())
        return nullptr;
    if (mIndexedGeneration != mTree->generation) {
        // Nodes went: the places and names the indexes hold may be others' now.
        mChildIndexes = std::make_shared<ChildIndexes>();
        mIndexedGeneration = mTree->generation;
    }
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
    if (mCursor == kNone)
        return false;
    WantedName wanted(*mTree, name);
    if (!wanted.Known() && !mTree->nodes[mCursor].IsOpen())
        return false;
    if (const ChildIndex* index = IndexOf(mCursor)) {
        const auto found = index->byName.find(wanted.Id());
        if (found == index->byName.end())
            return false;
        mCursor = found->second.front().second;
        return true;
    }
    // The children one by one, as the parse meets them; the name may come with one of them.
    const auto& nodes = mTree->nodes;
    for (std::uint32_t node = mTree->NextChild(mCursor, kNone); node != kNone; node = mTree->NextChild(mCursor, node)) {
        if (nodes[node].kind() == kElement && wanted.On(nodes[node])) {
            mCursor = node;
            return true;
        }
    }
    return false;
}

bool QSCompactXML::FindSibling(const std::string& name)
{
    if (mCursor == kNone)
        return false;
    WantedName wanted(*mTree, name);
    const auto& nodes = mTree->nodes;
    const std::uint32_t parent = nodes[mCursor].parent;
    const bool more = parent != kNone && nodes[parent].IsOpen();
    if (!wanted.Known() && !more)
        return false;
    if (const ChildIndex* index = IndexOf(parent)) {
        if (const auto place = index->places.find(mCursor); place != index->places.end()) {
            const auto found = index->byName.find(wanted.Id());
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
    std::uint32_t found = wanted.On(nodes[mCursor]) ? mCursor : kNone;
    // Following siblings as the parse meets them (it goes no further than the one found); the
    // preceding ones are all there.
    for (std::uint32_t node = mCursor; found == kNone;) {
        node = more ? mTree->NextChild(parent, node) : nodes[node].next;
        if (node == kNone)
            break;
        found = wanted.On(nodes[node]) ? node : kNone;
    }
    for (std::uint32_t node = nodes[mCursor].previous; node != kNone && found == kNone; node = nodes[node].previous)
        found = wanted.On(nodes[node]) ? node : kNone;
    if (found != kNone)
        mCursor = found;
    return found != kNone;
}

std::string QSCompactXML::GetText() const
{
    if (mCursor == kNone)
        return std::string();
    Tree& tree = *mTree;
    const auto& nodes = tree.nodes;
    auto isText = [&](std::uint32_t node) { return nodes[node].kind() == kText || nodes[node].kind() == kCData; };
    std::uint32_t node = tree.NextChild(mCursor, kNone);
    while (node != kNone && !isText(node))
        node = tree.NextChild(mCursor, node);
    // One text can be split into adjacent nodes (around a section); they read as one. A text
    // the parse met last may grow with the next piece: it is whole once something follows it.
    std::string text;
    while (node != kNone && isText(node)) {
        const std::uint32_t next = tree.NextChild(mCursor, node);
        text += cp1252::FromUtf8(tree.Text(nodes[node]));
        node = next;
    }
    return text;
}

std::string QSCompactXML::GetAttribute(const std::string& name) const
{
    std::uint32_t wanted = 0;
    if (mCursor == kNone || mTree->nodes[mCursor].kind() != kElement || !FindName(name, wanted))
        return std::string();
    const auto& nodes = mTree->nodes;
    for (std::uint32_t a = mTree->FirstAttribute(mCursor); a != kNone && nodes[a].kind() == kAttribute; a = nodes[a].next) {
        if (nodes[a].name() == wanted)
            return cp1252::FromUtf8(mTree->Text(nodes[a]));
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
    mTree->ParseUntilWhole(mCursor);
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
    mTree->ParseUntilWhole(mCursor);
    const std::string wanted = ToTree(prefix);
    const auto& nodes = mTree->nodes;
    std::int32_t count = 0;
    for (std::uint32_t node = nodes[mCursor].first(); node != kNone; node = nodes[node].next)
        count += nodes[node].kind() == kElement && mTree->names[nodes[node].name()].starts_with(wanted);
    return count;
}
