// Fuzzes the XML object streams and the XML document wrapper under them, as documents and templates reach them.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "XmlShapes.h"
#include "QSCompactXML.h"
#include "QSXML.h"
#include "QSXMLIStream.h"
#include "QSXMLSizeStream.h"
#include "QSXercesXML.h"
#include "StreamSamples.h"
#include "XmlReadingAsParsed.h"
#include "XmlTreeOutput.h"
#include "XmlTreeReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

using namespace streamtest;

namespace {

// Walks the parsed tree by the names a document reader asks for.
void Navigate(QSXML& xml)
{
    xml.CountElements();
    for (const char* name : {"Test", "Outer", "Inner", "Inners", "Object_2", "Shape", "Type", "X"}) {
        QSXMLNode* start = xml.GetCurrentNode();
        if (xml.FindDescendant(name)) {
            xml.GetText();
            xml.GetAttribute("Left");
            xml.CountChildElements();
            xml.FindSibling(name);
            xml.FindChild("S");
            while (xml.MoveToParent()) {
            }
        }
        xml.SetCurrentNode(start);
    }
}

// What a reader learns of the tree (the elements the parse told of first), or the refusal; and the tree written back.
std::pair<std::string, std::string> Described(QSXML& xml, const QSMemObject& memory)
{
    std::string told;
    try {
        xml.Parse(memory, {}, [&told](std::int32_t depth, const std::string& name, std::int64_t names) {
            told += std::to_string(depth) + ":" + name + "/" + std::to_string(names) + " ";
        });
    } catch (const QSXMLException& e) {
        return {"refused: " + e.GetMessage(), std::string()};
    }
    const std::string out =
        told + "\n" + xmltest::DescribeReading(xml, {"Test", "Inner", "X", "S", "a", "#text", "#comment"}, "Left");
    QSMemObject written;
    QSOStream stream(written);
    xml.Serialize(stream);
    return {out, std::string(written.GetBytes() ? written.GetBytes() : "", static_cast<std::size_t>(written.GetSize()))};
}

// The compact tree reads every input as the DOM tree it replaced did.
void CompareWithTheDom(const QSMemObject& memory)
{
    QSXercesXML dom;
    QSCompactXML compact;
    const auto [ours, oursWritten] = Described(compact, memory);
    const auto [theirs, theirsWritten] = Described(dom, memory);
    // The DOM wrote a parsed tree back with the version and encoding it was read with; the compact
    // tree always as XML 1.0 in UTF-8, as the writers make their trees.
    const bool sameDeclaration = theirsWritten.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0) == 0;
    // Where the DOM put processing instructions among white space is not followed: no document
    // of the program holds one, and the writers never make one.
    const bool instructions = theirsWritten.find("<?", 1) != std::string::npos;
    if (ours != theirs || (sameDeclaration && !instructions && oursWritten != theirsWritten)) {
        std::fprintf(stderr, "compact tree:\n%s\n%s\nDOM tree:\n%s\n%s\n", ours.c_str(), oursWritten.c_str(),
                     theirs.c_str(), theirsWritten.c_str());
        std::abort();
    }
}

// The sample read, as text: what was read written again (the tree's printing and the output
// stream's printing as the objects write must agree on it), and the dynamic objects read or not.
std::string ReadSample(QSIStream& in)
{
    Everything read(MakeSample(false));
    in.ReadObject(read);
    std::string missing;
    for (auto* object : {&read.shape, &read.unknown}) {
        missing += *object ? " " + (*object)->GetTypeName() : " none";
        if (!*object)
            *object = std::make_unique<Shape>();
    }
    const std::string printed = WriteXmlDocument("Test", read);
    if (printed != xmltest::PrintedAsTree("Test", read)) {
        std::fprintf(stderr, "printed as written:\n%s\nprinted from the tree:\n%s\n", printed.c_str(),
                     xmltest::PrintedAsTree("Test", read).c_str());
        std::abort();
    }
    return printed + missing;
}

// Read as it is parsed, in pieces of a few bytes, the input reads as it does parsed whole.
void CompareReadAsParsed(const std::string& bytes)
{
    const std::string whole = xmltest::ReadingOutcome(bytes, 0, ReadSample);
    const std::string asParsed = xmltest::ReadingOutcome(bytes, 1 + bytes.size() % 7, ReadSample);
    if (asParsed != whole) {
        std::fprintf(stderr, "read whole:\n%s\nread as parsed:\n%s\n", whole.c_str(), asParsed.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (StartXml(), RegisterShape(), true);
    (void)started;
    QSMemObject memory;
    Fill(memory, std::string(reinterpret_cast<const char*>(data), size));
    ReadOrRefuse([&] {
        QSXMLIStream in(memory);
        in.CountElements();
        Everything read(MakeSample(false));
        in.ReadObject(read);
        // What was read, written again: its file's size is counted as the writer prints it. The
        // sample writes its shapes only when it holds them, and a file may leave them out.
        if (!read.shape || !read.unknown)
            return;
        const std::string printed = WriteXmlDocument("Test", read);
        QSXMLSizeStream counter;
        counter.WriteObject(read);
        if (counter.GetFileSize("Test") < static_cast<std::int64_t>(printed.size())) {
            std::fprintf(stderr, "counted %lld bytes of a file of %zu:\n%s\n", static_cast<long long>(counter.GetFileSize("Test")),
                         printed.size(), printed.c_str());
            std::abort();
        }
    });
    ReadOrRefuse([&] {
        const std::unique_ptr<QSXML> xml = QSXMLFactory::Get().NewXML();
        xml->Parse(memory);
        Navigate(*xml);
    });
    CompareWithTheDom(memory);
    CompareReadAsParsed(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartXml();
    RegisterShape();
    seeds.Add("sample", WriteXmlDocument("Test", MakeSample(false)));
    seeds.Add("empty object", WriteXmlDocument("Test", Inner()));
    seeds.Add("attributes", "<?xml version=\"1.0\"?><Test><Rect Left=\"1\" Top=\"2\" Width=\"3\" Height=\"4\"/>"
                            "<Range Start=\"0\" End=\"5\"/></Test>");
    // What no object writes, among what they do: elements of other names, with attributes and
    // texts, before, among and after a sequence's count and items, and nested deep.
    const std::string sample = WriteXmlDocument("Test", MakeSample(false));
    const auto beside = [&sample](const std::string& at, const std::string& inserted) {
        return InsertedBefore(sample, at, inserted);
    };
    const std::string nested = NestedElements(40, "bottom");
    seeds.Add("unknown before a count", beside("<VectorSize>", "<Stray/><Stray a=\"1\">text</Stray>"));
    seeds.Add("unknown among items", beside("<Object_2>", "<Object_9>9</Object_9><Stray b=\"2\"><In/></Stray>"));
    seeds.Add("unknown after items", beside("</Numbers>", "<Stray/><Object_7/><VectorSize>1</VectorSize>"));
    seeds.Add("unknown in an item", beside("<X>", "<Stray c=\"3\"/>"));
    seeds.Add("nested in a member", beside("<Text>", nested));
    seeds.Add("nested at the root", beside("</Test>", nested));
    seeds.Add("many attributes in a member", beside("<X>", "<Stray" + ManyAttributes(2000) + "/>"));
    seeds.Add("items out of order", "<?xml version=\"1.0\"?><Test><Numbers><Object_2>2</Object_2><VectorSize>2</VectorSize>"
                                    "<Object_1>1</Object_1></Numbers><Names><Size>1</Size><ListItem_1 x=\"y\">n</ListItem_1>"
                                    "<ListItem_1>m</ListItem_1></Names></Test>");
}
