// The stored page layout of a format: paper and page rectangles, the hole-punch offset and the areas of every page.
#include "QSAVPageContainerSpec.h"

#include "QSAVComplexAVHeaderContainerSpec.h"
#include "QSAVMultiColumnContainerSpec.h"
#include "QSAVPaginationContextContainerSpec.h"
#include "QSAVDynamicObjectList.h"
#include "QSAVLengths.h"
#include "QSNamedValue.h"

// Holds the paper and page rectangles together with an ordered list of area specifications, and
// has each of these add its containers to a new page through the maker. Reading collects
// everything in locals, then bounds the rectangles and replaces the members in one go. The
// look-ups give out plain pointers to specifications the list keeps.
QSAVPageContainerSpec::QSAVPageContainerSpec() : QSTypedColleague(-1, nullptr) {}

QSAVPageContainerSpec::~QSAVPageContainerSpec() = default;

void QSAVPageContainerSpec::ReadFromStream(QSIStream& stream)
{
    // The locals start from the present values, so whatever a read leaves untouched keeps its
    // value.
    QSRect paper = mPaperDimensions;
    QSRect page = mPageDimensions;
    ReadNamedRect(stream, "PaperDimensions", paper);
    ReadNamedRect(stream, "PageDimensions", page);
    SpecList specs = ReadDynamicObjectList<QSAVContainerSpec>(stream);
    bool offset = mOffsetForHolePunch;
    ReadNamedBool(stream, "OffsetForHolePunch", offset);
    // Nothing changes before everything is read.
    mPaperDimensions = BoundToPage(paper);
    mPageDimensions = BoundToPage(page);
    mSpecs = std::move(specs);
    mOffsetForHolePunch = offset;
}

void QSAVPageContainerSpec::WriteToStream(QSOStream& stream) const
{
    WriteNamedRect(stream, "PaperDimensions", mPaperDimensions);
    WriteNamedRect(stream, "PageDimensions", mPageDimensions);
    WriteDynamicObjectList(stream, mSpecs);
    WriteNamedBool(stream, "OffsetForHolePunch", mOffsetForHolePunch);
}

void QSAVPageContainerSpec::CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker)
{
    // List order matters: the maker adds a multi-column body only to a page that has a page body,
    // so the specification making the page body must come first.
    for (const auto& spec : mSpecs)
        spec->CreateContainers(pageIndex, maker);
}

void QSAVPageContainerSpec::SetOffsetForHolePunch(bool offset)
{
    if (offset == mOffsetForHolePunch)
        return;
    mOffsetForHolePunch = offset;
    NotifyMediator();
}

std::vector<QSAVContainerSpec*> QSAVPageContainerSpec::GetContainerSpecs() const
{
    std::vector<QSAVContainerSpec*> specs;
    // These pointers are only lent. ReadFromStream and SetContainerSpecs replace the list, so do
    // not keep them across either call.
    for (const auto& spec : mSpecs)
        specs.push_back(spec.get());
    return specs;
}

// Replaces the whole list without telling the mediator, unlike a change of the hole-punch offset.
void QSAVPageContainerSpec::SetContainerSpecs(SpecList specs) { mSpecs = std::move(specs); }

QSAVMultiColumnContainerSpec* QSAVPageContainerSpec::GetMultiColumnSpec() const
{
    return FindSpec<QSAVMultiColumnContainerSpec>();
}

QSAVComplexAVHeaderContainerSpec* QSAVPageContainerSpec::GetDetailedHeaderSpec() const
{
    return FindSpec<QSAVComplexAVHeaderContainerSpec>();
}

QSAVPaginationContextContainerSpec* QSAVPageContainerSpec::GetPaginationContextSpec() const
{
    return FindSpec<QSAVPaginationContextContainerSpec>();
}
