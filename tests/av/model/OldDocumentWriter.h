// Writes binary documents as releases 1.0 and 1.1 stored them, for the tests and the fuzz target's seeds.
#pragma once

#include "QSAVBodyTextFieldRules.h"
#include "QSAVConstants.h"
#include "QSAVDataMgr.h"
#include "QSAVElementList.h"
#include "QSAVFileHeader.h"
#include "QSAVFormat.h"
#include "QSAVInlineStyleTagTable.h"
#include "QSAVWindowData.h"
#include "QSMemObject.h"
#include "QSNamedValue.h"
#include "QSOStream.h"
#include "QSStreamObjectVector.h"
#include "StoredBytes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace olddocument {

// The older data stream: two words before every object.
class OldDataOStream : public QSOStream {
public:
    using QSOStream::QSOStream;
    QSOStream& WriteObject(const QSStreamObject& object) override
    {
        WriteInt32(std::int32_t{0});
        WriteInt32(std::int32_t{0});
        return QSOStream::WriteObject(object);
    }
};

inline QSAVFileHeader OldHeader(std::int32_t data, std::int32_t view, std::int32_t file)
{
    QSAVFileHeader header;
    header.SetFileType(kAVDocumentFileType);
    header.SetCompatibleDataVersion(data);
    header.SetCompatibleViewVersion(view);
    header.SetFileVersion(file);
    return header;
}

// The whole file: the signature, a version word and the document's values.
inline std::string WriteOldDocument(const QSAVFileHeader& header, QSAVDataMgr& data,
                                    const std::vector<std::unique_ptr<QSAVFormat>>& formats,
                                    std::uint32_t signature = 0xFAFAFAFA)
{
    QSMemObject memory;
    {
        OldDataOStream out(memory);
        out.WriteInt32(signature);
        out.WriteInt32(std::int32_t{1});
        WriteNamedObject(out, "FileHeader", header);
        WriteNamedObject(out, "ScriptData", data);
        std::vector<QSAVWindowData> windows(1);
        WriteNamedObject(out, "WindowDataVector", QSStreamObjectVector<QSAVWindowData>(windows));
        QSAVElementList elements;
        for (const char* element : {"V", "C", "P", "D"})
            elements.AddElement(QSAVElement(element, element[0] == 'V'));
        WriteNamedObject(out, "ElementVector", elements);
        WriteNamedInt(out, "NumberOfFormats", static_cast<std::int32_t>(formats.size()));
        for (std::size_t i = 0; i < formats.size(); ++i)
            WriteNamedObject(out, "Format_" + std::to_string(i + 1), *formats[i]);
    }
    return testsupport::Contents(memory);
}

// A format as release 1.0 stored it: body rules under their older class name,
// without the rules of the page areas that later releases added (but those
// of the kept field identifiers), priorities unset, justified video.
inline std::unique_ptr<QSAVFormat> OldFormat(std::unique_ptr<QSAVFormat> format,
                                             const std::vector<std::int32_t>& keptAreas = {})
{
    auto& rules = format->GetFieldRulesMgr().GetRulesList();
    std::erase_if(rules, [&](const auto& r) {
        const std::int32_t id = r->GetFieldID();
        return id >= kAVFieldHeader && std::find(keptAreas.begin(), keptAreas.end(), id) == keptAreas.end();
    });
    for (const auto& r : rules) {
        if (auto* body = dynamic_cast<QSAVBodyTextFieldRules*>(r.get())) {
            body->SetTypeName(kAVOldBodyRulesTypeName);
            body->SetElementPriority(9);
            if (body->GetFieldID() == kAVFieldVideo) {
                QSAVParagraphSpec spec = body->GetParagraphSpec();
                spec.SetAlignment(3);
                body->SetParagraphSpec(spec);
            }
        }
    }
    return format;
}

// "~" stands for the tag mark.
inline std::string Tagged(std::string text)
{
    std::replace(text.begin(), text.end(), '~', kAVInlineTagMark);
    return text;
}

// A script as the older releases stored it: tagged text, a line break, UniqueIDs that repeat, the counter at 40.
inline void FillOldScript(QSAVDataMgr& data)
{
    const struct {
        const char* type;
        const char* text;
        std::int32_t storedID;
    } items[] = {
        {"V", "INT. ~B/HALL~b/", 7},
        {"C", "ANNA", 7},
        {"D", "Hello.\rHow are you?", 0},
        {"V", "EXT. ~FS=18/PARK~fs/", 3},
    };
    for (const auto& item : items)
        data.AppendItem(QSAVDataItem(item.type, Tagged(item.text))).SetUniqueID(item.storedID);
    while (data.GetNextUniqueID() < 40)
        data.TakeNextUniqueID();
}

} // namespace olddocument
