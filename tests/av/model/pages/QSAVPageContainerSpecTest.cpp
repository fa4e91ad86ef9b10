// Tests of the page specification: its stored list of areas, the order pages get their areas in, the hole-punch flag.
#include "QSAVPageContainerSpec.h"

#include "ModelTestSupport.h"
#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVHeaderFooterContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPageAreaMakerInterface.h"
#include "QSAVPaginationContextContainerSpec.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// The caller owns the result and moves it into the page's list.
std::unique_ptr<QSAVHeaderFooterContainerSpec> HeaderFooter(const char* id, std::int32_t whichPages)
{
    auto spec = std::make_unique<QSAVHeaderFooterContainerSpec>();
    spec->SetID(id);
    spec->SetWhichPages(whichPages);
    return spec;
}

// Several tests depend on this exact set: five areas in this order, with the footer kept off the
// first page and the detailed header kept to it. A change here alters the expected names, numbers
// and sizes below.
void FillPage(QSAVPageContainerSpec& page)
{
    page.SetPaperDimensions(QSRect(0, 0, 612, 792));
    page.SetPageDimensions(QSRect(36, 36, 540, 720));
    // The list owns its specifications through unique pointers, so named ones must be moved in and
    // are null afterwards.
    QSAVPageContainerSpec::SpecList specs;
    specs.push_back(HeaderFooter("QSHDR", kAVAllPages));
    specs.push_back(HeaderFooter("QSFTR", kAVAllButFirstPage));
    auto detailedHeader = std::make_unique<QSAVComplexAVHeaderContainerSpec>();
    detailedHeader->SetWhichPages(kAVFirstPageOnly);
    specs.push_back(std::move(detailedHeader));
    auto context = std::make_unique<QSAVPaginationContextContainerSpec>();
    // The context is set to no pages so that the tests also show its page body appearing
    // regardless of that setting.
    context->SetWhichPages(kAVNoPages);
    specs.push_back(std::move(context));
    specs.push_back(std::make_unique<QSAVMultiColumnContainerSpec>());
    page.SetContainerSpecs(std::move(specs));
}

// Gives the class names in list order, which lets two lists be compared without comparing the
// objects themselves.
std::vector<std::string> TypeNames(const QSAVPageContainerSpec& page)
{
    std::vector<std::string> names;
    for (const QSAVContainerSpec* spec : page.GetContainerSpecs())
        names.push_back(spec->GetTypeName());
    return names;
}

} // namespace

TEST(QSAVPageContainerSpec, PagesGetTheirAreasInListOrder)
{
    QSAVPageContainerSpec page;
    FillPage(page);
    RecordingPage first, second;
    page.CreateContainers(0, first);
    page.CreateContainers(1, second);
    // On page 0 the footer drops out because it is set to all but the first page. The remaining
    // areas keep their list order, so leaving one out does not disturb the others.
    EXPECT_EQ(first.areas, (std::vector<std::string>{"QSHDR field 4", "detailed header", "page body", "body"}));
    // On page 1 the footer is admitted and takes its place in second position, while the
    // first-page-only detailed header drops out.
    EXPECT_EQ(second.areas, (std::vector<std::string>{"QSHDR field 4", "QSFTR field 5", "page body", "body"}));
}

TEST(QSAVPageContainerSpec, FindsAreasByExactClassAndOrder)
{
    QSAVPageContainerSpec page;
    FillPage(page);
    // The index counts only specifications of the class asked for: 0 is the header, 1 the footer.
    // With 2 the list is exhausted and the result is null, so callers must test it before use.
    EXPECT_EQ(page.FindSpec<QSAVHeaderFooterContainerSpec>(1)->GetID(), "QSFTR");
    EXPECT_EQ(page.FindSpec<QSAVHeaderFooterContainerSpec>(2), nullptr);
    EXPECT_EQ(page.GetDetailedHeaderSpec()->GetWhichPages(), kAVFirstPageOnly);
    EXPECT_NE(page.GetMultiColumnSpec(), nullptr);
    EXPECT_NE(page.GetPaginationContextSpec(), nullptr);
    // A page without any areas also answers null.
    EXPECT_EQ(QSAVPageContainerSpec().GetMultiColumnSpec(), nullptr);
}

TEST(QSAVPageContainerSpec, StoredListRoundTripsInOrder)
{
    StartModel();
    QSAVPageContainerSpec page;
    FillPage(page);
    // A new page has the flag off, so only a value that was really stored can come back as true.
    page.SetOffsetForHolePunch(true);
    const std::string xml = Compact(WriteXml("Page", page));
    // Elements are numbered downwards from the size, so the first of the five areas is written as
    // number 5.
    EXPECT_NE(xml.find("<Size>5</Size><DynamicObject_5><Type>QSAVHeaderFooterContainerSpec</Type>"),
              std::string::npos)
        << xml;
    // Second to last in the list is the context, numbered 2, and last is the body, numbered 1.
    EXPECT_LT(xml.find("<DynamicObject_2><Type>QSAVPaginationContextContainerSpec"),
              xml.find("<DynamicObject_1><Type>QSAVMultiColumnContainerSpec"));
    // The flag follows directly after the last area. A reader of the binary form depends on that
    // position.
    EXPECT_NE(xml.find("</DynamicObject_1><OffsetForHolePunch>true</OffsetForHolePunch>"), std::string::npos);

    for (bool asXml : {false, true}) {
        SCOPED_TRACE(asXml ? "XML" : "binary");
        QSAVPageContainerSpec back;
        if (asXml)
            ASSERT_TRUE(ReadXml(WriteXml("Page", page), "Page", back));
        else
            ReadBinary(WriteBinary(page), back);
        EXPECT_EQ(TypeNames(back), TypeNames(page));
        EXPECT_EQ(back.GetPageDimensions(), QSRect(36, 36, 540, 720));
        EXPECT_EQ(back.GetPaperDimensions(), QSRect(0, 0, 612, 792));
        EXPECT_TRUE(back.GetOffsetForHolePunch());
        EXPECT_EQ(back.FindSpec<QSAVHeaderFooterContainerSpec>(1)->GetWhichPages(), kAVAllButFirstPage);
        // Writing the copy again and comparing the bytes also covers stored values that have no
        // check of their own above.
        EXPECT_EQ(WriteBinary(back), WriteBinary(page));
    }
}

TEST(QSAVPageContainerSpec, StoredListsWithGaps)
{
    StartModel();
    struct Row {
        const char* name;
        std::string body;
        std::vector<std::string> types;
    };
    // An element whose class cannot be created, or whose object is not a container specification,
    // is left out while its neighbours keep their order. A negative or absent size reads as an
    // empty list.
    const Row rows[] = {
        {"class without a creator between two areas",
         "<P><Size>3</Size><DynamicObject_3><Type>QSAVHeaderFooterContainerSpec</Type></DynamicObject_3>"
         "<DynamicObject_2><Type>QSAVSceneBoxContainerSpec</Type></DynamicObject_2>"
         "<DynamicObject_1><Type>QSAVMultiColumnContainerSpec</Type></DynamicObject_1></P>",
         {"QSAVHeaderFooterContainerSpec", "QSAVMultiColumnContainerSpec"}},
        {"rules where an area belongs",
         "<P><Size>1</Size><DynamicObject_1><Type>QSAVBodyTextFieldRules</Type></DynamicObject_1></P>", {}},
        {"negative size", "<P><Size>-1</Size></P>", {}},
        {"absent size", "<P></P>", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QSAVPageContainerSpec page;
        // The page starts with five areas, so the short or empty results also prove that reading
        // replaces the old list and does not add to it.
        FillPage(page);
        // Gaps in the list are not a read error: the call must still report success.
        ASSERT_TRUE(ReadXml(XmlDocument(r.body), "P", page));
        EXPECT_EQ(TypeNames(page), r.types);
    }
}

TEST(QSAVPageContainerSpec, HolePunchTellsTheMediatorOfChangesOnly)
{
    CountingMediator mediator;
    QSAVPageContainerSpec page;
    page.SetMediator(&mediator);
    // The flag starts as false, so this first call changes nothing and must stay silent.
    page.SetOffsetForHolePunch(false);
    EXPECT_EQ(mediator.changes, 0);
    page.SetOffsetForHolePunch(true);
    // Repeating the same value adds no notice, so the count stays at 1 until the flag is switched
    // back.
    page.SetOffsetForHolePunch(true);
    EXPECT_EQ(mediator.changes, 1);
    page.SetOffsetForHolePunch(false);
    EXPECT_EQ(mediator.changes, 2);
}
