// Fuzzes the reader of the XML document format: a document read over a new one, written and read again, its formats
// converted by the Layout and Elements dialogs' models, and the same bytes opened as a file through the opener registry.
#include "DocumentTestSupport.h"
#include "FuzzSeeds.h"
#include "XmlShapes.h"
#include "MemoryFileSystem.h"
#include "QSAVConstants.h"
#include "QSAVElementsModel.h"
#include "QSAVLayoutSettings.h"
#include "QSAVOpenerRegistry.h"
#include "XmlReadingAsParsed.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// A new document over a platform document without windows, in a started model.
using Document = modeltest::DocumentFixture;
using modeltest::ReadDocument;
using modeltest::SaveDocument;

// A reader may refuse bad bytes as damaged, as too new or as more than a script holds; anything else is a finding.
bool IsRefusal(const std::string& message)
{
    return message == "Corrupted file" || message == "File version error" ||
           message == "The file is too large to open as a script.";
}

[[noreturn]] void Finding(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The dialogs' models over every format the file brought.
void ConvertFormats(QSAVDocument& document)
{
    for (QSAVFormat* format : document.GetFormats()) {
        QSAVLayoutSettings settings(*format);
        const QSAVLayoutOptions current = settings.GetCurrentOptions();
        QSAVLayoutOptions wanted = current;
        wanted.SetWideVideoColumn(!current.GetWideVideoColumn());
        wanted.SetCharacterInlineWithDialogue(!current.GetCharacterInlineWithDialogue());
        wanted.SetOffsetForHolePunch(!current.GetOffsetForHolePunch());
        wanted.SetShowDetailedHeader(!current.GetShowDetailedHeader());
        settings.ApplyOptions(current, wanted);

        QSAVElementsModel model(format->GetFieldRulesMgr(), document.GetElementList());
        for (std::int32_t i = 0; i < model.GetElementCount(); ++i) {
            QSAVElementSettings element = model.GetElementSettings(i);
            element.SetLeftIndent(element.GetLeftIndent() + 0.5);
            element.SetSuffix(element.GetSuffix() + ":");
            model.GetIndentHelpText(*format, i);
        }
        model.ApplyFontToAll("Courier New", 10);
        model.ApplyToFormat();
    }
}

// The first reading, over a new document; false when the bytes were refused.
bool ReadOver(Document& first, const std::string& bytes)
{
    try {
        ReadDocument(first.document, bytes);
    } catch (const QSException& e) {
        if (!IsRefusal(e.GetMessage()))
            Finding("refused with", e.GetMessage());
        return false;
    }
    if (first.document.GetFormats().size() < 4 || !first.document.FindFormat(""))
        Finding("read", "a layout command has no format");
    first.document.GetHeaderItemIndex().GetPairCount();
    return true;
}

// What we write reads back; after one round (which may drop merged
// definitions and settle stored values) the stored form is stable.
void CheckRoundTrip(QSAVDocument& document)
{
    Document second;
    ReadDocument(second.document, SaveDocument(document));
    const std::string settled = SaveDocument(second.document);
    Document third;
    ReadDocument(third.document, settled);
    if (SaveDocument(third.document) != settled)
        Finding("round trip", "the saved document changes when read again");
}

void CheckConversion(QSAVDocument& document)
{
    ConvertFormats(document);
    Document again;
    ReadDocument(again.document, SaveDocument(document));
}

// The document read from the stream, as it saves.
std::string ReadSaved(QSIStream& in)
{
    Document read;
    read.document.ReadFromStream(in);
    return SaveDocument(read.document);
}

// A document read as it is parsed reads as it does parsed whole: every value, or the same refusal.
void CompareReadAsParsed(const std::string& bytes)
{
    const std::string whole = xmltest::ReadingOutcome(bytes, 0, ReadSaved);
    const std::string asParsed = xmltest::ReadingOutcome(bytes, 1 + bytes.size() % 13, ReadSaved);
    if (asParsed != whole)
        Finding("read as parsed", "differs from the whole read:\n" + whole + "\nread as parsed:\n" + asParsed);
}

void CheckOpen(const std::string& bytes)
{
    memfs::FileSystem files;
    files.disk.files["/Fuzz.qvx"] = bytes;
    Document target;
    try {
        QSAVOpenerRegistry registry(target.document);
        registry.OpenFile(QSFile(QSDirectory(memfs::Spec(files.disk, "/")), "Fuzz.qvx"));
    } catch (const QSAVOpenException& e) {
        if (!IsRefusal(e.GetCause()))
            Finding("open failed with", e.GetCause());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Documents are large; each input takes one of the later checks, chosen
    // by its size, so that every check sees many inputs a second.
    switch (size % 3) {
    case 0: {
        Document first;
        if (ReadOver(first, bytes))
            CheckRoundTrip(first.document);
        break;
    }
    case 1: {
        Document first;
        if (ReadOver(first, bytes))
            CheckConversion(first.document);
        break;
    }
    default:
        CheckOpen(bytes);
        CompareReadAsParsed(bytes);
        break;
    }
    return 0;
}

namespace {

std::string WithHeader(std::string xml, const std::string& key, const std::string& value)
{
    const std::string open = "<" + key + ">";
    const std::size_t start = xml.find(open) + open.size();
    return xml.replace(start, xml.find("</" + key + ">", start) - start, value);
}

} // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    // Most seeds hold no formats, which the reader of formats' own target
    // covers: small documents keep this target fast on the document's values.
    const auto add = [&](const std::string& name, bool withFormats, const std::function<void(QSAVDocument&)>& change) {
        Document d;
        change(d.document);
        if (!withFormats)
            d.document.SetFormats({});
        seeds.Add(name, SaveDocument(d.document));
    };
    const auto script = [](QSAVDocument& d) {
        const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
        QSAVDataMgr& data = d.GetDataMgr();
        data.AppendItem(QSAVDataItem("V", "FADE IN: a \x93quiet\x94 street", true));
        data.AppendItem(QSAVDataItem("C", "ANNA"));
        data.AppendItem(QSAVDataItem("P", "softly"));
        data.AppendItem(QSAVDataItem("D", "It's late.\rGo home.", false, {QSTextStyleRun(bold, {0, 4})}, 0,
                                     QSParagraphDesc::MakeWithAlignment(kAlignCentre)));
        QSAVElementList elements;
        elements.AddElement(QSAVElement("V", true));
        d.AddElements(elements);
    };
    add("new", true, [](QSAVDocument&) {});
    add("new-without-formats", false, [](QSAVDocument&) {});
    add("template", false, [](QSAVDocument& d) { d.SetWriteAsTemplate(true); });
    add("script", false, script);
    add("converted", true, [](QSAVDocument& d) {
        for (QSAVFormat* format : d.GetFormats()) {
            QSAVLayoutSettings settings(*format);
            const QSAVLayoutOptions current = settings.GetCurrentOptions();
            QSAVLayoutOptions wanted = current;
            wanted.SetCharacterInlineWithDialogue(true);
            wanted.SetOffsetForHolePunch(true);
            settings.ApplyOptions(current, wanted);
        }
    });
    add("one-format", true, [](QSAVDocument& d) { d.SetFormats({d.GetFormats()[1]}); });

    Document plain;
    script(plain.document);
    plain.document.SetFormats({});
    const std::string saved = SaveDocument(plain.document);
    const struct {
        const char* name;
        const char* data;
        const char* view;
        const char* file;
        const char* xml;
    } versions[] = {
        {"release-1.0", "2", "2", "-1", "25"}, {"release-1.1", "2", "3", "3", "25"},
        {"release-2.0", "15", "15", "15", "20"}, {"later-view", "15", "16", "15", "25"},
        {"later-data", "16", "15", "15", "25"},
    };
    for (const auto& v : versions) {
        std::string xml = WithHeader(saved, "CompatibleDataVersion", v.data);
        xml = WithHeader(xml, "CompatibleViewVersion", v.view);
        xml = WithHeader(xml, "FileVersion", v.file);
        seeds.Add(v.name, WithHeader(xml, "XMLVersion", v.xml));
    }
    // What no script's file holds, among what it does: elements of other names, with attributes
    // and texts, in the list of paragraphs, in a paragraph and its style runs, and nested deeper
    // than a script's objects lie.
    const auto beside = [&saved](const std::string& at, const std::string& inserted) {
        return InsertedBefore(saved, at, inserted);
    };
    const std::string nested = NestedElements(24, "bottom");
    seeds.Add("unknown before the count", beside("<Size>", "<Stray/><Stray a=\"1\">text</Stray>"));
    seeds.Add("unknown among the paragraphs", beside("<ListItem_2>", "<Stray b=\"2\"><In/></Stray><ListItem_9/>"));
    seeds.Add("unknown in a paragraph", beside("<MetaData", "<Stray c=\"3\"/>"));
    seeds.Add("unknown in the style runs", beside("</StyleRunVector>", "<Stray/><Object_3/>"));
    seeds.Add("nested in the metadata", beside("<UniqueID>", "<MetaData>" + nested + "</MetaData>"));
    seeds.Add("many attributes in the metadata", beside("<UniqueID>", "<MetaData" + ManyAttributes(2000) + "/>"));
    seeds.Add("paragraphs out of order", beside("<ListItem_1>", "<ListItem_3><Type>D</Type><Data>late</Data></ListItem_3>"));
}
