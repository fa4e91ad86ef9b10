// What the fuzz targets over the AV model share: a started model with fixed fonts and text metrics, and the stored forms of objects.
#pragma once

#include "QSAVModelCreators.h"
#include "QSAVTextMetricsProvider.h"
#include "QSFontMappingMgr.h"
#include "QSMemObject.h"
#include "QSCompactXMLFactory.h"
#include "QSXMLIStream.h"
#include "StoredBytes.h"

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

using testsupport::WriteBinary;

inline std::string WriteXml(const QSStreamObject& object) { return testsupport::WriteXmlDocument("AV", object); }

// Throws what the reader throws.
inline void Read(const std::string& bytes, bool xml, QSStreamObject& object)
{
    if (!xml) {
        testsupport::ReadBinary(bytes, object);
        return;
    }
    QSMemObject memory;
    testsupport::Fill(memory, bytes);
    QSXMLIStream in(memory);
    in.ReadObject(object);
}

} // namespace fuzzmodel
