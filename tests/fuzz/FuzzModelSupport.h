// What the fuzz targets over the AV model share: a started model with fixed fonts and text metrics, and the stored forms of objects.
#pragma once

#include "QSAVModelCreators.h"
#include "QSAVTextMetricsProvider.h"
#include "QSFontMappingMgr.h"
#include "QSIStream.h"
#include "QSMemObject.h"
#include "QSOStream.h"
#include "QSCompactXMLFactory.h"
#include "QSXMLIStream.h"
#include "QSXMLOStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzmodel {

// Arial and Courier New are installed; any other font maps to Arial.
class FixedFontMappingMgr : public QSFontMappingMgr {
protected:
    bool IsFontInstalled(const std::string& name) const override { return name == "Arial" || name == "Courier New"; }
};

class FixedMetrics : public QSAVTextMetricsProvider {
public:
    std::int32_t GetLineHeight() override { return 15; }
    std::int32_t GetTextWidth(const std::string& text, const QSFontSpec&) override
    {
        return 7 * static_cast<std::int32_t>(text.size());
    }
};

// The XML library, the fonts and the creators of the model's stored objects, once.
inline void Start()
{
    static bool started = [] {
        new QSCompactXMLFactory;
        new FixedFontMappingMgr;
        RegisterAVModelCreators();
        return true;
    }();
    (void)started;
}

inline std::string Bytes(const QSMemObject& memory)
{
    return std::string(memory.GetBytes(), static_cast<std::size_t>(memory.GetSize()));
}

inline std::string WriteBinary(const QSStreamObject& object)
{
    QSMemObject memory;
    {
        QSOStream out(memory);
        out.WriteObject(object);
    }
    return Bytes(memory);
}

inline std::string WriteXml(const QSStreamObject& object)
{
    QSMemObject memory;
    QSXMLOStream out("AV", memory);
    out.WriteObject(object);
    out.Close();
    return Bytes(memory);
}

// Throws what the reader throws.
inline void Read(const std::string& bytes, bool xml, QSStreamObject& object)
{
    QSMemObject memory;
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
    if (xml) {
        QSXMLIStream in(memory);
        in.ReadObject(object);
    } else {
        QSIStream in(memory);
        in.ReadObject(object);
    }
}

} // namespace fuzzmodel
