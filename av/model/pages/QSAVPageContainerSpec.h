// The stored page layout of a format: paper and page rectangles, the hole-punch offset and the areas of every page.
#pragma once

#include "QSAVContainerSpec.h"
#include "QSGenericRect.h"
#include "QSStreamObject.h"
#include "QSTypedMediator.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class QSAVComplexAVHeaderContainerSpec;
class QSAVMultiColumnContainerSpec;
class QSAVPageAreaMakerInterface;
class QSAVPaginationContextContainerSpec;

// The areas run in list order when a page is made, so the pagination
// context (which makes the page body) comes before the multi-column body
// that goes into it. The built-in formats list: page header, page footer,
// detailed header, pagination context, multi-column body.
class QSAVPageContainerSpec : public QSStreamObject, public QSTypedColleague {
public:
    using SpecList = std::vector<std::unique_ptr<QSAVContainerSpec>>;

    // Empty rectangles, no areas, no hole-punch offset.
    QSAVPageContainerSpec();
    ~QSAVPageContainerSpec() override;

    // "PaperDimensions", "PageDimensions", "Size", each area as a dynamic
    // object named by a counter from Size down to 1, "OffsetForHolePunch".
    // An element that yields no container specification adds nothing.
    void ReadFromStream(QSIStream& stream) override;
    void WriteToStream(QSOStream& stream) const override;

    // Lets every area, in list order, give the page with this index its containers.
    void CreateContainers(std::int32_t pageIndex, QSAVPageAreaMakerInterface& maker);

    QSRect GetPaperDimensions() const { return mPaperDimensions; }
    void SetPaperDimensions(const QSRect& rect) { mPaperDimensions = rect; }
    QSRect GetPageDimensions() const { return mPageDimensions; }
    void SetPageDimensions(const QSRect& rect) { mPageDimensions = rect; }
    bool GetOffsetForHolePunch() const { return mOffsetForHolePunch; }
    // Tells the mediator when the value changes.
    void SetOffsetForHolePunch(bool offset);

    // The areas stay owned by the page specification.
    std::vector<QSAVContainerSpec*> GetContainerSpecs() const;
    // The page specification takes the new areas over, dropping the old ones.
    void SetContainerSpecs(SpecList specs);

    // The n-th area (from 0) whose class is exactly T; none when there are fewer.
    template <class T>
    T* FindSpec(std::int32_t n = 0) const
    {
        for (const auto& owned : mSpecs) {
            QSAVContainerSpec& spec = *owned;
            if (typeid(spec) == typeid(T) && n-- == 0)
                return static_cast<T*>(&spec);
        }
        return nullptr;
    }
    QSAVMultiColumnContainerSpec* GetMultiColumnSpec() const;
    QSAVComplexAVHeaderContainerSpec* GetDetailedHeaderSpec() const;
    QSAVPaginationContextContainerSpec* GetPaginationContextSpec() const;

private:
    QSRect mPaperDimensions;
    QSRect mPageDimensions;
    bool mOffsetForHolePunch = false;
    SpecList mSpecs;
};
