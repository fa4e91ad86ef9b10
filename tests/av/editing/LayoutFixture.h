// A started document laid out in one of its formats by a document container whose body fields measure with fixed metrics.
#pragma once

#include "DocumentTestSupport.h"
#include "PaginationTestSupport.h"
#include "QSAVDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace paginationtest {

// One paragraph of a test script.
struct Para {
    std::string element;
    std::string text;
    bool sceneStart = false;
};

inline std::string X(std::size_t count) { return std::string(count, 'x'); }

// Characters 6 points wide, lines 15 high, as the built-in formats' line height.
struct LaidOutScript {
    LaidOutScript(const std::string& format, const std::vector<Para>& script, std::int32_t lineHeight = 15)
        : measurer(6, lineHeight)
    {
        for (const Para& p : script)
            Data().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart, {}, 0, QSParagraphDesc()));
        container = std::make_unique<ScriptContainer>(&fixture.document, nullptr, &measurer);
        container->SetFormatName(format);
    }

    QSAVDataMgr& Data() { return fixture.document.GetDataMgr(); }
    QSAVField* Field(std::size_t n) const
    {
        QSAVField* field = container->GetFirstField();
        while (field && n-- > 0)
            field = field->GetNextField();
        return field;
    }

    modeltest::DocumentFixture fixture;
    FixedMeasurer measurer;
    std::unique_ptr<ScriptContainer> container;
};

} // namespace paginationtest
