// Fuzzes the readers of the AV model's stored objects (formats with their page layouts and rules, script data,
// element lists), in the binary and the XML stream forms.
#include "FuzzModelSupport.h"
#include "FuzzSeeds.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVDataMgr.h"
#include "QSAVElementList.h"
#include "QSAVFormat.h"
#include "QSAVFormatFactory.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSException.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace fuzzmodel;

// The first byte of an input: bit 0 chooses the XML form, the rest the kind of object.
enum Kind : std::uint8_t { kFormat, kScriptData, kFieldRules, kElements, kPageSpec, kKinds };

// The queries and edits that compute from what was read.
void Use(QSAVFormat& format)
{
    for (std::int32_t a = -1; a <= 8; ++a) {
        for (std::int32_t b = -1; b <= 8; ++b)
            format.GetFieldRulesMgr().GetRelation(a, b);
        format.GetFirstChildElement(a);
    }
    format.IsCharacterInOwnColumn();
    QSAVPageContainerSpec& page = format.GetPageContainerSpec();
    if (QSAVMultiColumnContainerSpec* body = page.GetMultiColumnSpec()) {
        body->CenterColumnLabels({{0, 0}, {1, body->GetNumberOfColumns() - 1}});
        body->SetFirstPageLocation(body->GetFirstPageLocation());
    }
    if (QSAVComplexAVHeaderContainerSpec* header = page.GetDetailedHeaderSpec()) {
        header->OtherPageLocationChanged();
        header->InsertHeaderRow(static_cast<std::int32_t>(header->GetHeaderEntries().size()));
    }
}

void Use(QSAVDataMgr& list)
{
    for (QSAVDataItemHandle h = list.GetItemAt(0); h.IsValid() && h.GetIndex() < list.GetItemCount(); h = h.Next()) {
        h.SetRange(1, static_cast<std::int32_t>(h.GetText().size()));
        h.SetStyleRuns(h.GetStyleRuns());
        h.GetOrdinalOfType();
    }
    list.AppendItem(QSAVDataItem());
}

void Use(QSAVFieldRulesMgr& rules)
{
    for (std::int32_t a = -1; a <= 8; ++a)
        rules.GetRelation(a, a + 1);
    rules.GetChildElements(1);
}

void Use(QSAVElementList& elements) { elements.FindElement("V"); }

void Use(QSAVPageContainerSpec& page)
{
    if (QSAVComplexAVHeaderContainerSpec* header = page.GetDetailedHeaderSpec())
        header->LocationChanged();
}

// What reads must write, and what we write must read back to the same bytes.
// Bad bytes may only be refused with "Corrupted file"; any other exception
// escapes to the fuzzer.
template <class T>
void Check(const std::string& bytes, bool xml)
{
    T read;
    try {
        Read(bytes, xml, read);
    } catch (const QSException& e) {
        if (e.GetMessage() == "Corrupted file")
            return;
        std::fprintf(stderr, "refused with \"%s\"\n", e.GetMessage().c_str());
        std::abort();
    }
    // Reading our own output may still complete the object once (a format
    // written without hierarchy reads back with the default one); after that
    // the stored form must be stable.
    T once;
    Read(WriteBinary(read), false, once);
    const std::string stored = WriteBinary(once);
    T again;
    Read(stored, false, again);
    if (WriteBinary(again) != stored)
        std::abort();
    WriteXml(read);
    Use(read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Start();
    const bool xml = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch ((data[0] >> 1) % kKinds) {
    case kFormat:
        Check<QSAVFormat>(bytes, xml);
        break;
    case kScriptData:
        Check<QSAVDataMgr>(bytes, xml);
        break;
    case kFieldRules:
        Check<QSAVFieldRulesMgr>(bytes, xml);
        break;
    case kElements:
        Check<QSAVElementList>(bytes, xml);
        break;
    default:
        Check<QSAVPageContainerSpec>(bytes, xml);
        break;
    }
    return 0;
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    Start();
    auto add = [&](const std::string& name, Kind kind, const QSStreamObject& object) {
        seeds.Add(name + "-binary", std::string(1, static_cast<char>(kind << 1)) + WriteBinary(object));
        seeds.Add(name + "-xml", std::string(1, static_cast<char>((kind << 1) | 1)) + WriteXml(object));
    };
    FixedMetrics metrics;
    QSAVFormatFactory factory(metrics);
    const std::unique_ptr<QSAVFormat> formats[] = {factory.CreateTwoColumnAVFormat(),
                                                   factory.CreateRadioTwoColumnFormat(),
                                                   factory.CreateRadioThreeColumnFormat(), factory.CreateLinearFormat()};
    int n = 0;
    for (const auto& format : formats) {
        const std::string number = std::to_string(++n);
        add("format-" + number, kFormat, *format);
        add("rules-" + number, kFieldRules, format->GetFieldRulesMgr());
        add("page-" + number, kPageSpec, format->GetPageContainerSpec());
    }

    QSAVDataMgr script;
    const QSFontDesc bold = QSFontDesc::MakeWithStylesOn(kStyleBold);
    script.AppendItem(QSAVDataItem("QSHL", "Agency"));
    script.AppendItem(QSAVDataItem("QSHV", ""));
    script.AppendItem(QSAVDataItem("QSHDR", "Page \t#", false, {QSTextStyleRun(bold, {5, 7})}, 0,
                                   QSParagraphDesc::MakeWithAlignment(kAlignCentre)));
    script.AppendItem(QSAVDataItem("V", "FADE IN:", true));
    script.AppendItem(QSAVDataItem("C", "ANNA"));
    script.AppendItem(QSAVDataItem("D", "It's \x93late\x94.", false, {QSTextStyleRun(bold, {0, 4})}));
    add("script", kScriptData, script);

    QSAVElementList elements;
    for (const char* element : {"V", "C", "P", "D"})
        elements.AddElement(QSAVElement(element, element[0] == 'V'));
    add("elements", kElements, elements);
}
