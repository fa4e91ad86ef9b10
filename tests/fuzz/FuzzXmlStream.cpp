// Fuzzes the XML object streams and the XML document wrapper under them, as documents and templates reach them.
#include "FuzzRefusal.h"
#include "FuzzSeeds.h"
#include "QSXML.h"
#include "QSXMLIStream.h"
#include "StreamSamples.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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
    });
    ReadOrRefuse([&] {
        const std::unique_ptr<QSXML> xml = QSXMLFactory::Get().NewXML();
        xml->Parse(memory);
        Navigate(*xml);
    });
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
}
