// A started document laid out in one of its formats by a document container whose body fields measure with fixed metrics.
#pragma once

#include "DocumentTestSupport.h"
#include "PaginationTestSupport.h"
#include "QSAVComplexAVHeaderContainer.h"
#include "QSAVDocument.h"
#include "QSAVHeaderEntryField.h"
#include "QSAVHeaderFooterField.h"
#include "QSAVPage.h"

#include <gtest/gtest.h>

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

// Every paragraph's pieces show all of its text, in order, each in its column.
inline void ExpectWholeParagraphs(const QSAVDocumentContainer& container)
{
    EXPECT_EQ(FindPieceFault(container), "");
}

// Characters 6 points wide, lines 15 high, as the built-in formats' line height.
// However the test paginated, every paragraph must show whole at its end.
struct LaidOutScript {
    LaidOutScript(const std::string& format, const std::vector<Para>& script, std::int32_t lineHeight = 15,
                  QSAVContainerWindowInterface* window = nullptr)
        : measurer(6, lineHeight)
    {
        for (const Para& p : script)
            Data().AppendItem(QSAVDataItem(p.element, p.text, p.sceneStart));
        container = std::make_unique<ScriptContainer>(&fixture.document, window, &measurer);
        container->SetFormatName(format);
    }
    ~LaidOutScript()
    {
        if (textStaysOnPages)
            ExpectWholeParagraphs(*container);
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
    // Cleared by a test whose damaged layout has nowhere to show some text.
    bool textStaysOnPages = true;
};

// Field by field, so a failure names the first field placed differently.
inline void ExpectLayout(const std::vector<Placed>& actual, const std::vector<Placed>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(Describe(actual[k]), Describe(expected[k])) << "field " << k;
}

// The layout of the same document paginated from scratch by a new container; its page count in pages.
inline std::vector<Placed> PaginateFromScratch(LaidOutScript& s, std::int32_t* pages = nullptr)
{
    ScriptContainer fresh(&s.fixture.document, nullptr, &s.measurer);
    fresh.SetFormatName(s.container->GetFormatName());
    fresh.RebuildFields();
    ExpectWholeParagraphs(fresh);
    if (pages)
        *pages = fresh.GetPageCount();
    return Snapshot(fresh);
}

// The page's header and footer fields, none when the page shows none.
inline QSAVHeaderFooterField* HeaderOf(const QSAVPage& page)
{
    return dynamic_cast<QSAVHeaderFooterField*>(page.FindHeaderField());
}

inline QSAVHeaderFooterField* FooterOf(const QSAVPage& page)
{
    return dynamic_cast<QSAVHeaderFooterField*>(page.FindFooterField());
}

// The page's detailed-header cells in grid order.
inline std::vector<QSAVHeaderEntryField*> GridFields(const QSAVPage& page)
{
    std::vector<QSAVHeaderEntryField*> fields;
    auto* grid = dynamic_cast<QSAVComplexAVHeaderContainer*>(page.FindComplexAVHeaderContainer());
    if (!grid)
        return fields;
    for (QSAVContainable* child : grid->GetChildList())
        if (auto* field = dynamic_cast<QSAVHeaderEntryField*>(child))
            fields.push_back(field);
    return fields;
}

} // namespace paginationtest
