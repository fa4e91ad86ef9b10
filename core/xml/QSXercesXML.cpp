// The XML tree with a cursor over the Xerces-C DOM.
#include "QSXercesXML.h"

#include "Cp1252.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSXMLCountedInput.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

using namespace xercesc;

namespace {

using XString = std::basic_string<XMLCh>;

// Control characters XML 1.0 cannot carry, even as character references.
bool IsForbiddenInXml(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

// Windows-1252 bytes to the tree's UTF-16; every byte maps into the basic plane.
XString ToXml(const std::string& bytes)
{
    XString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Zero is among the bytes dropped here, so the c_str() of the result, which callers hand
        // to Xerces, reaches the end of the text. The bytes 41 01 42 give "AB".
        if (!IsForbiddenInXml(byte))
            out.push_back(static_cast<XMLCh>(cp1252::ToUnicode(byte)));
    }
    return out;
}

// UTF-16 of the tree to Windows-1252; characters the code page lacks become "?".
std::string FromXml(const XMLCh* text)
{
    std::string out;
    if (!text)
        return out;
    for (const XMLCh* p = text; *p; ++p) {
        char32_t cp = *p;
        // A surrogate pair is joined first, so that it ends as one "?" and not two: D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Reading p[1] stays inside the text,
        // because the terminating zero fails the range test.
        if (cp >= 0xD800 && cp < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        unsigned char byte = '?';
        cp1252::FromUnicode(cp, byte);
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// Collects the first error the library reports; reports nothing to the user.
class ErrorCollector : public DOMErrorHandler {
public:
    // True lets the library go on after a warning, false asks it to stop. Later errors leave the
    // first message in place.
    bool handleError(const DOMError& error) override
    {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (!mFailed) {
            mFailed = true;
            mMessage = FromXml(error.getMessage());
            if (const DOMLocator* at = error.getLocation())
                mMessage += " (line " + std::to_string(at->getLineNumber()) + ", column " +
                            std::to_string(at->getColumnNumber()) + ")";
        }
        return false;
    }
    bool Failed() const { return mFailed; }
    const std::string& GetMessage() const { return mMessage; }

private:
    bool mFailed = false;
    std::string mMessage;
};

template <class T>
struct Releaser {
    // A shared_ptr that was reset to null together with a deleter still calls that deleter, as
    // happens after Adopt(nullptr), so null must be let through.
    void operator()(T* p) const
    {
        if (p)
            p->release();
    }
};
template <class T>
using Released = std::unique_ptr<T, Releaser<T>>;

// Exceptions of the library carry their own types; callers see ours.
template <class Body>
void TranslatingLibraryErrors(const char* message, Body body)
{
    // A QSXMLException thrown by the body itself matches none of these handlers and passes through
    // unchanged. Running out of memory has its own handler because that type does not derive from
    // XMLException.
    try {
        body();
    } catch (const XMLException& e) {
        throw QSXMLException(message, FromXml(e.getMessage()));
    } catch (const DOMException& e) {
        throw QSXMLException(message, FromXml(e.getMessage()));
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

const char* const kCorruptedFile = "Corrupted file";
// Also the message when a name or value is refused while the tree is being built, not just when it
// is written.
const char* const kSaveFailed = "Fatal error saving file:";
// Enough for any document the program writes, far below an expansion bomb.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// A handle is the node's address under another type, to be turned back with FromHandle and not
// dereferenced as a QSXMLNode. It owns nothing and dangles once the last wrapper lets go of the
// tree.
QSXMLNode* ToHandle(DOMNode* node) { return reinterpret_cast<QSXMLNode*>(node); }
DOMNode* FromHandle(QSXMLNode* node) { return reinterpret_cast<DOMNode*>(node); }

bool IsElementNamed(const DOMNode* node, const XString& name)
{
    return node->getNodeType() == DOMNode::ELEMENT_NODE && name == node->getNodeName();
}

bool IsText(const DOMNode* node)
{
    const auto type = node->getNodeType();
    return type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE;
}

// The next node in document order below top, or none.
DOMNode* NextBelow(DOMNode* node, const DOMNode* top)
{
    // Goes down first, then to the next sibling, then climbs until an ancestor has one. Below a,
    // in a(b(c), d), the order is b, c, d: from c it climbs to b and finds d, and from d it
    // reaches a and stops. Stopping at top keeps the siblings of top out of the walk.
    if (DOMNode* child = node->getFirstChild())
        return child;
    for (; node && node != top; node = node->getParentNode()) {
        if (DOMNode* next = node->getNextSibling())
            return next;
    }
    return nullptr;
}

// The configuration keeps pointers to errors and security, so both must outlive the parser.
void ConfigureParser(DOMConfiguration& config, ErrorCollector& errors, SecurityManager& security)
{
    config.setParameter(XMLUni::fgDOMErrorHandler, &errors);
    // Without namespaces a name such as "p:x" is one plain name, prefix included, which agrees
    // with the createElement and getNodeName calls used elsewhere here.
    config.setParameter(XMLUni::fgDOMNamespaces, false);
    config.setParameter(XMLUni::fgDOMValidate, false);
    config.setParameter(XMLUni::fgXercesSchema, false);
    config.setParameter(XMLUni::fgXercesSchemaFullChecking, false);
    // A document is outside input: no document type, nothing fetched from
    // elsewhere, and a bound on entity expansion.
    config.setParameter(XMLUni::fgDOMDisallowDoctype, true);
    config.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    config.setParameter(XMLUni::fgXercesSecurityManager, &security);
    // The caller owns the parsed document and must release it. Without this it would go away with
    // the parser, which Parse releases before it uses the tree.
    config.setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
}

// The elements below and at the top, in document order, walked without recursion.
void TellElements(DOMNode* top, const QSXML::ElementWatch& watch)
{
    // The depth is 0 at the top, and the last value told is the number of different names so far.
    // For a(b, b) the watch hears (0, a, 1), (1, b, 2), (1, b, 2).
    std::int32_t depth = 0;
    std::set<XString> names;
    for (DOMNode* node = top; node;) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
            names.insert(node->getNodeName());
            watch(depth, FromXml(node->getNodeName()), static_cast<std::int64_t>(names.size()));
        }
        if (node->getFirstChild()) {
            node = node->getFirstChild();
            ++depth;
            continue;
        }
        // Each step up takes back one step down, so the depth is right again when the walk goes on
        // to a sibling. The test for top comes first, since top may have siblings of its own.
        while (node != top && !node->getNextSibling()) {
            node = node->getParentNode();
            --depth;
        }
        node = node == top ? nullptr : node->getNextSibling();
    }
}

} // namespace

QSXMLException::QSXMLException(const std::string& message, const std::string& detail)
    : QSException(message, 0), mDetail(detail)
{
}

QSXMLException::~QSXMLException() = default;

// Xerces must have been initialised before this runs. The implementation belongs to the library's
// registry and is not released here.
QSXercesXML::QSXercesXML()
{
    static const XMLCh kCore[] = {u'C', u'o', u'r', u'e', 0};
    mImplementation = DOMImplementationRegistry::getDOMImplementation(kCore);
}

// The cursor starts at the same node but then moves on its own, while changes to the tree show
// through both wrappers until one of them adopts another document.
QSXercesXML::QSXercesXML(const QSXercesXML& other)
    : QSXML(), mImplementation(other.mImplementation), mDocument(other.mDocument), mCursor(other.mCursor),
      mChildIndexes(other.mChildIndexes)
{
}

QSXercesXML::~QSXercesXML() = default;

void QSXercesXML::Adopt(DOMDocument* document)
{
    // Copies that still hold the old tree keep its index.
    mChildIndexes = std::make_shared<ChildIndexes>();
    mDocument.reset(document, Releaser<DOMDocument>());
    // The cursor must be replaced along with the tree, or it would point into nodes that may just
    // have been released.
    mCursor = document ? document->getDocumentElement() : nullptr;
}

// The new root becomes the cursor. When the library refuses the name, it throws before Adopt runs
// and the old tree stays.
void QSXercesXML::CreateDocument(const std::string& rootName)
{
    TranslatingLibraryErrors(kSaveFailed, [&] {
        Adopt(mImplementation->createDocument(nullptr, ToXml(rootName).c_str(), nullptr));
    });
}

// Writes the whole document, wherever the cursor stands. The text is built in memory first, so a
// failure in the library leaves the stream untouched.
void QSXercesXML::Serialize(QSOStream& stream)
{
    if (!mDocument)
        return;
    MemBufFormatTarget target(1023);
    TranslatingLibraryErrors(kSaveFailed, [&] {
        Released<DOMLSSerializer> writer(mImplementation->createLSSerializer());
        DOMConfiguration* config = writer->getDomConfig();
        if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true))
            config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
        ErrorCollector errors;
        config->setParameter(XMLUni::fgDOMErrorHandler, &errors);
        Released<DOMLSOutput> output(mImplementation->createLSOutput());
        output->setByteStream(&target);
        const bool written = writer->write(mDocument.get(), output.get());
        // A broken file must not be stored as if the save had worked.
        if (!written || errors.Failed())
            throw QSXMLException(kSaveFailed, errors.GetMessage());
    });
    stream.SetPosition(0);
    stream.WriteBytes(target.getRawBuffer(), static_cast<std::int32_t>(target.getLen()));
}

// The cursor moves into the new element, so that attributes and text added next belong to it. The
// caller needs one MoveToParent for each element before adding a sibling.
void QSXercesXML::AppendElement(const std::string& name)
{
    if (!mCursor)
        return;
    // The parent may be indexed already, and its index would lack the new child. The map is
    // shared, so copies of this wrapper lose the stale index too.
    mChildIndexes->clear();
    TranslatingLibraryErrors(kSaveFailed, [&] {
        mCursor = mCursor->appendChild(mDocument->createElement(ToXml(name).c_str()));
    });
}

void QSXercesXML::AppendText(const std::string& text)
{
    if (!mCursor)
        return;
    mChildIndexes->clear();
    mCursor->appendChild(mDocument->createTextNode(ToXml(text).c_str()));
}

void QSXercesXML::SetAttribute(const std::string& name, const std::string& value)
{
    // The cursor can stand on the document node above the root, or on another node set by handle,
    // and the cast below holds for elements alone.
    if (!mCursor || mCursor->getNodeType() != DOMNode::ELEMENT_NODE)
        return;
    TranslatingLibraryErrors(kSaveFailed, [&] {
        static_cast<DOMElement*>(mCursor)->setAttribute(ToXml(name).c_str(), ToXml(value).c_str());
    });
}

QSXMLNode* QSXercesXML::MoveToParent()
{
    // Asked once: every question for a parent costs Xerces a dynamic cast,
    // and reading or writing a document moves up once per value.
    DOMNode* parent = mCursor ? mCursor->getParentNode() : nullptr;
    // From the root this moves to the document node, from where FindChild can find the root again.
    // One step further there is no parent: the result is null and the cursor stays.
    if (!parent)
        return nullptr;
    mCursor = parent;
    return ToHandle(mCursor);
}

QSXMLNode* QSXercesXML::GetCurrentNode() const { return ToHandle(mCursor); }

// The node must belong to the tree held here, because later calls append to it, and search from
// it, without a check. Null leaves no cursor, and the searches then return false.
void QSXercesXML::SetCurrentNode(QSXMLNode* node) { mCursor = FromHandle(node); }

void QSXercesXML::Parse(const QSMemObject& memory, const ParseProgress& progress, const ElementWatch& watch)
{
    // The old tree is given up before anything is read, so a failed parse leaves this wrapper
    // empty. Copies keep theirs.
    Adopt(nullptr);
    DOMDocument* parsed = nullptr;
    ErrorCollector errors;
    QSXMLCountedInput source(memory.GetBytes(), memory.GetSize(), progress);
    try {
        TranslatingLibraryErrors(kCorruptedFile, [&] {
            SecurityManager security;
            security.setEntityExpansionLimit(kEntityExpansionLimit);
            // Declared after security, so the parser is released first.
            Released<DOMLSParser> parser(
                mImplementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
            ConfigureParser(*parser->getDomConfig(), errors, security);
            // False means the wrapper does not adopt the source, which lives on the stack and is
            // asked again after the parse.
            Wrapper4InputSource input(&source, false);
            try {
                parsed = parser->parse(&input);
            } catch (const DOMLSException& e) {
                // With an error already collected the exception is dropped here, and the check
                // after the parse throws that error with its line and column instead.
                if (!errors.Failed())
                    throw QSXMLException(kCorruptedFile, FromXml(e.getMessage()));
            }
        });
    } catch (const QSXMLException&) {
        // The input ended because its progress stopped the parse, not because the file is damaged.
        source.ThrowWhatStopped();
        throw;
    }
    // Takes ownership at once, so that each throw below releases the document.
    Released<DOMDocument> document(parsed);
    // Asked before the errors are looked at, because input that was cut short can also look like a
    // damaged document.
    source.ThrowWhatStopped();
    if (errors.Failed() || !document || !document->getDocumentElement())
        throw QSXMLException(kCorruptedFile, errors.Failed() ? errors.GetMessage() : "no root element");
    // Told before the tree is adopted: if the watch throws, the document is released and this
    // wrapper stays empty.
    if (watch)
        TellElements(document->getDocumentElement(), watch);
    Adopt(document.release());
}

// The cursor's own element is not a candidate. The first match in document order becomes the
// cursor, and without a match it stays where it was.
bool QSXercesXML::FindDescendant(const std::string& name)
{
    if (!mCursor)
        return false;
    const XString wanted = ToXml(name);
    for (DOMNode* node = NextBelow(mCursor, mCursor); node; node = NextBelow(node, mCursor)) {
        if (IsElementNamed(node, wanted)) {
            mCursor = node;
            return true;
        }
    }
    return false;
}

const QSXercesXML::ChildIndex* QSXercesXML::IndexOf(DOMNode* parent)
{
    // Up to this many children a search one by one is as quick as the index.
    constexpr std::size_t kIndexedChildren = 16;
    if (!parent)
        return nullptr;
    if (const auto found = mChildIndexes->find(parent); found != mChildIndexes->end())
        return &found->second;
    std::size_t elements = 0;
    for (DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling())
        elements += node->getNodeType() == DOMNode::ELEMENT_NODE;
    // With 16 element children the result is null and the caller walks them; with 17 the index is
    // built. Text and comments do not count.
    if (elements <= kIndexedChildren)
        return nullptr;
    // The map does not move its entries when others are added, so the returned pointer holds until
    // the indexes are cleared or replaced.
    ChildIndex& index = (*mChildIndexes)[parent];
    std::size_t place = 0;
    for (DOMNode* node = parent->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        // Places count elements alone, in document order. Children x, y, x give x the places 0 and
        // 2 and y the place 1, so each list in byName ascends, as the binary search in FindSibling
        // requires.
        index.places.emplace(node, place);
        index.byName[node->getNodeName()].emplace_back(place, node);
        ++place;
    }
    return &index;
}

bool QSXercesXML::FindChild(const std::string& name)
{
    if (!mCursor)
        return false;
    const XString wanted = ToXml(name);
    if (const ChildIndex* index = IndexOf(mCursor)) {
        const auto found = index->byName.find(wanted);
        if (found == index->byName.end())
            return false;
        // The front is the lowest place, so the index finds the same child as the walk below.
        mCursor = found->second.front().second;
        return true;
    }
    for (DOMNode* node = mCursor->getFirstChild(); node; node = node->getNextSibling()) {
        if (IsElementNamed(node, wanted)) {
            mCursor = node;
            return true;
        }
    }
    return false;
}

// The cursor itself counts as a match, so a second call with the same name stays put. Matches
// after the cursor win over those before it.
bool QSXercesXML::FindSibling(const std::string& name)
{
    if (!mCursor)
        return false;
    const XString wanted = ToXml(name);
    if (const ChildIndex* index = IndexOf(mCursor->getParentNode())) {
        // A cursor on a text node has no place in the index and is left to the walk below.
        if (const auto place = index->places.find(mCursor); place != index->places.end()) {
            const auto found = index->byName.find(wanted);
            if (found == index->byName.end())
                return false;
            // Places ascend: the cursor itself or the nearest following, else the nearest preceding.
            const auto& named = found->second;
            // With the name at places 2, 5 and 9, a cursor at 5 stays, one at 6 goes to 9, and one
            // at 10 gets the end and steps back to 9. The step back is valid because a listed name
            // has at least one entry.
            const auto next = std::lower_bound(named.begin(), named.end(), place->second,
                                               [](const auto& entry, std::size_t at) { return entry.first < at; });
            mCursor = next != named.end() ? next->second : std::prev(next)->second;
            return true;
        }
    }
    auto matches = [&](DOMNode* node) { return wanted == node->getNodeName(); };
    DOMNode* found = matches(mCursor) ? mCursor : nullptr;
    for (DOMNode* node = mCursor->getNextSibling(); node && !found; node = node->getNextSibling())
        found = matches(node) ? node : nullptr;
    // Reached without a match at or after the cursor; going backwards finds the nearest preceding
    // one first.
    for (DOMNode* node = mCursor->getPreviousSibling(); node && !found; node = node->getPreviousSibling())
        found = matches(node) ? node : nullptr;
    if (found)
        mCursor = found;
    return found != nullptr;
}

std::string QSXercesXML::GetText() const
{
    if (!mCursor)
        return std::string();
    DOMNode* node = mCursor->getFirstChild();
    // Text after the first run is not read: x<b/>y gives "x", while <b/>y gives "y".
    while (node && !IsText(node))
        node = node->getNextSibling();
    // The parser may split one text into adjacent nodes; they read as one.
    std::string text;
    for (; node && IsText(node); node = node->getNextSibling())
        text += FromXml(node->getNodeValue());
    return text;
}

std::string QSXercesXML::GetAttribute(const std::string& name) const
{
    if (!mCursor || mCursor->getNodeType() != DOMNode::ELEMENT_NODE)
        return std::string();
    // The DOM returns an empty string for an absent attribute, so callers cannot tell it from an
    // empty one.
    return FromXml(static_cast<DOMElement*>(mCursor)->getAttribute(ToXml(name).c_str()));
}

// Counts the whole tree with the root included, whatever the cursor.
std::int32_t QSXercesXML::CountElements() const
{
    DOMElement* root = mDocument ? mDocument->getDocumentElement() : nullptr;
    if (!root)
        return 0;
    // A walk without recursion: a script of tens of thousands of items must
    // not run out of stack.
    std::int32_t count = 0;
    for (DOMNode* node = root; node; node = NextBelow(node, root)) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            ++count;
    }
    return count;
}

std::int32_t QSXercesXML::CountChildElements() const
{
    std::int32_t count = 0;
    for (DOMNode* node = mCursor ? mCursor->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
            ++count;
    }
    return count;
}

// Matches by the start of the name: "item" counts item, item1 and items, among direct children.
std::int32_t QSXercesXML::CountChildElementsNamed(const std::string& prefix) const
{
    const XString wanted = ToXml(prefix);
    std::int32_t count = 0;
    for (DOMNode* node = mCursor ? mCursor->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
            XMLString::startsWith(node->getNodeName(), wanted.c_str()))
            ++count;
    }
    return count;
}
